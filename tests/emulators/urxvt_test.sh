#!/bin/sh
# The game's last screen in rxvt-unicode, a real terminal that erases its normal screen when told
# to leave the other screen with the clearing form while none is on. On an X server of its own
# (Xvfb), with a plain sh in it: the game is played with its intro to the tax proposal's end,
# and the closing lines must still be on the screen above the shell's prompt. A small perl
# extension of urxvt writes what the screen shows to a file and types what the test puts in
# another, so no window focus is needed. Every wait polls with a deadline; Xvfb and urxvt are
# ended however the test ends.
#   urxvt_test.sh GAME
set -eu

game=$1
case $game in /*) ;; *) game=$(pwd)/$game ;; esac

for tool in Xvfb urxvt; do
    command -v $tool >/dev/null 2>&1 ||
        { echo "urxvt_test: needs $tool (scripts/setup test installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/streetfox-urxvt-XXXXXX")
urxvt_pid=""

test_name=urxvt_test
show_failure() {
    if [ -s "$scratch/screen" ]; then
        echo "--- urxvt's screen:" >&2
        cat "$scratch/screen" >&2
    fi
    show_logs xvfb urxvt
}
stop_processes() { end_process "$urxvt_pid"; }
. "$(dirname "$0")/x_terminal_test.sh"

# The extension: every 0.1 s the screen's rows into $STREETFOX_URXVT_DIR/dump, and what the
# file "keys" there holds typed into the terminal (as the keyboard would), then removed.
cat >"$scratch/screendump" <<'PERL'
sub on_start {
    my ($self) = @_;
    my $dir = $ENV{STREETFOX_URXVT_DIR};
    $self->{timer} = urxvt::timer->new->interval(0.1)->cb(sub {
        if (open(my $in, '<', "$dir/keys")) {
            local $/;
            my $keys = <$in>;
            close($in);
            unlink("$dir/keys");
            $self->tt_write($keys);
        }
        open(my $out, '>', "$dir/dump.new") or return;
        binmode($out, ':utf8');
        print $out $self->ROW_t($_), "\n" for 0 .. $self->nrow - 1;
        close($out);
        rename("$dir/dump.new", "$dir/dump");
    });
    ();
}
PERL

read_screen() {
    [ -s "$scratch/dump" ] || return 1
    sed 's/ *$//' "$scratch/dump" >"$scratch/screen"
}
shows() { read_screen && grep -qF -- "$1" "$scratch/screen"; }
shows_line() { read_screen && grep -qxF -- "$1" "$scratch/screen"; }
# type_keys TEXT: typed once the last keys have been taken.
keys_taken() { [ ! -e "$scratch/keys" ]; }
type_keys() {
    until_true 10 keys_taken
    printf '%b' "$1" >"$scratch/keys.new"
    mv "$scratch/keys.new" "$scratch/keys"
    until_true 10 keys_taken
}

start_xvfb

# urxvt with no user's resources, 80 x 25 cells, in a UTF-8 locale, a plain sh with a prompt of
# its own in it.
begin "starting urxvt"
STREETFOX_URXVT_DIR=$scratch LC_ALL=C.UTF-8 PS1='sh$ ' ENV="" HOME=$scratch XENVIRONMENT=/dev/null \
    urxvt -perl-lib "$scratch" -pe screendump -geometry 80x25 -sl 100 -e sh \
    >"$scratch/urxvt.log" 2>&1 &
urxvt_pid=$!
urxvt_prompts() { kill -0 "$urxvt_pid" 2>/dev/null || fail "urxvt ended"; shows_line 'sh$'; }
until_true 60 urxvt_prompts

begin "starting the game"
type_keys "unset COMSPEC; clear; '$game'\r"
until_true 30 shows 'Kerropas nimesi'

# The intro runs on the other screen and leaves it; the game takes the terminal back.
begin "the intro"
type_keys 'Testi\r'
until_true 30 shows 'Tervetuloa pelaamaan Streetfoxia, Testi!'

begin "playing to the tax proposal"
type_keys '1\r'
until_true 30 shows '8 = Pois pelist'
type_keys '7\r'
until_true 30 shows 'The Lomake:'
type_keys '2\r'
until_true 30 shows 'sinut. Kannattiko?'

# A key typed before the pause begins does not end it: on a busy machine it may take another.
begin "ending the game"
tries=0
until shows_line 'sh$'; do
    tries=$((tries + 1))
    [ $tries -le 10 ] || fail "the game did not end"
    sleep 0.5
    type_keys ' '
    n=0
    while [ $n -lt 30 ] && ! shows_line 'sh$'; do sleep 0.1; n=$((n + 1)); done
done
for line in 'Web:' 'E-mail:' 'kuikkalabs@kuikkalabs.example'; do
    grep -qxF -- "$line" "$scratch/screen" || fail "the closing line '$line' is gone"
done
[ "$(tail -n 1 "$scratch/screen")" = 'sh$' ] || [ "$(grep -c . "$scratch/screen")" -gt 5 ] ||
    fail "the last screen is not above the prompt"
begin "done"
