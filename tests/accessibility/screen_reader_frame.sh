# shellcheck shell=sh
# The frame of the tests that hear the game through a screen reader: Orca on a desktop of its
# own, and what it says in a log. Sourced (with `.`) first thing by a test that has set
#   test_name   how its lines begin
# and may define
#   show_target_failure  what else to print (to standard error) when it fails
#   stop_target          ending what the test started itself (with end_process)
# It runs the test again in a session of its own (setsid), so that its end can end every
# process the test started, and sets
#   scratch     the test's directory, removed at the end
# Then the test calls start_desktop and starts its reader target (a terminal, a browser) with
# `marked`, so that the end finds it and what it starts; once Orca has said all it says of the
# target's window (said_alone, reader_silent: a target shows a word of its own to wait for),
# it writes `mark game`, starts the game and plays with type_text and press_key, and checks
# what was said against the golden transcript in $golden with wait_said (speech_check.py).
# A browser target starts the browser with a profile in $scratch and the accessibility it
# needs switched on for the AT-SPI bus, serves the page from 127.0.0.1, and plays in the
# page's plain view: the same log, the same transcript and the same checks.
#
# The desktop: Xvfb on a free display, a private D-Bus session bus that can start only the
# services named in bus_services (set before start_desktop; files of
# /usr/share/dbus-1/services), the AT-SPI bus, openbox, speech-dispatcher whose only output
# module is speech_log_module.py (each utterance in $speech_log, marked when the voice has
# finished it), and Orca; a private HOME and runtime directory. Everything it starts carries
# the run's mark in its environment, by which the end finds and ends it, also what the session
# bus or a terminal started in a session of its own; the end then looks again and fails the
# test if anything of the run is left.

: "${test_name:?the test sets test_name before it sources the frame}"
if [ -z "${STREETFOX_READER_SESSION:-}" ]; then
    STREETFOX_READER_SESSION=1 exec setsid -w sh "$0" "$@"
fi

frame_dir=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
for tool in Xvfb xdotool dbus-daemon dbus-send openbox speech-dispatcher espeak-ng \
    /usr/libexec/at-spi-bus-launcher $python; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "$test_name: needs $tool (scripts/setup test installs it)" >&2; exit 1; }
