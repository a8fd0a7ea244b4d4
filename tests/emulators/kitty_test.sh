#!/bin/sh
# The game in a real terminal that speaks the progressive keyboard protocol: kitty, on an X
# server of its own (Xvfb, software rendering), with a plain sh in it. The keys come from the X
# server's test extension (xdotool), so kitty encodes them itself: with the game's flags pushed,
# a name typed, the story's pause ended by Shift pressed alone, which types nothing, and the game
# ended; then the shell gets plain keys again, also after a stop of the game under a wrapper
# shell. The screen is read back with kitty's remote
# control. Every wait polls the screen with a deadline; Xvfb and kitty are ended however the test
# ends.
#   kitty_test.sh GAME
set -eu

game=$1
case $game in /*) ;; *) game=$(pwd)/$game ;; esac

for tool in Xvfb kitty xdotool; do
    command -v $tool >/dev/null 2>&1 ||
        { echo "kitty_test: needs $tool (scripts/setup test installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/streetfox-kitty-XXXXXX")
# kitty, its remote control and the software renderer keep their files in here.
XDG_CONFIG_HOME=$scratch XDG_CACHE_HOME=$scratch XDG_RUNTIME_DIR=$scratch/runtime
export XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY KITTY_LISTEN_ON KITTY_WINDOW_ID KITTY_PID ENV
kitty_pid=""
started=$(date +%s%N)

test_name=kitty_test
show_failure() {
    if [ -s "$scratch/screen" ]; then
        echo "--- kitty's screen:" >&2
        cat "$scratch/screen" >&2
    fi
    show_logs xvfb kitty
}
# Closing kitty hangs up its shell and the game in it.
stop_processes() { end_process "$kitty_pid"; }
. "$(dirname "$0")/x_terminal_test.sh"

# begin STEP: names the step that follows, and says how long the test has run.
begin() {
    step=$1
    echo "kitty_test: $((($(date +%s%N) - started) / 1000000)) ms: $step"
}

# The screen as kitty shows it, each line without its trailing blanks, in $scratch/screen.
read_screen() {
    kitty @ --to "unix:$scratch/kitty.sock" get-text >"$scratch/screen.new" 2>/dev/null || return 1
    sed 's/ *$//' "$scratch/screen.new" >"$scratch/screen"
}
shows() { read_screen && grep -qF -- "$1" "$scratch/screen"; }
shows_line() { read_screen && grep -qxF -- "$1" "$scratch/screen"; }
hides() { read_screen && ! grep -qF -- "$1" "$scratch/screen"; }
shows_both() { shows "$1" && grep -qF -- "$2" "$scratch/screen"; }

# No key repeat: a key held up by a busy machine must not type twice.
start_xvfb -r

# kitty without any user's configuration, on this X server alone, in a fixed 80 x 25 cells, no
# bell, no blinking cursor, listening for remote control on a socket of this test. Its shell is a
# plain sh with a prompt of its own and no start-up file.
begin "starting kitty"
LIBGL_ALWAYS_SOFTWARE=1 PS1='sh$ ' kitty --config NONE -o linux_display_server=x11 \
    -o allow_remote_control=yes --listen-on "unix:$scratch/kitty.sock" -o remember_window_size=no \
    -o initial_window_width=80c -o initial_window_height=25c -o enable_audio_bell=no \
    -o cursor_blink_interval=0 -o shell_integration=disabled -o update_check_interval=0 \
    -o confirm_os_window_close=0 --directory "$scratch" sh >"$scratch/kitty.log" 2>&1 &
kitty_pid=$!
kitty_prompts() { kill -0 "$kitty_pid" 2>/dev/null || fail "kitty ended"; shows_line 'sh$'; }
until_true 60 kitty_prompts

# The pointer over kitty's window: with no window manager, keys go to the window under it.
window=$(xdotool search --class kitty | head -n 1)
[ -n "$window" ] || fail "no kitty window on $DISPLAY"
xdotool mousemove --window "$window" 40 40
type_keys() { xdotool type --delay 20 -- "$1"; }
press() { xdotool key -- "$@"; }

begin "starting the game"
kitty @ --to "unix:$scratch/kitty.sock" send-text "COMSPEC=/bin/true '$game'\\r"
until_true 30 shows 'Kerropas nimesi'

# The name, typed as kitty reports keys with the game's flags pushed (the capital with Shift).
begin "typing the name"
type_keys Testi
press Return
until_true 30 shows_both 'Tervetuloa pelaamaan Streetfoxia, Testi!' '3 = Poistu'

begin "reaching the story's pause"
type_keys 2
press Return
until_true 30 shows 'niin maailma PELASTUUU!'
sleep 0.5
shows 'niin maailma PELASTUUU!' || fail "the story's pause ended by itself"

# Shift alone ends the pause, and the title's answer is empty: the modifier typed nothing.
begin "ending the pause with Shift alone"
press shift
until_true 30 shows '3 = Poistu'
until_true 30 hides 'niin maailma PELASTUUU!'
sleep 0.5
read_screen || fail "kitty's screen could not be read"
grep -qF 'Tervetuloa pelaamaan Streetfoxia, Testi!' "$scratch/screen" || fail "not the title"
[ "$(grep -c '^?' "$scratch/screen")" -eq 1 ] || fail "not one answer line"
[ "$(grep '^?' "$scratch/screen")" = '?' ] || fail "Shift typed something into the answer"

# The game ends; its last screen stays, and the shell's prompt stands on a line of its own.
begin "ending the game"
type_keys 3
press Return
until_true 30 shows_line 'sh$'
grep -qF 'kuikkalabs@kuikkalabs.example' "$scratch/screen" || fail "not the game's last screen"

# Plain keys again: kitty encodes the typed keys in the legacy way only when no flags are left
# pushed, and sh runs the line as typed.
begin "typing into the shell after the game"
type_keys 'echo plain-ok'
press Return
until_true 30 shows_line 'plain-ok'
grep -qxF 'sh$ echo plain-ok' "$scratch/screen" || fail "the shell's line is not as typed"
# Under a wrapper, as `make play` runs it (the game's parent is a shell in its process group),
# the shell's stop of the whole job gives the shell plain keys, and fg brings the game back.
begin "stopping the game under a wrapper"
kitty @ --to "unix:$scratch/kitty.sock" send-text \
    "clear; COMSPEC=/bin/true sh -c 'echo \$\$ >wrapper.pid; \"$game\"; true'\\r"
until_true 30 shows 'Kerropas nimesi'
wrapper=$(cat "$scratch/wrapper.pid" 2>/dev/null || true)
[ -n "$wrapper" ] || fail "the wrapper's process is not known: $(ls "$scratch")"
kill -s TSTP -- "-$wrapper"
until_true 30 shows 'Stopped'
type_keys 'echo plain-$((40 + 2))-after-stop'
press Return
until_true 30 shows 'plain-42-after-stop'
begin "bringing the game back"
type_keys fg
press Return
until_true 30 hides 'plain-42-after-stop'
until_true 30 shows 'Kerropas nimesi'
type_keys Testi
press Return
until_true 30 shows '3 = Poistu'
type_keys 3
press Return
until_true 30 shows 'kuikkalabs@kuikkalabs.example'
type_keys 'echo plain-$((40 + 2))-at-end'
press Return
until_true 30 shows 'plain-42-at-end'
begin "done"
