#!/usr/bin/python3
"""The program as a blind student runs it with Debian's Orca: the keys and Orca's own commands,
and what Orca speaks, written to a file by speech-dispatcher (its generic module, no sound card).

    check_orca.py PROGRAM WORK_DIR
    check_orca.py --page PAGE_DIR WORK_DIR   the page, in Chromium with its accessibility on

Run inside an AT-SPI session on a display with a window manager (run_with_atspi.sh). Orca runs in
a home of its own under WORK_DIR; one Orca runs per user on the whole machine, so an Orca this
check did not start is waited for, never stopped. Every wait is on what Orca says, with generous
limits; on failure the message carries what Orca said, its log and speech-dispatcher's.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time

WAIT = 30  # seconds for any one utterance on a loaded machine
# The roles Orca names a control by as the focus comes to it: the utterance that names it.
FOCUS_ROLES = ("push button", "check box", " text", " entry")


def range_said(exponent):
    """The range with its exponent raised ("10³"), as Orca reads it from the desktop and from
    Chromium."""
    return (f"Messbereich 10 superscript {exponent}", f"Messbereich 10{exponent}")


class Session:
    def __init__(self, program, work):
        self.work = pathlib.Path(work)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        self.home = self.work / "home"
        self.spoken = self.work / "spoken.txt"
        self.read_upto = 0  # lines of the spoken file already matched
        self.processes = []
        self.env = dict(os.environ, HOME=str(self.home),
                        XDG_CONFIG_HOME=str(self.home / ".config"),
                        XDG_DATA_HOME=str(self.home / ".local/share"),
                        XDG_RUNTIME_DIR=str(self.work / "run"),
                        # Orca's own words ("push button", "notification") in English, whatever
                        # the machine's locale; the program's follow its own toggle.
                        LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="")
        self.set_up_speech()
        self.program = self.start(program, "program.log")

    def set_up_speech(self):
        config = self.home / ".config/speech-dispatcher"
        (config / "modules").mkdir(parents=True, exist_ok=True)
        (self.work / "run").mkdir(mode=0o700, exist_ok=True)
        # speech-dispatcher opens an audio device even for a module that plays nothing: ALSA's
        # null device stands in for the sound card this machine lacks.
        (self.home / ".asoundrc").write_text("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        (config / "speechd.conf").write_text(
            'AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\n'
            f'AudioOutputMethod "alsa"\nLogDir "{self.work}"\nLogLevel 3\n')
        # Each utterance a line: its language, a bar, the text.
        (config / "modules/file.conf").write_text(
            f'GenericExecuteSynth "echo \\"$LANGUAGE|$DATA\\" >> {self.spoken}"\n'
            'AddVoice "de" "MALE1" "de"\nAddVoice "en" "MALE1" "en"\n'
            'GenericLanguage "de" "de" "utf-8"\nGenericLanguage "en" "en" "utf-8"\n')
        self.spoken.write_text("")

    def start(self, command, log):
        process = subprocess.Popen(command, env=self.env, stdout=open(self.work / log, "w"),
                                   stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def start_orca(self):
        end = time.time() + 120
        while self.other_orcas() and time.time() < end:
            time.sleep(1)
        if self.other_orcas():
            self.fail(f"another Orca runs for this user (pids {self.other_orcas()}), not ours to stop")
        self.orca = self.start(["orca", f"--debug-file={self.work / 'orca-debug.txt'}"], "orca.log")
        self.hear("Screen reader on", "Orca has started")

    def other_orcas(self):
        found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                               capture_output=True, text=True).stdout.split()
        ours = {p.pid for p in self.processes}
        return [int(p) for p in found if int(p) not in ours]

    def lines(self):
        return self.spoken.read_text(errors="replace").splitlines()

    def said(self, words, seconds):
        """The first line Orca says within `seconds`, after what it said before, that holds
        `words`: a string, a tuple of strings (any of them) or a compiled pattern; None where it
        says none. What it said meanwhile is passed over."""
        if isinstance(words, re.Pattern):
            holds = lambda text: words.search(text) is not None
        else:
            alternatives = words if isinstance(words, tuple) else (words,)
            holds = lambda text: any(w in text for w in alternatives)
        end = time.time() + seconds
        while time.time() < end:
            lines = self.lines()
            for i in range(self.read_upto, len(lines)):
                if holds(lines[i].split("|", 1)[-1]):
                    self.read_upto = i + 1
                    return lines[i]
            time.sleep(0.1)
        self.read_upto = len(self.lines())
        return None

    def hear(self, words, what, seconds=WAIT, quiet=False):
        """Waits until Orca says `words` (see `said`); returns that line."""
        line = self.said(words, seconds)
        if line is None:
            self.fail(f"{what}: Orca did not say {words!r} within {seconds} s")
        if not quiet:
            print(f"ok: {what}: Orca says {line.split('|', 1)[-1]!r}")
        return line

    def heard_since(self, words, seconds):
        """Whether Orca says `words` (see `said`) within `seconds`."""
        line = self.said(words, seconds)
        if line is not None:
            print(f"ok: Orca says {line.split('|', 1)[-1]!r}")
        return line is not None

    def tab_to(self, name, backwards=False):
        """Tab (or Shift+Tab) until Orca names the control; each key waits for Orca's word."""
        for _ in range(15):
            self.key("shift+Tab" if backwards else "Tab")
            said = self.hear("", "a Tab", seconds=WAIT, quiet=True)
            while not any(role in said for role in FOCUS_ROLES):
                said = self.hear("", "a Tab", seconds=WAIT, quiet=True)
            if name in said:
                print(f"ok: on {name}: Orca says {said.split('|', 1)[-1]!r}")
                return
        self.fail(f"Tab never came to {name}")

    def languages_asked(self, utterance):
        """The languages Orca asked its voices for as it put together the last utterance that
        begins so, from its debug log (whole once Orca has stopped)."""
        lines = (self.work / "orca-debug.txt").read_text(errors="replace").splitlines()
        said = [i for i, line in enumerate(lines) if "SPEECH OUTPUT: '" in line]
        end = max((i for i in said if lines[i].split("SPEECH OUTPUT: '", 1)[1].startswith(
            utterance)), default=None)
        if end is None:
            return set()
        start = max((i for i in said if i < end), default=0)
        return {m.group(1) for line in lines[start:end]
                for m in [re.search(r"voice requested with language='([^']*)'", line)] if m}

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], env=self.env, check=True)

    def fail(self, message):
        said = "\n".join(self.lines()[-40:])
        logs = []
        for name in ["orca.log", "program.log", "speech-dispatcher.log"]:
            path = self.work / name
            if path.exists():
                logs.append(f"--- {name}:\n" + "\n".join(path.read_text(errors="replace").splitlines()[-30:]))
        sys.exit(f"failed: {message}\n--- Orca said, last:\n{said}\n" + "\n".join(logs))

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
        for process in self.processes:
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


