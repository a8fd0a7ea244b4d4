#!/usr/bin/python3
"""Compares what a screen reader said (the log of speech_log_module.py) with a game's golden
transcript.

    speech_check.py LOG GOLDEN TYPED [ANSWER...]

GOLDEN is the transcript with the answers as they were typed after their prompts (a pause's
answer is empty: its prompt line is the pause's, see --pause); TYPED is how many of the ANSWERs
have been typed so far. Before each answer, the lines up to its prompt must have been said;
after the last one, every line. The log's lines besides the synthesiser's records are the
test's marks: "mark game" where the game starts (what was said before it is the reader's own
start), "mark keys TEXT" for text typed and "mark key NAME" for a key pressed (their echo is not
the game's text).

The game's utterances, read in order as words, must be the transcript's words, each line once,
in order, none cut off; blank lines say nothing. With --among (the grid edition's screens,
which also have rows of glyphs, and where the reader says the character at the cursor and may
read a line again) each line must be said whole within one utterance, glyphs aside, the lines
in order, and other speech may come between them. Exit status:
    0  all of it said, and the reader silent
    1  nothing wrong so far, but not all of it said yet (or an utterance still going on)
    2  wrong: a line missing, said twice, cut off, or speech that is not the game's (without
       --among; with it, only an utterance cut off is found wrong before the time is up)
The first line of the output says what, for the test's message.
"""

import argparse
import sys

# What Orca says for the keys that the tests press, besides the characters typed.
KEY_NAMES = {"return", "left shift", "right shift", "shift", "space", "right", "left", "up", "down"}


class Utterance:
    def __init__(self):
        self.lines = []
        self.spoken = False
        self.echo = False

    @property
    def text(self):
        return "\n".join(self.lines)


def is_echo(text, typed):
    """Whether an utterance is the reader's echo of what was typed: a key's name, or characters
    of the text typed."""
    said = " ".join(text.split()).lower()
    if not said or said in KEY_NAMES:
        return True
    return any(said in t.lower() for t in typed)


def read_log(path):
    """The utterances said after the game started, in order, each marked as the echo of typing
    or not: the echo of what was typed since the game last said something of its own."""
    events = []
    by_ident = {}
    current = None
    with open(path, encoding="utf-8", errors="replace") as log:
        for raw in log:
            line = raw.rstrip("\n")
            if line.startswith("|"):
                if current is not None:
                    current.lines.append(line[2:])
                continue
            word, _, rest = line.partition(" ")
            current = None
            if word == "start":
                current = Utterance()
                by_ident[rest] = current
                events.append(("said", current))
            elif word == "spoken" and rest in by_ident:
                by_ident[rest].spoken = True
            elif word == "mark":
                kind, _, what = rest.partition(" ")
                events.append((kind, what))
    utterances = []
    started = False
    typed = []
    for kind, what in events:
        if kind == "game":
            started = True
        elif kind in ("keys", "key"):
            typed.append(what)
        elif kind == "said" and started:
            what.echo = is_echo(what.text, typed)
            if not what.echo:
                typed = []
            utterances.append(what)
    return utterances


def is_prompt(text):
    """Whether the start of a line, before an answer, is a prompt: it ends in a mark ("?", "-",
    ":"), not in a letter, a digit or a blank."""
    return bool(text) and not text[-1].isalnum() and not text[-1].isspace()


def expected_lines(golden_path, answers, typed, pause_line):
    """The transcript's lines that must have been said once `typed` answers are in: (number,
    text said) for each."""
    with open(golden_path, encoding="utf-8") as golden:
        lines = golden.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    said = list(lines)
    ends = []
    pos = 0
    for answer in answers:
        found = None
        for j in range(pos, len(lines)):
            line = lines[j]
            if answer == "":
                if line.strip() == pause_line:
                    found = j
                    break
            elif line.endswith(answer) and is_prompt(line[: -len(answer)]):
                said[j] = line[: -len(answer)]
                found = j
                break
        if found is None:
            raise SystemExit("speech_check: no prompt for %r in %s" % (answer, golden_path))
        ends.append(found)
        pos = found + 1
    last = ends[typed] if typed < len(ends) else len(lines) - 1
    return [(n + 1, said[n]) for n in range(last + 1)]


