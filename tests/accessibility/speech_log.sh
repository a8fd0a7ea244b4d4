#!/bin/sh
# The synthesiser of the screen-reader tests: speech-dispatcher's generic output module runs it
# for each utterance, and kills its process group when the utterance is interrupted. It appends
# to the log
#   start PID
#   | each line of the text
#   spoken PID
# the last line only once the voice has finished: espeak-ng synthesises the text (to a file, as
# there is no sound card), and the script waits as long as the voice would talk. An interrupted
# utterance therefore shows as a start without its "spoken".
#   speech_log.sh LOG TEXT LANGUAGE WORDS_PER_MINUTE
log=$1
text=$2
language=$3
speed=$4

{
    echo "start $$"
    printf '%s\n' "$text" | sed 's/^/| /'
} >>"$log"

wave=$(mktemp "${TMPDIR:-/tmp}/streetfox-speech-XXXXXX")
trap 'rm -f "$wave"' EXIT
espeak-ng -v "$language" -s "$speed" -w "$wave" -- "$text" 2>/dev/null ||
    espeak-ng -s "$speed" -w "$wave" -- "$text" 2>/dev/null
# 22050 samples of 16 bits a second, after the 44 bytes of the header.
size=$(wc -c <"$wave")
sleep "$(awk -v size="$size" 'BEGIN { s = (size - 44) / 44100; printf "%.3f", (s > 0 ? s : 0) }')"
echo "spoken $$" >>"$log"
