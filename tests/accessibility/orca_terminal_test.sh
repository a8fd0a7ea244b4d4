#!/bin/sh
# The game in gnome-terminal, heard through Orca (screen_reader_frame.sh is the desktop and the
# speech log): a tour played by keys typed as a person types them. Each answer is typed only
# once the lines of the golden transcript up to its prompt have been said and Orca is silent,
# as a listener waits.
#   orca_terminal_test.sh EDITION GAME GOLDEN ANSWER...
# EDITION is plain (the game with --plain) or dumb (TERM=dumb): every line must be said once,
# in order and whole, with nothing said that is not the game's but the echo of the keys; the
# test fails at the first line missing, said twice or cut off, or at anything else said. Or it
# is grid (the game on the whole screen), whose pauses are ended with the Right arrow, which
# types nothing: every line on the screens (not the plain edition's own lines for a pause and
# the intro) must be said whole, in order, glyphs of blocks and boxes aside, and other speech
# may come between. An ANSWER of "-" is a pause's: Enter alone in the line editions.
set -eu

test_name=orca_terminal_test
bus_services=org.gnome.Terminal
# shellcheck source=screen_reader_frame.sh
. "$(dirname "$0")/screen_reader_frame.sh"

edition=$1
game=$2
golden=$3
shift 3
case $game in /*) ;; *) game=$(pwd)/$game ;; esac
case $golden in /*) ;; *) golden=$(pwd)/$golden ;; esac
pause_key=Return
check_options=""
case $edition in
    plain) command="exec '$game' --plain" ;;
    dumb) command="TERM=dumb exec '$game'" ;;
    grid)
        command="exec '$game'"
        pause_key=Right
        # The plain edition's line for the intro, which runs on the screen instead.
        intro_line='(Alkukuva: kettu juoksee yöllisen kadun poikki, ja esiin tulee nimi STREETFOX.)'
        check_options="--among --skip '$intro_line'"
        ;;
    *) fail "unknown edition $edition" ;;
esac
command -v gnome-terminal >/dev/null 2>&1 ||
    fail "needs gnome-terminal (scripts/setup test installs it)"

# The answers as speech_check.py takes them: Enter alone is the empty answer.
answers=""
for answer in "$@"; do
    [ "$answer" = - ] && answer=""
    answers="$answers '$answer'"
done

show_target_failure() {
    show_logs gnome-terminal
    [ -s "$scratch/verdict" ] && echo "--- the last verdict: $(cat "$scratch/verdict")" >&2
    return 0
}

start_desktop

# The terminal's shell says it is ready once the window has the focus, and then waits for the
# word to start the game: so the game's first line comes after all that Orca says of the new
# window. The word stands where the cursor is, as a prompt does (Orca reads what a program
# writes up to the cursor), and is erased before the game starts. Afterwards the shell keeps
# the window open, as a shell's prompt would.
begin "starting gnome-terminal"
cat >"$scratch/in-terminal.sh" <<EOF
while [ ! -e '$scratch/focused' ]; do sleep 0.1; done
printf ready
while [ ! -e '$scratch/go' ]; do sleep 0.1; done
printf '\\r\\033[K'
(
$command
)
echo \$? >'$scratch/status'
exec sleep 3600
EOF
marked gnome-terminal --title=Streetfox --geometry=80x25 -- sh "$scratch/in-terminal.sh" \
    >"$scratch/gnome-terminal.log" 2>&1 &
terminal_focused() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = Streetfox ]; }
until_true 60 terminal_focused
touch "$scratch/focused"
until_true 60 said_alone ready

begin "playing"
mark game
touch "$scratch/go"
typed=0
for answer in "$@"; do
    eval "wait_said 60 $check_options $typed $answers"
    if [ "$answer" = - ]; then
        press_key $pause_key
    else
        type_text "$answer"
        press_key Return
    fi
    typed=$((typed + 1))
done

begin "hearing the end"
eval "wait_said 60 $check_options $typed $answers"
game_ended() { [ -s "$scratch/status" ]; }
until_true 30 game_ended
[ "$(cat "$scratch/status")" = 0 ] || fail "the game ended with status $(cat "$scratch/status")"
echo "$test_name: $(cat "$scratch/verdict")"
begin "done"
