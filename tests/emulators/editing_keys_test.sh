#!/bin/sh
# The editing keys as real terminals of the rxvt and st families send them: rxvt-unicode or st
# on an X server of its own (Xvfb), the keys from the X server's test extension (xdotool), so
# that the terminal encodes them itself. The game runs under script(1), which passes the keys
# through untouched and keeps what the game writes in a log, where the answer is read back:
# Ctrl+Left, Ins, End, Home, Del, Right and Ctrl+End each have to do their work for the name to
# come out right. Every wait polls with a deadline; Xvfb and the terminal are ended however the
# test ends.
#   editing_keys_test.sh urxvt|st GAME
set -eu

terminal=$1
game=$2
case $game in /*) ;; *) game=$(pwd)/$game ;; esac

for tool in Xvfb xdotool script "$terminal"; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "editing_keys_test: needs $tool (scripts/setup test installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/streetfox-keys-XXXXXX")
terminal_pid=""

test_name="editing_keys_test ($terminal)"
show_failure() {
    if [ -s "$scratch/game.log" ]; then
        echo "--- what the game wrote, its escape sequences shown as ^[:" >&2
        tr '\033' '^' <"$scratch/game.log" | tail -c 3000 >&2
        echo >&2
    fi
    show_logs xvfb terminal script
}
stop_processes() { end_process "$terminal_pid"; }
. "$(dirname "$0")/x_terminal_test.sh"

# Whether the game has written TEXT (UTF-8) so far.
wrote() { [ -s "$scratch/game.log" ] && grep -qF -- "$1" "$scratch/game.log"; }
# How many bytes the game has written so far.
written() { wc -c <"$scratch/game.log" 2>/dev/null || echo 0; }

# No key repeat: a key held up by a busy machine must not type twice.
start_xvfb -r

# The terminal with no user's resources or configuration, 80 x 25 cells, in a UTF-8 locale,
# running the game under script(1) and then waiting for the test to end it.
begin "starting $terminal with the game"
cat >"$scratch/run" <<EOF
COMSPEC=/bin/true SHELL=/bin/sh script -q -f -e --log-out '$scratch/game.log' -c '$game' 2>'$scratch/script.log'
echo \$? >'$scratch/status'
exec sleep 600
EOF
case $terminal in
    urxvt) class=URxvt; options="-geometry 80x25 -fn xft:monospace:pixelsize=14" ;;
    st) class=st-256color; options="-g 80x25 -f monospace:pixelsize=14" ;;
    *) fail "no such terminal: $terminal" ;;
esac
# shellcheck disable=SC2086 # the options are words
LC_ALL=C.UTF-8 HOME=$scratch XENVIRONMENT=/dev/null ENV="" \
    "$terminal" $options -e sh "$scratch/run" >"$scratch/terminal.log" 2>&1 &
terminal_pid=$!
game_asks() { kill -0 "$terminal_pid" 2>/dev/null || fail "$terminal ended"; wrote 'Kerropas nimesi'; }
until_true 60 game_asks

# The pointer over the terminal's window: with no window manager, keys go to the window under
# it.
window=$(xdotool search --class "$class" | head -n 1)
[ -n "$window" ] || fail "no $terminal window on $DISPLAY"
xdotool mousemove --window "$window" 40 40

# press KEY...: each key pressed once, after the game has drawn what the last one changed (or
# 3 s have passed: a refused key may write nothing).
press() {
    for key in "$@"; do
        before=$(written)
        xdotool key -- "$key"
        n=0
        while [ "$(written)" -le "$before" ] && [ $n -lt 30 ]; do
            sleep 0.1
            n=$((n + 1))
        done
    done
}

# "abc"; Ctrl+Left to its start; 'X' over the 'a'; Ins and 'Y' put in: "XYbc"; End and 'd':
# "XYbcd"; Home and Del: "Ybcd"; Right and Ctrl+End: "Y"; 'Z': "YZ". A key the game took for
# another (or refused) leaves another name.
begin "typing and editing the name"
press a b c ctrl+Left X Insert Y End d Home Delete Right ctrl+End Z Return
until_true 30 wrote 'Tervetuloa pelaamaan Streetfoxia, '
wrote 'Tervetuloa pelaamaan Streetfoxia, YZ!' ||
    fail "the name is not YZ: $(grep -o 'Streetfoxia, [^!]*!' "$scratch/game.log" | head -n 1)"

begin "ending the game"
until_true 30 wrote '3 = Poistu'
xdotool key 3 Return
game_ended() { [ -s "$scratch/status" ]; }
until_true 30 game_ended
[ "$(cat "$scratch/status")" = 0 ] || fail "the game ended with $(cat "$scratch/status")"
begin "done"
