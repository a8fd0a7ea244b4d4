# shellcheck shell=sh
# The frame of the tests that play the game in a real terminal on an X server of their own:
# steps named as they begin, every wait polled with a deadline, and Xvfb and what the test
# started ended however it ends. Sourced (with `.`) after the test has set
#   test_name   how its lines begin
#   scratch     its directory, removed at the end
# and defined
#   show_failure    what to print (to standard error) when it fails: screens, logs
#   stop_processes  ending what it started besides Xvfb (with end_process)

xvfb_pid=""
step="starting"

# begin STEP: names the step that follows.
begin() {
    step=$1
    echo "$test_name: $step"
}

# Ends one process that this test started: TERM, then KILL when it has not gone within 5 s.
end_process() {
    [ -n "$1" ] || return 0
    kill -TERM "$1" 2>/dev/null || return 0
    n=0
    while kill -0 "$1" 2>/dev/null && [ $n -lt 50 ]; do
        sleep 0.1
        n=$((n + 1))
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# show_logs NAME...: each of $scratch/NAME.log that is not empty, on standard error.
show_logs() {
    for log in "$@"; do
        if [ -s "$scratch/$log.log" ]; then
            echo "--- $log's output:" >&2
            cat "$scratch/$log.log" >&2
        fi
    done
}

cleanup() {
    status=$?
    trap - EXIT INT TERM HUP
    if [ $status -ne 0 ]; then
        echo "$test_name: failed while $step" >&2
        show_failure
    fi
    stop_processes
    end_process "$xvfb_pid"
    rm -rf "$scratch"
    exit $status
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "$test_name: $*" >&2
    exit 1
}

seconds() { date +%s; }

# The whole test ends itself within this, before ctest's time limit (which would leave its
# scratch directory behind).
deadline=$(($(seconds) + 150))

# until_true SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails after
# SECONDS, or at the test's deadline.
until_true() {
    limit=$(($(seconds) + $1))
    [ "$limit" -lt "$deadline" ] || limit=$deadline
    shift
    until "$@"; do
        [ "$(seconds)" -lt "$limit" ] || fail "no success within the time limit: $*"
        sleep 0.1
    done
}

# start_xvfb [OPTION...]: an X server on a free display number of its own choosing, with no
# network, as DISPLAY; its output in $scratch/xvfb.log.
start_xvfb() {
    begin "starting Xvfb"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" \
        3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    until_true 30 display_known
    DISPLAY=:$(head -n 1 "$scratch/display")
    export DISPLAY
}
display_known() {
    [ -s "$scratch/display" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended"
    return 1
}
