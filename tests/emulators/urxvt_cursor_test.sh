#!/bin/sh
# The cursor in rxvt-unicode, a real terminal that draws an underline cursor in its own text
# colour (black with its default settings) rather than in the colours of the cell under it. On
# an X server of its own (Xvfb, its screen kept in a file), the game asks for a name, and the
# cell under the cursor must show something besides the game's black; at the end the cursor
# gets the terminal's own colour back. A small perl extension of urxvt writes the screen, the
# cursor's cell and the cursor colours the game sets to files and types what the test puts in
# another. Every wait polls with a deadline; Xvfb and urxvt are ended however the test ends.
#   urxvt_cursor_test.sh GAME
set -eu

game=$1
case $game in /*) ;; *) game=$(pwd)/$game ;; esac

for tool in Xvfb urxvt xdotool perl; do
    command -v $tool >/dev/null 2>&1 ||
        { echo "urxvt_cursor_test: needs $tool (scripts/setup test installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/streetfox-urxvt-cursor-XXXXXX")
urxvt_pid=""

test_name=urxvt_cursor_test
show_failure() {
    if [ -s "$scratch/dump" ]; then
        echo "--- urxvt's screen:" >&2
        cat "$scratch/dump" >&2
    fi
    [ ! -s "$scratch/cursor" ] || { echo "--- the cursor's cell:" >&2; cat "$scratch/cursor" >&2; }
    [ ! -s "$scratch/colours" ] || { echo "--- cursor colours set:" >&2; cat "$scratch/colours" >&2; }
    show_logs xvfb urxvt
}
stop_processes() { end_process "$urxvt_pid"; }
. "$(dirname "$0")/x_terminal_test.sh"

# The extension: every 0.1 s the screen's rows into "dump", the cursor's cell and the cell and
# window sizes in pixels into "cursor", and what the file "keys" holds typed into the terminal;
# each cursor colour the program sets (OSC 12) appended to "colours".
cat >"$scratch/probe" <<'PERL'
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
        my ($row, $column) = $self->screen_cur;
        open(my $cursor, '>', "$dir/cursor.new") or return;
        print $cursor join(' ', $row, $column, $self->fwidth, $self->fheight, $self->width,
                           $self->ncol), "\n";
        close($cursor);
        rename("$dir/cursor.new", "$dir/cursor");
    });
    ();
}
sub on_osc_seq {
    my ($self, $op, $args) = @_;
    if ($op == 12 && open(my $out, '>>', "$ENV{STREETFOX_URXVT_DIR}/colours")) {
        print $out "$args\n";
        close($out);
    }
    ();
}
PERL

shows() { [ -s "$scratch/dump" ] && grep -qF -- "$1" "$scratch/dump"; }
shows_line() { [ -s "$scratch/dump" ] && sed 's/ *$//' "$scratch/dump" | grep -qxF -- "$1"; }
keys_taken() { [ ! -e "$scratch/keys" ]; }
type_keys() {
    until_true 10 keys_taken
    printf '%b' "$1" >"$scratch/keys.new"
    mv "$scratch/keys.new" "$scratch/keys"
    until_true 10 keys_taken
}

# Whether any pixel of the cursor's cell, as the X server's screen file holds it, is not black.
# The file is in XWD form: a header of big-endian words, the colour map, then the pixels, four
# bytes each. The window is at the screen's top left; the cells start past its inner border.
cursor_cell_lit() {
    [ -s "$scratch/cursor" ] || return 1
    # The cursor file's numbers are arguments of their own.
    # shellcheck disable=SC2046
    perl -e '
        my ($screen, $window, $row, $column, $fw, $fh, $width, $ncol) = @ARGV;
        open(my $f, "<:raw", $screen) or exit 1;
        read($f, my $header, 100) == 100 or exit 1;
        my @h = unpack("N25", $header);
        my ($size, $perLine, $colours) = ($h[0], $h[12], $h[19]);
        my $border = int(($window - $ncol * $fw) / 2);
        my $lit = 0;
        for my $y ($border + $row * $fh .. $border + ($row + 1) * $fh - 1) {
            seek($f, $size + $colours * 12 + $y * $perLine + ($border + $column * $fw) * 4, 0);
            read($f, my $pixels, $fw * 4);
            for my $p (unpack("V*", $pixels)) { ++$lit if ($p & 0xffffff) != 0; }
        }
        print STDERR "cell $row,$column: $lit lit\n" if $ENV{STREETFOX_DEBUG_CURSOR};
        exit($lit > 0 ? 0 : 1);
    ' "$scratch/Xvfb_screen0" "$window_width" $(cat "$scratch/cursor")
}

start_xvfb -fbdir "$scratch"

# urxvt with no user's resources and no scroll bar, 80 x 25 cells at the screen's top left, in
# a UTF-8 locale, a plain sh with a prompt of its own in it, and the focus.
begin "starting urxvt"
STREETFOX_URXVT_DIR=$scratch LC_ALL=C.UTF-8 PS1='sh$ ' ENV="" HOME=$scratch XENVIRONMENT=/dev/null \
    urxvt -perl-lib "$scratch" -pe probe +sb -geometry 80x25+0+0 -e sh \
    >"$scratch/urxvt.log" 2>&1 &
urxvt_pid=$!
urxvt_prompts() { kill -0 "$urxvt_pid" 2>/dev/null || fail "urxvt ended"; shows_line 'sh$'; }
until_true 60 urxvt_prompts
window=$(xdotool search --pid "$urxvt_pid" | head -n 1)
[ -n "$window" ] || fail "no window of urxvt's"
xdotool windowfocus "$window"
window_width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')

begin "starting the game"
type_keys "COMSPEC=/bin/true '$game'\r"
until_true 30 shows 'Kerropas nimesi'

# The cursor blinks: it is looked for until it shows.
begin "the cursor at the name question"
until_true 10 cursor_cell_lit

begin "ending the game"
type_keys 'Testi\r'
until_true 30 shows 'Tervetuloa pelaamaan Streetfoxia, Testi!'
type_keys '3\r'
until_true 30 shows 'Web:'
ended() { [ "$(tail -n 1 "$scratch/colours" 2>/dev/null)" = 0 ]; }
until_true 10 ended
begin "done"