def page_command(page_dir, work):
    """Serves the page and opens it in a headed Chromium as its own window, its accessibility on."""
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "0",
                               "-d", page_dir], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)
    port = server.stdout.readline().split("port ")[1].split()[0]
    # (--test-type: no bar over the page that warns of --no-sandbox, which root needs.)
    return server, ["chromium", "--no-sandbox", "--test-type", "--force-renderer-accessibility",
                    "--no-first-run",
                    "--disable-gpu", "--disable-background-networking", "--password-store=basic",
                    f"--user-data-dir={work}-chromium", "--window-size=1280,1000",
                    f"--app=http://127.0.0.1:{port}/"]


def main():
    server = None
    if sys.argv[1] == "--page":
        server, program = page_command(sys.argv[2], sys.argv[3])
        work = sys.argv[3]
    else:
        program, work = [sys.argv[1]], sys.argv[2]
    session = Session(program, work)
    try:
        window = None
        end = time.time() + WAIT
        while window is None and time.time() < end:
            found = subprocess.run(["xdotool", "search", "--name", "Tavorin Ostrel"],
                                   capture_output=True, text=True, env=session.env).stdout.split()
            window = found[0] if found else None
            time.sleep(0.2)
        if window is None:
            session.fail("the program's window did not appear")
        session.start_orca()
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=session.env)
        session.hear("höher", "the window active, the focus on the first control")
        if server is None:
            # The sound on, as its switch tells it: every alarm below is heard with it on.
            session.key("s")
            session.hear("Ton an", "the sound switched on", seconds=5)

        # The Tab round, in the window's order, each control heard by its name.
        for name in ["tiefer", "Einfahren", "Ausfahren", "RESA", "Sicherheitsstab ausfahren",
                     "Zeitlupe", "English", "horizontal", "vertikal", "Alarmmeldungen"]:
            session.key("Tab")
            session.hear(name, f"Tab to {name}")
        session.tab_to("höher")  # round to the first again

        # The source in, then out again: each heard on the button pressed.
        session.tab_to("Einfahren")
        session.key("space")
        session.hear("Neutronenquelle eingefahren", "the source in", seconds=5)
        session.tab_to("Ausfahren")
        session.key("space")
        session.hear("Neutronenquelle ausgefahren", "the source out again", seconds=5)

        # Armed: heard as armed. Then the manual scram: its alarm heard within 5 s of the key.
        session.tab_to("Sicherheitsstab ausfahren")
        session.key("space")
        session.hear("Sicherheitskreis scharf", "the circuit heard as armed", seconds=5)
        session.tab_to("RESA", backwards=True)
        session.key("space")
        # The alarm, and the state line that names the trip and the next step, in either order.
        hear_each(session, {"the manual scram's alarm": BUT_THE_STATE_LINE + "Handauslösung",
                            "the state line after the scram": STATE_LINE_AFTER_THE_SCRAM},
                  seconds=10)
        # The interlock: off the lowest range, arming is refused, and the refusal heard.
        session.tab_to("höher", backwards=True)
        session.key("space")
        session.hear(range_said(3), "the range after the change", seconds=5)
        session.tab_to("Sicherheitsstab ausfahren")
        session.key("space")
        session.hear("Neutronendetektor ist nicht im untersten Messbereich", "the interlock's refusal",
                     seconds=5)
        # Back at the lowest range, armed again.
        session.tab_to("tiefer", backwards=True)
        session.key("space")
        session.hear(range_said(2), "the range back at its lowest", seconds=5)
        session.tab_to("Sicherheitsstab ausfahren")
        session.key("space")
        hear_each(session, {"armed again": BUT_THE_STATE_LINE + "Sicherheitskreis scharf",
                            "the state line after re-arming": STATE_LINE_ARMED}, seconds=10)
        # The reactor's state, told as it changes: armed anew, the count's fit begins again, and
        # with the source out and a handful of neutrons it says subcritical within seconds.
        session.hear("unterkritisch", "the reactor's state told as it changes")
        # Time paused and resumed by its key, each heard.
        session.key("p")
        session.hear("angehalten", "time paused by its key", seconds=10)
        session.key("p")
        session.hear("läuft", "time running again", seconds=10)

        # The rod by flat review, and the detector read with its name and percent.
        rod_by_flat_review(session)
        # The language: the toggle's result heard, the names in English after it. In the page
        # each object carries its text's language, which Orca asks its voice for (Orca 43 takes
        # no other voice for it; Qt 6.4's bridge gives an object no language of its own).
        session.tab_to("English")
        session.key("space")
        session.hear("Deutsch", "the language button's new name after the toggle", seconds=5)
        session.key("shift+Tab")
        session.hear("Slow motion", "the check box's English name")
        session.close()
        german = session.languages_asked("English push button")
        english = session.languages_asked("Slow motion check box")
        print(f"ok: Orca asked its voice for {sorted(german)} before the toggle, {sorted(english)} "
              "after it")
        if server is not None and not ("de" in german and "en" in english and "de" not in english):
            session.fail("Orca was not told the page's language, German and then English")
    finally:
        session.close()
        if server is not None:
            server.terminate()