def words_of(lines):
    words, owner = [], []
    for number, text in lines:
        for w in text.split():
            words.append(w)
            owner.append((number, text))
    return words, owner


def without_glyphs(text):
    """The text without the glyphs of blocks, shades and boxes (U+2500 to U+259F)."""
    return "".join(c for c in text if not 0x2500 <= ord(c) <= 0x259F)


def check_among(lines, game, speaking):
    """Each line, its glyphs aside, must be said whole within one utterance, the lines in order;
    other speech between them is allowed."""
    said = [without_glyphs(u.text).split() for u in game if u.spoken]
    at_utterance, at_word = 0, 0
    for number, text in lines:
        want = without_glyphs(text).split()
        if not want:
            continue
        found = None
        for i in range(at_utterance, len(said)):
            words = said[i]
            start = at_word if i == at_utterance else 0
            for j in range(start, len(words) - len(want) + 1):
                if words[j : j + len(want)] == want:
                    found = (i, j + len(want))
                    break
            if found:
                break
        if not found:
            print("not said yet: line %d %r" % (number, text))
            return 1
        at_utterance, at_word = found
    if speaking:
        print("still speaking")
        return 1
    print("all %d lines said" % len(lines))
    return 0


def check_exactly(lines, game, speaking):
    """The game's words must be the lines' words, each line once, in order."""
    expected, owner = words_of(lines)
    said = []
    for u in game:
        if u.spoken:
            said.extend(u.text.split())

    n = 0
    while n < len(said) and n < len(expected) and said[n] == expected[n]:
        n += 1
    if n == len(said):
        if n == len(expected) and not speaking:
            print("all %d lines said" % len(lines))
            return 0
        if n < len(expected):
            number, text = owner[n]
            print("not said yet: line %d %r" % (number, text))
        else:
            print("still speaking")
        return 1

    rest = said[n:]
    due = owner[n][0] if n < len(expected) else None
    for number, text in lines:
        w = text.split()
        if not w or rest[: len(w)] != w:
            continue
        if due is not None and number > due:
            print("not said: line %d %r (line %d followed)" % (due, owner[n][1], number))
            return 2
        print("said twice: line %d %r" % (number, text))
        return 2
    where = "where line %d %r was due" % (due, owner[n][1]) if due else "after the last line"
    print("not the game's: %r %s" % (" ".join(rest[:12]), where))
    return 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("golden")
    parser.add_argument("typed", type=int)
    parser.add_argument("answers", nargs="*")
    parser.add_argument("--pause", default="(Enter jatkaa)", help="a pause's prompt line")
    parser.add_argument(
        "--among",
        action="store_true",
        help="the lines among other speech, glyphs aside, and without the pause's line and the"
        " --skip lines (the grid edition's screens)",
    )
    parser.add_argument("--skip", action="append", default=[], help="a line not on the screen")
    args = parser.parse_args()

    lines = expected_lines(args.golden, args.answers, args.typed, args.pause)
    utterances = read_log(args.log)
    game = [u for u in utterances if not u.echo]
    speaking = bool(utterances) and not utterances[-1].spoken
    for u in game[:-1] + ([game[-1]] if game and not speaking else []):
        if not u.spoken:
            print("cut off: %r" % u.text)
            return 2
    if args.among:
        skipped = set(args.skip) | {args.pause}
        lines = [(n, text) for n, text in lines if text.strip() not in skipped]
        return check_among(lines, game, speaking)
    return check_exactly(lines, game, speaking)


if __name__ == "__main__":
    sys.exit(main())
