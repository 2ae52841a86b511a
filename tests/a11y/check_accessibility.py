#!/usr/bin/python3
# What a screen reader gets of numaro3 and kiroku: the real programs, started
# on a virtual X display with a private session bus and the accessibility bus
# (AT-SPI), are walked through their screens by their automation channel, and
# on each screen the accessibility tree of the shown windows is read as Orca
# reads it. Every control a person can see (showing on the bus) must have a
# name and a role other than "filler"; a few names are checked exactly.
#
#   check_accessibility.py NUMARO3 KIROKU PROGRAM_DIR_TO_COPY
#
# Run under `xvfb-run -a dbus-run-session --`. Prints, per screen, the number
# of controls checked, and a screen's whole tree (role, name, description)
# with --tree. Exits 1 when any control is unnamed or a filler.

import datetime
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi

numaro3, kiroku, shipped = sys.argv[1:4]
show_tree = "--tree" in sys.argv

# Table cells and the parts of a table (its scroll bars) may be blank: what
# is checked is the table itself and the cells that show text.
BLANK_ALLOWED = {"table cell", "scroll bar", "page tab list", "viewport"}

failures = []
checked = {}


class Program:
    def __init__(self, argv, program_dir, windows_dir):
        env = dict(os.environ)
        env.update(
            {
                "FORMS_AUTOMATION": "1",
                "NUMARO_WINDOWS_DIR": windows_dir,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            }
        )
        env.pop("QT_QPA_PLATFORM", None)
        self.name = os.path.basename(argv[0])
        self.process = subprocess.Popen(
            argv + ["--program-dir", program_dir, "--zoom", "100"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            env=env,
            text=True,
        )

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        first = self.process.stdout.readline().rstrip("\n")
        reply = [first]
        verb = command.split(" ", 1)[0]
        if first == "ok" and verb in ("forms", "controls", "grid"):
            while True:
                line = self.process.stdout.readline().rstrip("\n")
                if line == "end" or not line and self.process.poll() is not None:
                    break
                reply.append(line)
        return reply

    def ask(self, command):
        reply = self.send(command)[0]
        if not reply.startswith("ok"):
            raise RuntimeError(f"{command}: {reply}")
        return reply

    def wait_for(self, form, timeout=15):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.send("controls " + form)[0] == "ok":
                return
            time.sleep(0.05)
        raise RuntimeError(
            f"{form} did not come; forms: {self.send('forms')}; box: {self.send('msgbox')}"
        )

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def application(name, timeout=15):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        # The latest start of the program, when an earlier one is still
        # being taken off the bus.
        for i in reversed(range(desktop.childCount)):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    raise RuntimeError(f"{name} is not on the accessibility bus")


def showing(acc):
    try:
        states = acc.getState()
    except Exception:
        return False
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def walk(acc, visit, depth=0):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        # The corner of a table (the pane where its two headings would
        # meet) is Qt's own and says nothing: it is not read.
        if acc.getRoleName() == "table" and i == 0 and child.getRoleName() == "panel":
            continue
        visit(child, depth)
        walk(child, visit, depth + 1)


def read_screen(app, screen):
    """Checks the shown windows of app; returns [(role, name, description)] in order."""
    time.sleep(0.4)  # the bus hears of changes a moment later
    read = []
    count = 0

    def visit(acc, depth):
        nonlocal count
        role = acc.getRoleName()
        name = acc.name or ""
        description = acc.description or ""
        read.append((depth, role, name, description))
        if role in ("frame", "window", "dialog"):
            return
        count += 1
        if role == "filler":
            failures.append(f"{screen}: a filler: {name!r}")
        elif not name.strip() and role not in BLANK_ALLOWED:
            failures.append(f"{screen}: a {role} without a name")

    walk(app, visit)
    checked[screen] = count
    if show_tree:
        print(f"--- {screen}")
        for depth, role, name, description in read:
            extra = f" ({description})" if description else ""
            print("  " * depth + f"{role}: {name}{extra}")
    return read


def expect_name(read, screen, role, name, description=None):
    for _, r, n, d in read:
        if r == role and n == name and (description is None or d == description):
            return
    failures.append(
        f"{screen}: no {role} named {name!r}"
        + (f" described {description!r}" if description is not None else "")
    )


def record(kind, topic, days, passed):
    day = datetime.date.today() + datetime.timedelta(days=days)
    stamp = (day.strftime("%Y%m%d") + " 101500 ").encode()
    return struct.pack("<hh", kind, topic) + stamp + struct.pack(
        "<hhhhh", 10, 10, 8 if passed else 3, 300, -1 if passed else 0
    )


def prepare(folder):
    for name in os.listdir(shipped):
        if name.endswith((".png", ".wav", ".bmp", ".HLP")) or name in ("Order3.dat", "place3.dat"):
            shutil.copy(os.path.join(shipped, name), folder)
    player = bytearray(28)
    player[6] = 12
    player[8:20] = b"hanako      "
    # The counters as the program's end writes them: five exams passed, one
    # practice failed (the submission tool reads them).
    struct.pack_into("<h", player, 4, 5)
    struct.pack_into("<hhhh", player, 20, 1, 0, 5, 5)
    with open(os.path.join(folder, "Player3.dat"), "wb") as f:
        f.write(player)
    with open(os.path.join(folder, "Kiroku30.dat"), "wb") as f:
        for topic in range(1, 6):
            f.write(record(1, topic, -30, True))
        f.write(record(2, 9, -1, False))
    # kiroku offers the product whose program lies in the folder.
    open(os.path.join(folder, "numaro3"), "w").close()


def start_numaro3(folder, windows):
    app = Program([numaro3], folder, windows)
    try:
        app.wait_for("frmMenu")
        return app, application("numaro3")
    except Exception:
        app.stop()
        raise


def open_chooser(app):
    app.ask("click frmMenu cmdStudy")
    app.wait_for("frmSelect")
    app.ask("click frmSelect optPlayer(0)")
    app.ask('click frmSelect "れんしゅう"')
    app.wait_for("frmChooser")


def main():
    pyatspi.Registry.getDesktop(0)  # brings the accessibility bus up first
    work = tempfile.mkdtemp()
    folder = os.path.join(work, "program")
    windows = os.path.join(work, "settings")
    os.mkdir(folder)
    os.mkdir(windows)
    prepare(folder)

    app, bus = start_numaro3(folder, windows)
    try:
        read = read_screen(bus, "menu")
        expect_name(read, "menu", "push button", "勉強をする")

        app.ask("click frmMenu cmdStudy")
        app.wait_for("frmSelect")
        read_screen(bus, "player selection")
        app.ask("click frmSelect optPlayer(0)")
        app.ask('click frmSelect "れんしゅう"')
        app.wait_for("frmChooser")
        read = read_screen(bus, "practice chooser")
        expect_name(read, "practice chooser", "push button", "おすすめ")

        # A problem screen of every topic: every answer layout, before
        # はじめ and on the first problem.
        for position in range(1, 41):
            if position > 1:
                open_chooser(app)
            for _ in range((position - 1) // 12):
                app.ask("click frmChooser cmdNext")
            app.ask(f"click frmChooser cmdMondai({(position - 1) % 12})")
            form = None
            for candidate in ("frmMondai1", "frmMondai2"):
                if app.send("controls " + candidate)[0] == "ok":
                    form = candidate
            if form is None:
                app.wait_for("frmMondai1")
                form = "frmMondai1"
            screen = f"problem, position {position}"
            read_screen(bus, screen + ", before はじめ")
            app.ask(f"click {form} cmdNextMondai")
            read = read_screen(bus, screen)
            if position == 1:
                # Typing on the pad: the active box reads what it holds.
                app.ask(f"click {form} cmdNum(5)")
                app.ask(f"click {form} cmdNum(6)")
                read = read_screen(bus, screen + ", 56 typed")
                expect_name(read, screen, "label", "答え 1: 56", "入力中")
            app.ask(f"click {form} cmdCancel")
            app.wait_for("frmMenu")

        # Grading: topic 1 answered wrongly ten times, through the debug
        # key of the settings is not needed: an answer each and つぎ.
        open_chooser(app)
        app.ask("click frmChooser cmdMondai(0)")
        app.wait_for("frmMondai1")
        app.ask("click frmMondai1 cmdNextMondai")
        for _ in range(10):
            app.ask("click frmMondai1 cmdNum(1)")
            app.ask("click frmMondai1 cmdNextMondai")
        app.send("msgbox")
        app.ask("answer ok")
        app.wait_for("frmSaiten1")
        read_screen(bus, "grading")
    finally:
        app.stop()

    # The rest from a new start.
    app, bus = start_numaro3(folder, windows)
    try:

        # The map before an exam.
        app.ask("click frmMenu cmdStudy")
        app.wait_for("frmSelect")
        app.ask("click frmSelect optPlayer(0)")
        app.ask('click frmSelect "しけん"')
        app.wait_for("frmMap")
        time.sleep(1.5)
        read_screen(bus, "island map")
    finally:
        app.stop()

    app, bus = start_numaro3(folder, windows)
    try:

        # The score tables.
        app.ask("click frmMenu cmdScores")
        app.wait_for("frmSeiseki1")
        read_screen(bus, "everyone's scores")
        app.ask("select frmSeiseki1 msgSeiseki 1")
        app.wait_for("frmSeiseki2")
        read_screen(bus, "one player's scores")
        app.ask("close frmSeiseki2")
        app.wait_for("frmSeiseki1")
        app.ask("close frmSeiseki1")
        app.wait_for("frmMenu")

        # The settings, each page.
        app.ask("click frmMenu cmdSettings")
        app.wait_for("frmSettings")
        read_screen(bus, "settings: names")
        app.ask('click frmSettings "既定値の設定"')
        read_screen(bus, "settings: defaults")
        app.ask('click frmSettings "出題順の設定"')
        read_screen(bus, "settings: exam order")
        app.ask('click frmSettings "プリント"')
        app.wait_for("frmPrint")
        read_screen(bus, "settings: prints")
    finally:
        app.stop()

    tool = Program([kiroku], folder, windows)
    try:
        tool.wait_for("F_Gakunen_Player_Sel")
        bus = application("kiroku")
        read_screen(bus, "kiroku: the product")
        tool.ask('click F_Gakunen_Player_Sel "続ける"')
        tool.ask('click F_Gakunen_Player_Sel "ヌマロ（小３）"')
        read_screen(bus, "kiroku: the players")
        tool.ask("select F_Gakunen_Player_Sel Grd_Player 1")
        tool.wait_for("F_Souhu")
        read_screen(bus, "kiroku: the details")
    finally:
        tool.stop()
    shutil.rmtree(work, ignore_errors=True)

    for screen, count in checked.items():
        print(f"{count:4d} controls checked: {screen}")
    if failures:
        print(f"\n{len(failures)} controls a screen reader cannot read:")
        for failure in failures:
            print("  " + failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