done
$python -c 'import orca.orca_platform' 2>/dev/null ||
    { echo "$test_name: needs Orca (scripts/setup test installs it)" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/streetfox-reader-XXXXXX")
speech_log=$scratch/speech.log
bus_services=${bus_services:-}
run_mark="STREETFOX_READER_RUN=$scratch"

show_failure() {
    if [ -s "$speech_log" ]; then
        echo "--- what was said (the speech log):" >&2
        cat "$speech_log" >&2
    fi
    if command -v show_target_failure >/dev/null 2>&1; then show_target_failure; fi
    show_logs dbus speechd orca openbox at-spi xvfb
    if [ -s "$scratch/orca-debug.out" ]; then
        echo "--- the end of Orca's debug output:" >&2
        tail -n 80 "$scratch/orca-debug.out" >&2
    fi
}

# The processes of this run: those with its mark, and those of its session but this shell and
# the ps that lists them; "PID NAME" each, in $scratch/left.
list_run_processes() {
    : >"$scratch/left"
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [ "$pid" != $$ ] || continue
        if grep -qzx -- "$run_mark" "$dir/environ" 2>/dev/null; then
            echo "$pid $(cat "$dir/comm" 2>/dev/null)" >>"$scratch/left"
        fi
    done
    ps -o pid=,comm= -s $$ >"$scratch/session" 2>/dev/null || true
    while read -r pid name; do
        if [ "$pid" = $$ ] || [ "$name" = ps ]; then continue; fi
        grep -q "^$pid " "$scratch/left" || echo "$pid $name" >>"$scratch/left"
    done <"$scratch/session"
}

stop_processes() {
    # STREETFOX_READER_KEEP names a directory to keep the logs in (what was said, Orca's debug
    # output), for a person to read.
    if [ -n "${STREETFOX_READER_KEEP:-}" ]; then
        mkdir -p "$STREETFOX_READER_KEEP"
        cp "$scratch"/*.log "$scratch"/*.out "$STREETFOX_READER_KEEP/" 2>/dev/null || true
    fi
    if command -v stop_target >/dev/null 2>&1; then stop_target; fi
    end_process "$orca_pid"
    # TERM to all that is left, then KILL to what has not gone within 5 s.
    list_run_processes
    while read -r pid name; do kill -TERM "$pid" 2>/dev/null || true; done <"$scratch/left"
    n=0
    while [ -s "$scratch/left" ] && [ $n -lt 50 ]; do
        sleep 0.1
        n=$((n + 1))
        list_run_processes
    done
    while read -r pid name; do kill -KILL "$pid" 2>/dev/null || true; done <"$scratch/left"
    sleep 0.2
    list_run_processes
    # What was started in this shell is reaped, so that no zombie stays either.
    wait 2>/dev/null || true
    if [ -s "$scratch/left" ]; then
        echo "$test_name: processes of the run are left:" >&2
        cat "$scratch/left" >&2
        # The frame's cleanup ends the test with this status.
        # shellcheck disable=SC2034
        status=1
    fi
}

orca_pid=""
# shellcheck source=../emulators/x_terminal_test.sh
. "$frame_dir/../emulators/x_terminal_test.sh"
deadline=$(($(seconds) + ${reader_seconds:-180}))

# marked COMMAND...: runs COMMAND with the run's mark in its environment.
marked() { env "$run_mark" "$@"; }

# mark WHAT: a line of the test in the speech log ("game", "keys TEXT", "key NAME").
mark() { echo "mark $*" >>"$speech_log"; }

# type_text TEXT: typed as a person types, about 220 ms a key (VTE joins the echo of keys
# typed faster into one change, which Orca then reads as a word).
type_text() {
    mark keys "$1"
    xdotool type --delay 220 -- "$1"
}
# press_key NAME: an X key name (Return, Right).
press_key() {
    mark key "$1"
    xdotool key --delay 220 -- "$1"
}

# said_so_far TYPED ANSWER...: speech_check.py's verdict on the log, for the golden transcript
# in $golden: 0 all said up to the prompt of the next answer, 1 not yet, 2 wrong; its line in
# $scratch/verdict.
said_so_far() {
    status_of_check=0
    $python "$frame_dir/speech_check.py" "$speech_log" "${golden:?}" "$@" >"$scratch/verdict" ||
        status_of_check=$?
    return $status_of_check
}

# wait_said SECONDS [OPTION...] TYPED ANSWER...: waits until the game's lines up to the next
# prompt (all of them once every answer is typed) are said, each once and whole, and Orca is
# silent; fails at once when something is wrong, or when SECONDS pass first. The OPTIONs are
# speech_check.py's.
wait_said() {
    limit=$(($(seconds) + $1))
    [ "$limit" -lt "$deadline" ] || limit=$deadline
    shift
    while :; do
        if said_so_far "$@"; then return 0; fi
        [ "$status_of_check" -eq 1 ] || fail "$(cat "$scratch/verdict")"
        [ "$(seconds)" -lt "$limit" ] || fail "$(cat "$scratch/verdict") (waited too long)"
        sleep 0.2
    done
}

# Whether the reader is silent: the last utterance begun has been said to its end.
reader_silent() {
    awk '/^start /{ last = $2 } /^spoken /{ done[$2] = 1 }
        END { exit !(last == "" || done[last]) }' "$speech_log"
}
# said_alone TEXT: whether an utterance with the line TEXT has been said to its end, and the
# reader is silent (a target's own word that it is ready, say).
said_alone() {
    awk -v text="| $1" '$0 == text { wanted = last } /^start /{ last = $2 }
        /^spoken /{ done[$2] = 1 } END { exit !(wanted != "" && done[wanted]) }' "$speech_log" &&
        reader_silent
}

# Whether a whole utterance is in the log (Orca has started and speaks).
something_said() { grep -q '^spoken ' "$speech_log" 2>/dev/null; }
bus_known() {
    [ -s "$scratch/bus.address" ] && return 0
    kill -0 "$bus_pid" 2>/dev/null || fail "the session bus ended"
    return 1
}
accessibility_bus_up() {
    kill -0 "$atspi_pid" 2>/dev/null || fail "the AT-SPI bus launcher ended"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
speechd_up() {
    kill -0 "$speechd_pid" 2>/dev/null || fail "speech-dispatcher ended"
    [ -S "$XDG_RUNTIME_DIR/speechd.sock" ]
}
orca_speaks() {
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended"
    something_said
}

start_desktop() {
    mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/tmp" \
        "$scratch/services" "$scratch/speechd/modules" "$scratch/orca"
    mkdir -m 700 "$scratch/runtime"
    HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
    XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch/tmp
    export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER \
        XDG_SESSION_TYPE XDG_CURRENT_DESKTOP GTK_MODULES NO_AT_BRIDGE ENV
    # The game in UTF-8, Orca in English; settings in memory, none of the user's.
    LANG=C.UTF-8 LC_ALL=C.UTF-8 GSETTINGS_BACKEND=memory
    export LANG LC_ALL GSETTINGS_BACKEND
    : >"$speech_log"

    start_xvfb -r

    begin "starting the session bus"
    for service in $bus_services; do
        cp "/usr/share/dbus-1/services/$service.service" "$scratch/services/"
    done
    cat >"$scratch/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:path=$XDG_RUNTIME_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$scratch/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    marked dbus-daemon --config-file="$scratch/bus.conf" --nofork --print-address=3 \
        3>"$scratch/bus.address" >"$scratch/dbus.log" 2>&1 &
    bus_pid=$!
    until_true 30 bus_known
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus.address")
    export DBUS_SESSION_BUS_ADDRESS

    begin "starting the AT-SPI bus"
    marked /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 &
    atspi_pid=$!
    until_true 30 accessibility_bus_up

    begin "starting openbox"
    marked openbox --sm-disable >"$scratch/openbox.log" 2>&1 &

    begin "starting speech-dispatcher"
    # Its one output module writes what it is given to say to the log, as it comes: the text
    # as Orca sends it, in UTF-8, an utterance at a time, taking as long as espeak-ng's voice
    # would at 350 words a minute at Orca's default rate.
    cat >"$scratch/speechd/speechd.conf" <<EOF
AddModule "log" "$frame_dir/speech_log_module.py" "$scratch/speechd/modules/log.conf"
DefaultModule log
LanguageDefaultModule "en" "log"
LanguageDefaultModule "fi" "log"
EOF
    printf 'Log %s\nWordsPerMinute 350\n' "$speech_log" >"$scratch/speechd/modules/log.conf"
    mkdir -p "$scratch/speechd-logs"
    marked speech-dispatcher --run-single --timeout 0 --config-dir "$scratch/speechd" \
        --communication-method unix_socket --socket-path "$XDG_RUNTIME_DIR/speechd.sock" \
        --log-dir "$scratch/speechd-logs" --pid-file "$scratch/speechd.pid" \
        >"$scratch/speechd.log" 2>&1 &
    speechd_pid=$!
    until_true 30 speechd_up
    SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speechd.sock
    export SPEECHD_ADDRESS

    # Orca with its defaults but for one: punctuation is left to the synthesiser (which says
    # none), so that the log holds the text as Orca reads it off the screen.
    begin "starting Orca"
    marked $python "$frame_dir/run_orca.py" "$scratch/orca" "$scratch/orca-debug.out" \
        verbalizePunctuationStyle=3 >"$scratch/orca.log" 2>&1 &
    orca_pid=$!
    until_true 60 orca_speaks
}