# The state line, told as it changes: the trip's cause and the next step; and what else
# is said, which may name the same words.
STATE_LINE_AFTER_THE_SCRAM = (r"Sicherheitskreis ausgelöst \(Handauslösung\); Quelle ausgefahren; "
                              r"als Nächstes: der Kreis kann scharf geschaltet werden")
STATE_LINE_ARMED = r"Sicherheitskreis scharf; Quelle ausgefahren; als Nächstes: "
BUT_THE_STATE_LINE = r"^(?!.*als Nächstes).*"


def hear_each(session, patterns, seconds):
    """Waits until Orca has said each of `patterns` ({what: regular expression}), in any order,
    since the last thing heard."""
    start = session.read_upto
    compiled = {what: re.compile(pattern) for what, pattern in patterns.items()}
    end = time.time() + seconds
    found = {}
    while time.time() < end:
        lines = session.lines()
        for what, pattern in compiled.items():
            for i in range(start, len(lines)):
                if what not in found and pattern.search(lines[i].split("|", 1)[-1]):
                    found[what] = i
        if len(found) == len(compiled):
            for what, i in found.items():
                print(f"ok: {what}: Orca says {lines[i].split('|', 1)[-1]!r}")
            session.read_upto = max(found.values()) + 1
            return
        time.sleep(0.1)
    session.fail(f"Orca did not say {sorted(set(compiled) - set(found))} within {seconds} s")


def rod_by_flat_review(session):
    # The rod by Orca's own commands: flat review, line by line to the rod drive's upper
    # half, item by item onto it, Orca's left click there, and the rod's new position heard.
    # (The keypad with Num Lock off, Orca's desktop layout: KP_Home the line above, KP_Right
    # the next item, KP_Begin the current one, KP_Divide a left click.) Review begins on the
    # focused button's line, under the rod drive's.
    for _ in range(40):
        session.key("KP_Home")
        if session.heard_since("Steuerstab ausfahren", seconds=3):
            break
    else:
        session.fail("flat review never came to the rod drive's upper half")
    # The line begins with the upper half: its first word is the current one.
    session.key("KP_Begin")
    session.hear("Steuerstab", "flat review on the rod drive's upper half")
    # Orca 43 clicks there (and, taking its clicks for failed where the pointer it asks for
    # has not moved, presses the button by its action as well): the rod goes out one step or
    # two, and its position is heard. Two steps within the tellings' while are told as the
    # latest; the page's tellings are spaced on the module's clock, and a status replaced soon
    # after it came may go unsaid.
    session.key("KP_Divide")
    session.hear(re.compile(r"\b(2\.9|5\.8)\b"),
                 "the rod withdrawn by Orca's click, its position heard", seconds=10)
    # Up to the gauges' line: the detector read with its name and percent.
    for _ in range(20):
        session.key("KP_Home")
        if session.heard_since(re.compile(r"Neutronendetektor \d+ %"), seconds=3):
            break
    else:
        session.fail("flat review never read the detector with its name and percent")
    session.key("KP_Subtract")  # flat review off


if __name__ == "__main__":
    main()
