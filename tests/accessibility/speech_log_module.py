#!/usr/bin/python3
"""The synthesiser of the screen-reader tests: an output module of speech-dispatcher (its
module protocol on standard input and output) that writes each utterance to a log and takes as
long over it as espeak-ng's voice would, so that an utterance that the screen reader
interrupts shows. The log gets, for each utterance,

    start N
    | each line of its text (SSML's tags taken out)
    spoken N

the last line only once the voice would have finished it; a STOP before then leaves the start
without its "spoken". No sound is played: espeak-ng only measures how long the text takes.

    speech_log_module.py CONFIG

CONFIG holds "Log PATH" (the log) and "WordsPerMinute N" (the voice's speed at the default
rate; speech-dispatcher's rate, from -100 to 100, is added to it).
"""

import html
import re
import subprocess
import sys
import threading

out_lock = threading.Lock()


def send(*lines):
    with out_lock:
        sys.stdout.write("".join(line + "\n" for line in lines))
        sys.stdout.flush()


def read_config(path):
    config = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, _, value = line.strip().partition(" ")
            if name and not name.startswith("#"):
                config[name] = value.strip().strip('"')
    return config


def read_block():
    """The lines up to the one holding a lone dot (a line of the text that is a dot comes as
    two dots)."""
    lines = []
    for raw in sys.stdin:
        line = raw.rstrip("\n")
        if line == ".":
            break
        lines.append(line[1:] if line.startswith("..") else line)
    return lines


def plain_text(ssml):
    return html.unescape(re.sub(r"<[^>]*>", "", ssml))


class Voice:
    def __init__(self, log, words_per_minute):
        self.log = log
        self.words_per_minute = words_per_minute
        self.rate = 0
        self.language = "en"
        self.count = 0
        self.stopped = threading.Event()
        self.speaking = None

    def seconds(self, text):
        speed = str(max(80, self.words_per_minute + self.rate))
        for voice in (["-v", self.language], []):
            run = subprocess.run(
                ["espeak-ng", "-s", speed, "--stdout"] + voice,
                input=text.encode("utf-8"),
                capture_output=True,
                check=False,
            )
            if run.returncode == 0:
                # 22050 samples of 16 bits a second, after the 44 bytes of the header.
                return max(0, len(run.stdout) - 44) / 44100
        return 0.05 * len(text)

    def say(self, text):
        self.count += 1
        number = self.count
        with open(self.log, "a", encoding="utf-8") as log:
            log.write("start %d\n" % number + "".join("| %s\n" % l for l in text.split("\n")))
        self.stopped.clear()
        send("200 OK SPEAKING")
        send("701 BEGIN")

        def speak():
            if self.stopped.wait(self.seconds(text)):
                send("703 STOP")
            else:
                with open(self.log, "a", encoding="utf-8") as log:
                    log.write("spoken %d\n" % number)
                send("702 END")

        self.speaking = threading.Thread(target=speak)
        self.speaking.start()

    def stop(self):
        self.stopped.set()
        if self.speaking:
            self.speaking.join()
            self.speaking = None


def main():
    config = read_config(sys.argv[1])
    voice = Voice(config["Log"], int(config.get("WordsPerMinute", "350")))
    for raw in sys.stdin:
        command = raw.rstrip("\n")
        if command == "INIT":
            send("299-the speech log of the screen-reader tests", "299 OK LOADED SUCCESSFULLY")
        elif command.startswith("AUDIO"):
            send("207 OK RECEIVING AUDIO SETTINGS")
            read_block()
            send("203 OK AUDIO INITIALIZED")
        elif command.startswith("LOGLEVEL"):
            send("207 OK RECEIVING LOGLEVEL SETTINGS")
            read_block()
            send("203 OK LOGLEVEL SET")
        elif command == "SET":
            send("203 OK RECEIVING SETTINGS")
            for line in read_block():
                name, _, value = line.partition("=")
                if name == "rate" and value.lstrip("-").isdigit():
                    voice.rate = int(value)
                elif name == "language" and value != "NULL":
                    voice.language = value
            send("203 OK SETTINGS RECEIVED")
        elif command == "LIST VOICES":
            send("200-en\ten\tnone", "200-fi\tfi\tnone", "200 OK VOICE LIST SENT")
        elif command in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
            voice.stop()
            send("202 OK RECEIVING MESSAGE")
            text = "\n".join(read_block())
            voice.say(plain_text(text) if command == "SPEAK" else text)
        elif command in ("STOP", "PAUSE"):
            voice.stop()
        elif command == "QUIT":
            voice.stop()
            send("210 OK QUIT")
            return 0
        elif command.startswith("DEBUG"):
            send("200 OK DEBUGGING OFF")
        else:
            send("300 ERR UNKNOWN COMMAND")
    voice.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
