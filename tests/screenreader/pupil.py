#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil at a quiz program, with the Orca screen reader listening.

    pupil.py SCENARIO --bin BIN_DIR --bank BANK_CSV --work WORK_DIR [--plugins DIR]

Runs the program inside `screen-reader` (Xvfb, AT-SPI, Orca in Hungarian), presses keys with
xdotool as a pupil would, waits after each key until Orca has said what it brings, and answers
each question from the bank's CSV by the text Orca spoke. Then checks the transcript: every
announcement came after the key that caused it, and nothing contradicts it. Writes
WORK_DIR/transcript.txt (key -> what Orca said). Exit 0: passed, 1: failed (Orca or the program
did not come up in time included), 77: Orca is not installed and only root may install it
(skipped). Every wait is a bounded poll: for the program on the accessibility bus, for Orca naming
its first control, for what each key brings.

Scenarios:
  kestrane-test   Kestrane: a whole test of topic 1, letter and typed questions, to the grade
  kestrane-time   Kestrane: a test ended by its time limit (the clock sped up by a test plugin)
  olvenar-picture Olvenar: practice until a question with a picture comes, answered
  kompetencia-test kompetencia: a whole test of part 1 with the Tab key alone, to the grade
"""

import argparse
import csv
import os
import re
import shutil
import subprocess
import sys
import time

SKIP = 77
# What a key brings into focus ("Tovább gomb."), not Orca's echo of the key itself ("tab ").
FOCUS = r"\S$"
LOG_LINE = re.compile(r"(\d+):(\d+):(\d+\.\d+) - SPEECH OUTPUT: '(.*)'(\{.*\})?\s*$")


def clock_of(h, m, s):
    return int(h) * 3600 + int(m) * 60 + float(s)


def now_of_day():
    t = time.time()
    lt = time.localtime(t)
    return lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec + (t % 1)


class Orca:
    """What Orca has said so far, read from its debug log as it is written."""

    def __init__(self, log_path):
        self.path = log_path
        self.offset = 0
        self.said = []  # (time of day in seconds, text)

    def poll(self):
        try:
            with open(self.path, errors="replace") as f:
                f.seek(self.offset)
                chunk = f.read()
        except FileNotFoundError:
            return
        # Only whole lines; a line still being written is read next time.
        end = chunk.rfind("\n") + 1
        self.offset += len(chunk[:end].encode("utf-8", errors="replace"))
        for line in chunk[:end].splitlines():
            m = LOG_LINE.match(line)
            if m:
                self.said.append((clock_of(m.group(1), m.group(2), m.group(3)), m.group(4)))

    def wait(self, since, pattern=None, timeout=120.0, quiet=0.5):
        """Waits until Orca has said something matching `pattern` (any speech if None) after
        index `since`, then until it has been quiet for `quiet` seconds. Returns the new index."""
        deadline = time.monotonic() + timeout
        matched = False
        last_count = None
        last_change = time.monotonic()
        while time.monotonic() < deadline:
            self.poll()
            new = self.said[since:]
            if not matched:
                matched = any(pattern is None or re.search(pattern, t) for _, t in new)
            if len(self.said) != last_count:
                last_count = len(self.said)
                last_change = time.monotonic()
            if matched and time.monotonic() - last_change >= quiet:
                return len(self.said)
            time.sleep(0.1)
        return len(self.said)


class Pupil:
    def __init__(self, work, orca):
        self.orca = orca
        self.steps = []  # (key, time of day pressed, index of the first utterance after it)
        self.work = work

    def press(self, key, expect=None, timeout=120.0, quiet=0.5, typed=False):
        """Presses `key` (or types it), then waits until Orca has said something matching
        `expect` and has been quiet for `quiet` seconds; `expect=False` waits for nothing (the
        program handles keys in order, so the next key still comes after this one's work)."""
        # The time first: whatever Orca logged before it is read by the poll and not counted
        # as the key's.
        pressed = now_of_day()
        self.orca.poll()
        since = len(self.orca.said)
        if typed:
            subprocess.run(["xdotool", "type", "--delay", "150", key], check=True)
        else:
            subprocess.run(["xdotool", "key", key], check=True)
        self.steps.append((("type " if typed else "") + key, pressed, since))
        if expect is not False:
            self.orca.wait(since, expect, timeout, quiet)
        return self.heard_last()

    def heard_last(self):
        return [t for _, t in self.orca.said[self.steps[-1][2]:]]

    def transcript(self):
        rows = []
        for i, (key, pressed, since) in enumerate(self.steps):
            until = self.steps[i + 1][2] if i + 1 < len(self.steps) else len(self.orca.said)
            rows.append((key, pressed, self.orca.said[since:until]))
        return rows


def load_bank(path):
    with open(path, encoding="utf-8") as f:
        return list(csv.DictReader(f))


def squeeze(text):
    return " ".join(text.split())


def question_of(bank, spoken):
    """The bank's record whose whole text Orca spoke after "N. feladat:"."""
    said = squeeze(spoken)
    best = None
    for row in bank:
        text = squeeze(row["Memo"]).rstrip(".")
        if text and text in said and (best is None or len(text) > len(best[0])):
            best = (text, row)
    return best[1] if best else None


def wrong_text(right):
    """A wrong answer of the same length, so it is judged at its last letter."""
    return ("x" if right[-1] != "x" else "y") if len(right) == 1 else right[:-1] + (
        "x" if right[-1] != "x" else "y")


# --- Scenarios: run inside the screen-reader desktop. ---

def start_program(args, program, env_extra=None):
    env = dict(os.environ)
    env.update(env_extra or {})
    # On the desktop Orca watches, whatever platform the test runner chose for the others.
    env["QT_QPA_PLATFORM"] = "xcb"
    proc = subprocess.Popen([os.path.join(args.bin, program)], env=env,
                            stdout=subprocess.DEVNULL, stderr=open(
                                os.path.join(args.work, program + ".err"), "w"))
    return proc


def on_bus(program):
    """Whether the program has registered on the accessibility bus."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == program:
            return True
    return False


def await_window(pupil, program, first_control, timeout=300.0):
    """Waits until the program is on the accessibility bus, then until Orca names its first
    focused control, as a pupil would; both bounded by `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while not on_bus(program):
        if time.monotonic() > deadline:
            raise SystemExit("%s did not appear on the accessibility bus within %d s"
                             % (program, timeout))
        time.sleep(0.2)
    pupil.orca.wait(0, first_control, timeout=max(deadline - time.monotonic(), 10.0))
    if not any(re.search(first_control, t) for _, t in pupil.orca.said):
        raise SystemExit("Orca never named the program's first control (%s): the window did not "
                         "reach the screen reader" % first_control)


def answer_question(pupil, row, right, letters):
    """Answers the question on screen with the keys a pupil uses: Tab to the letter and Enter,
    or the answer typed into the box. The focus starts on A or in the answer box."""
    if row["Válasz"] == "10":
        text = row["Szoveg"] if right else wrong_text(row["Szoveg"])
        return pupil.press(text, expect=r"^(Helyes|Rossz válasz)\.", typed=True)
    k = int(row["Feladat"])
    if not right:
        k = 1 if k != 1 else 2
    for _ in range(k - 1):
        pupil.press("Tab", expect=r"gomb")
    return pupil.press("Return", expect=r"^(Helyes|Rossz válasz)\.")


def tab_to(pupil, pattern, limit=60):
    """Tabs on until Orca names a control matching `pattern`; what it said then."""
    for _ in range(limit):
        heard = pupil.press("Tab", expect=FOCUS)
        if any(re.match(pattern, t) for t in heard):
            return heard
    raise SystemExit("no control matching %r within %d Tabs" % (pattern, limit))


def kestrane_test(args, pupil, bank):
    await_window(pupil, "Kestrane", r"Információ és kommunikáció")
    pupil.press("Return", expect=r"Teszt")               # topic 1; the focus goes to Teszt
    pupil.press("Return", expect=r"1\. feladat:")         # the first question
    plan = []
    wrong_given = set()
    for n in range(1, 21):
        heard = " ".join(pupil.heard_last())
        row = question_of(bank, heard.split("%d. feladat:" % n, 1)[-1])
        if row is None:
            raise SystemExit("no question of the bank matches what Orca said: " + heard)
        # One wrong answer of each kind, from the second question on.
        kind = row["Válasz"] == "10"
        right = n == 1 or kind in wrong_given
        if not right:
            wrong_given.add(kind)
        plan.append((n, row, right))
        answer_question(pupil, row, right, "ABCDEF")
        if n < 20:
            pupil.press("Return", expect=r"%d\. feladat:" % (n + 1))
        else:
            pupil.press("Return", expect=r"Vége\. Jegy")
    return plan


def kestrane_time(args, pupil, bank):
    await_window(pupil, "Kestrane", r"Információ és kommunikáció")
    pupil.press("Return", expect=r"Teszt")
    heard = " ".join(pupil.press("Return", expect=r"1\. feladat:"))
    row = question_of(bank, heard.split("1. feladat:", 1)[-1])
    if row is None:
        raise SystemExit("no question of the bank matches what Orca said: " + heard)
    answer_question(pupil, row, True, "ABCDEF")
    # The test clock runs the remaining minutes fast and the last seconds before each mark
    # at their own pace; the pupil only listens.
    pupil.steps.append(("(vár)", now_of_day(), len(pupil.orca.said)))
    pupil.orca.wait(pupil.steps[-1][2], r"Lejárt az idő", timeout=240, quiet=3)
    return [(1, row, True)]


def olvenar_picture(args, pupil, bank):
    await_window(pupil, "Olvenar", r"Alapismeretek")
    pupil.press("Return", expect=False)                    # topic 1 chosen, nothing is said
    pupil.press("Tab", expect=r"Gyakorlás")
    heard = " ".join(pupil.press("Return", expect=r"1\. feladat:"))
    plan = []
    for n in range(1, 30):
        row = question_of(bank, heard.split("%d. feladat:" % n, 1)[-1])
        if row is None:
            raise SystemExit("no question of the bank matches what Orca said: " + heard)
        plan.append((n, row, True))
        # From the resting place Tab reaches the first topic, then the memo, javit and A.
        if row["Válasz"] == "10":
            pupil.press(row["Szoveg"], expect=r"^Helyes\.", typed=True)
        else:
            tab_to(pupil, r"^A gomb")
            for _ in range(int(row["Feladat"]) - 1):
                pupil.press("Tab", expect=r"gomb")
            pupil.press("Return", expect=r"^Helyes\.")
        if row["Kép"]:
            break
        # On to "Tovább": from the resting place Tab reaches the first topic, then Tovább.
        tab_to(pupil, r"^Tovább")
        heard = " ".join(pupil.press("Return", expect=r"%d\. feladat:" % (n + 1)))
    return plan


def kompetencia_test(args, pupil, bank):
    """A whole test of part 1 with the Tab key alone: the focus stays where the pupil left it."""
    await_window(pupil, "kompetencia", r"1\. rész")
    pupil.press("Return", expect=False)                    # part 1 chosen, nothing is said
    tab_to(pupil, r"^Teszt gomb")
    heard = " ".join(pupil.press("Return", expect=r"1\. feladat:"))
    plan = []
    wrong_given = set()
    for n in range(1, 11):
        row = question_of(bank, heard.split("%d. feladat:" % n, 1)[-1])
        if row is None:
            raise SystemExit("no question of the bank matches what Orca said: " + heard)
        kind = row["Válasz"] == "10"
        right = n == 1 or kind in wrong_given
        if not right:
            wrong_given.add(kind)
        plan.append((n, row, right))
        if kind:
            text = row["Szoveg"] if right else wrong_text(row["Szoveg"])
            pupil.press(text, expect=r"^(Helyes|Rossz válasz)\.", typed=True)
        else:
            tab_to(pupil, r"^A gomb")
            k = int(row["Feladat"])
            if not right:
                k = 1 if k != 1 else 2
            for _ in range(k - 1):
                pupil.press("Tab", expect=r"gomb")
            pupil.press("Return", expect=r"^(Helyes|Rossz válasz)\.")
        tab_to(pupil, r"^Tovább gomb")
        heard = " ".join(pupil.press(
            "Return", expect=r"%d\. feladat:" % (n + 1) if n < 10 else r"Vége\. Jegy"))
    return plan


SCENARIOS = {
    "kestrane-test": ("Kestrane", kestrane_test, {}),
    "kestrane-time": ("Kestrane", kestrane_time, {"QT_QPA_GENERIC_PLUGINS": "kvizfastclock"}),
    "olvenar-picture": ("Olvenar", olvenar_picture, {}),
    "kompetencia-test": ("kompetencia", kompetencia_test, {}),
}


def inside(args):
    program, run, env_extra = SCENARIOS[args.scenario]
    if "QT_QPA_GENERIC_PLUGINS" in env_extra:
        env_extra = dict(env_extra, QT_PLUGIN_PATH=args.plugins)
    orca = Orca(os.path.join(os.environ["SR_WORK"], "orca.log"))
    orca.poll()
    pupil = Pupil(args.work, orca)
    proc = start_program(args, program, env_extra)
    plan = []
    error = None
    try:
        plan = run(args, pupil, load_bank(args.bank))
    except SystemExit as e:
        error = str(e)
    finally:
        proc.terminate()
        proc.wait(timeout=10)
    with open(os.path.join(args.work, "transcript.txt"), "w") as out:
        for key, pressed, said in pupil.transcript():
            out.write("%.2f\t%s\n" % (pressed, key))
            for t, text in said:
                out.write("%.2f\t\t%s\n" % (t, text))
    with open(os.path.join(args.work, "plan.txt"), "w") as out:
        for n, row, right in plan:
            out.write("%d\t%s\t%s\t%s\t%s\t%s\t%s\n" % (
                n, row["Válasz"], row["Feladat"], row["Szoveg"], "jó" if right else "rossz",
                row.get("Kép", ""), squeeze(row.get("Kép leírása", ""))))
        if error:
            out.write("error\t%s\n" % error)
    return 0


# --- Checks: run outside, on the transcript. ---

def read_transcript(work):
    steps = []
    with open(os.path.join(work, "transcript.txt")) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts[1]:
                steps.append({"key": parts[1], "at": float(parts[0]), "said": []})
            else:
                steps[-1]["said"].append((float(parts[0]), parts[2]))
    return steps


def read_plan(work):
    plan, error = [], None
    with open(os.path.join(work, "plan.txt")) as f:
        for line in f:
            p = line.rstrip("\n").split("\t")
            if p[0] == "error":
                error = p[1]
            else:
                plan.append({"n": int(p[0]), "valasz": int(p[1]), "feladat": p[2], "szoveg": p[3],
                             "right": p[4] == "jó", "kep": p[5], "leiras": p[6]})
    return plan, error


class Checks:
    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)


def common_checks(c, steps):
    everything = [text for s in steps for _, text in s["said"]]
    for s in steps:
        for t, text in s["said"]:
            c.check(t >= s["at"] - 0.05, "said before its key %r: %r" % (s["key"], text))
    # Nothing of the old faults: the bare window after a key, a renamed clock, a stale verdict
    # beside a new one, a question read twice in one step; verdicts only after an answer.
    for text in everything:
        c.check(not re.match(r"^Számítástechnika\.?$", text), "the bare window was spoken")
        c.check(not re.search(r"idő: \d", text), "the clock renamed: %r" % text)
    for s in steps:
        texts = [t for _, t in s["said"]]
        questions = [t for t in texts if re.search(r"\d+\. feladat:", t)]
        c.check(len(questions) <= 1, "a question said twice after %r: %r" % (s["key"], questions))
        verdict = any(re.search(r"^(Helyes|Rossz válasz)\.", t) for t in texts)
        c.check(not (verdict and any("nincs még válasz" in t for t in texts)),
                "a stale verdict beside a new one after %r: %r" % (s["key"], texts))
        c.check(not verdict or s["key"] == "Return" or s["key"].startswith("type "),
                "a verdict after %r, which answers nothing" % s["key"])


def points_of(row):
    return row["valasz"] // 2 if row["valasz"] == 10 else row["valasz"]


def grade_of(p):
    return 5 if p >= 90 else 4 if p >= 75 else 3 if p >= 50 else 2 if p >= 30 else 1


def check_test(c, steps, plan, questions, first_said):
    """A whole test of `questions` questions: the first said as `first_said` after the Enter that
    started the test, one verdict per answer with the running points, the grade once at the end."""
    c.check(len(plan) == questions, "the test did not reach %d questions: %d" % (questions, len(plan)))
    said = [(s["key"], [t for _, t in s["said"]]) for s in steps]
    joined = [" ".join(texts) for _, texts in said]
    first = next((i for i, j in enumerate(joined) if "1. feladat:" in j), None)
    c.check(first is not None and said[first][0] == "Return" and
            re.search(first_said, joined[first]) is not None,
            "the test's first question was not said as %r after Enter" % first_said)
    points = maxp = 0
    verdicts = [j for j in joined if re.search(r"(^| )(Helyes|Rossz válasz)\.", j)]
    c.check(len(verdicts) == questions, "not one verdict per answer: %d" % len(verdicts))
    kinds = {p["valasz"] == 10 for p in plan}
    c.check(kinds == {True, False}, "the test had not both letter and typed questions")
    for p, v in zip(plan, verdicts):
        maxp += points_of(p)
        if p["right"]:
            points += points_of(p)
        expected = ("Helyes. " if p["right"] else "Rossz válasz. ") + "%d pont, %d százalék." % (
            points, points * 100 // maxp)
        c.check(expected in v, "question %d: expected %r, heard %r" % (p["n"], expected, v))
        c.check(not (p["right"] and "Rossz" in v) and not (not p["right"] and "Helyes" in v),
                "question %d: a contradictory verdict %r" % (p["n"], v))
        c.check("A helyes válasz" not in v, "a test told the right answer: %r" % v)
    percent = points * 100 // maxp if maxp else 0
    grade = "Vége. Jegy: %d, %d pont, %d százalék." % (grade_of(percent), points, percent)
    c.check(said[-1][0] == "Return" and grade in joined[-1],
            "the grade %r was not said after the last Enter: %r" % (grade, joined[-1]))
    c.check(sum(grade in j for j in joined) == 1, "the grade was said more than once")


def check_kestrane_test(c, steps, plan):
    # The time with the first question.
    check_test(c, steps, plan, 20, r"9 perc áll rendelkezésre\. 1\. feladat:")


def check_kompetencia_test(c, steps, plan):
    check_test(c, steps, plan, 10, r"(^| )1\. feladat:")


def check_kestrane_time(c, steps, plan):
    joined = " | ".join(t for s in steps for _, t in s["said"])
    wait = steps[-1]
    texts = [t for _, t in wait["said"]]
    minute = next((i for i, t in enumerate(texts) if t == "Még egy perc."), None)
    over = next((i for i, t in enumerate(texts) if t.startswith("Lejárt az idő.")), None)
    c.check(minute is not None, "no 'Még egy perc.' while waiting: " + joined)
    c.check(over is not None, "no 'Lejárt az idő.' while waiting: " + joined)
    if minute is not None and over is not None:
        c.check(minute < over, "the last minute was said after the end")
        p = plan[0]
        pts = points_of(p)
        maxp = pts - 4 + 80  # graded as if the 19 questions not shown had been worth 4 each
        percent = pts * 100 // maxp
        expected = "Lejárt az idő. Vége. Jegy: %d, %d pont, %d százalék." % (
            grade_of(percent), pts, percent)
        c.check(expected in " ".join(texts[over:]), "expected %r, heard %r" % (expected, texts[over:]))
    c.check(sum("Lejárt az idő" in t for s in steps for _, t in s["said"]) == 1,
            "the end of the time was said more than once")


def check_olvenar_picture(c, steps, plan):
    c.check(plan and plan[-1]["kep"], "no question with a picture came")
    joined = [" ".join(t for _, t in s["said"]) for s in steps]
    pictured = [j for j in joined if "A kérdéshez kép tartozik" in j]
    c.check(len(pictured) >= 1, "no question was said with its picture")
    for j in pictured:
        c.check(re.search(r"A kérdéshez kép tartozik: \S", j) is not None,
                "the picture was not described: %r" % j)
    # The description said is the bank's for that question's picture.
    if plan and plan[-1]["leiras"]:
        c.check(any(plan[-1]["leiras"].rstrip(".") in squeeze(j) for j in pictured),
                "the description of the picture was not said: %r" % plan[-1]["leiras"])
    verdicts = [j for j in joined if re.search(r"Helyes\.", j)]
    c.check(len(verdicts) == len(plan), "not one verdict per answer")


CHECKS = {"kestrane-test": check_kestrane_test, "kestrane-time": check_kestrane_time,
          "olvenar-picture": check_olvenar_picture, "kompetencia-test": check_kompetencia_test}


def outside(args):
    tool = args.screen_reader
    if not (shutil.which("orca") and shutil.which("xdotool")) and os.geteuid() != 0:
        print("SKIP: Orca and xdotool are not installed, and only root may install them")
        return SKIP
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    # Inside, Debian's own Python: the one python3-pyatspi is installed for.
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
    cmd = [tool, args.work, python, os.path.abspath(__file__), args.scenario, "--inside",
           "--bin", args.bin, "--bank", args.bank, "--work", args.work]
    if args.plugins:
        cmd += ["--plugins", args.plugins]
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    # Runs side by side: each its own display, from SR_DISPLAY on where it is given, else the
    # first free one, as Xvfb finds it.
    if env.get("SR_DISPLAY"):
        env["SR_DISPLAY"] = str(int(env["SR_DISPLAY"]) + sorted(SCENARIOS).index(args.scenario))
    rc = subprocess.run(cmd, env=env).returncode
    if not os.path.exists(os.path.join(args.work, "transcript.txt")):
        print("FAIL: the desktop or Orca did not come up (screen-reader exit %d, see %s)"
              % (rc, os.path.join(args.work, "desktop.log")))
        return 1
    with open(os.path.join(args.work, "transcript.txt")) as f:
        sys.stdout.write(f.read())
    steps = read_transcript(args.work)
    plan, error = read_plan(args.work)
    c = Checks()
    c.check(error is None, "the pupil could not go on: %s" % error)
    common_checks(c, steps)
    CHECKS[args.scenario](c, steps, plan)
    for f in c.failures:
        print("FAIL: " + f)
    return 1 if c.failures else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("scenario", choices=sorted(SCENARIOS))
    p.add_argument("--inside", action="store_true")
    p.add_argument("--bin", required=True)
    p.add_argument("--bank", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--plugins", default="")
    p.add_argument("--screen-reader", default="")
    args = p.parse_args()
    return inside(args) if args.inside else outside(args)


if __name__ == "__main__":
    sys.exit(main())
