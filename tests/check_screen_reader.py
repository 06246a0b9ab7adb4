#!/usr/bin/python3
"""A screen reader's way through the running program, over the real accessibility bus (AT-SPI,
with pyatspi as Orca uses it): find the program, arm the circuit by the Action interface, withdraw
the control rod one step, read the new position and a gauge back, hear the alarm of a scram, and
count what the program tells unasked at rest and with the reactor running.

    check_screen_reader.py PROGRAM
    check_screen_reader.py --page PAGE_DIR WORK_DIR   what Chromium tells of the page unasked
"""
import collections
import pathlib
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def find_program(name, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    sys.exit(f"{name} did not appear on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(app, role, name=None):
    """The first node of the role named so (a name, or a pattern the whole name matches)."""
    for node in walk(app):
        if node.getRole() == role and (
                name is None or node.name == name
                or isinstance(name, re.Pattern) and name.fullmatch(node.name)):
            return node
    sys.exit(f"no {pyatspi.Role(role)} named {name!r} in the tree")


def do(node, action_name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        sys.exit(f"{node.name!r} offers {names}, not {action_name!r}")
    action.doAction(names.index(action_name))


def pump(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def until(condition, seconds=20):
    """Lets events in until the condition holds; a loaded machine may take its time."""
    end = time.time() + seconds
    while not condition() and time.time() < end:
        pump(0.1)
    return condition()


def tells(app, seconds=5):
    """What the program tells assistive tools unasked, a second at a time, and of what kinds."""
    told = []
    def listen(event):
        told.append(event.type)
    pyatspi.Registry.registerEventListener(listen, "object")
    pump(seconds)
    pyatspi.Registry.deregisterEventListener(listen, "object")
    return len(told) / seconds, sorted(collections.Counter(told).items())


def check_page(page_dir, work):
    """The page read by Chromium: the reactor armed, the rod out by its upper half's press and the
    source in by their Action interfaces; what Chromium tells of the page unasked at rest and
    running, each reading (a gauge's name and value, the fission counter's text) at most once a
    second: the detector, the power and the counter, five events at most."""
    sys.path.insert(0, str(pathlib.Path(__file__).parent))
    from check_orca import page_command
    server, command = page_command(page_dir, work)
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = find_program("Chromium", seconds=60)
        detector = None
        def detector_shown():
            nonlocal detector
            detector = next((n for n in walk(app) if n.getRole() == pyatspi.ROLE_LEVEL_BAR
                             and n.name.startswith("Neutronendetektor")), None)
            return detector is not None
        if not until(detector_shown, seconds=60):
            sys.exit("the page's detector did not appear on the accessibility bus")
        assert re.fullmatch(r"Neutronendetektor \d+ %", detector.name), detector.name
        pump(2)  # the page's first readings told
        at_rest = tells(app)
        # (Chromium's first action of a button: "press" for a button element, "click" for the
        # rod drive's halves.)
        def press(name):
            find(app, pyatspi.ROLE_PUSH_BUTTON, name).queryAction().doAction(0)
        press("Sicherheitsstab ausfahren")
        pump(0.3)
        for _ in range(35):
            press("Steuerstab ausfahren")
            pump(0.05)
        press("Einfahren")
        # The rod right out, as CRPos reads.
        def reads(words):
            return any(n.name.strip() == words or "Text" in n.get_interfaces()
                       and n.queryText().getText(0, -1).strip() == words for n in walk(app))
        if not until(lambda: reads("100.0 %"), seconds=30):
            sys.exit("the rod drive's presses did not take the rod out")
        pump(2)  # the clicks' own news first
        running = tells(app, seconds=10)
        print(f"events a second from the page: {at_rest[0]:.1f} at rest ({at_rest[1]}), "
              f"{running[0]:.1f} with the reactor running ({running[1]})")
        assert at_rest[0] <= 5 and running[0] <= 5, (at_rest, running)
    finally:
        program.terminate()
        program.wait(10)
        server.terminate()


def main():
    if sys.argv[1] == "--page":
        return check_page(sys.argv[2], sys.argv[3])
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = find_program("Ostrel")
        window = find(app, pyatspi.ROLE_FRAME)
        assert window.name.startswith("Tavorin Ostrel"), window.name

        spin = find(app, pyatspi.ROLE_SPIN_BUTTON, "Steuerstabantrieb")
        assert spin.queryValue().currentValue == 0.0
        do(find(app, pyatspi.ROLE_PUSH_BUTTON, "Sicherheitsstab ausfahren"), "Press")
        pump(0.3)
        do(spin, "Increase")
        until(lambda: spin.queryValue().currentValue != 0.0)
        position = spin.queryValue().currentValue
        assert abs(position - 2.9) < 1e-9, position
        # Named for what it is, not labelled by its value; its halves are push buttons of their
        # own, which a screen reader's review finds where they stand.
        labels = [r.getTarget(0).name for r in spin.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        assert labels == [], labels
        halves = [spin.getChildAtIndex(i) for i in range(spin.childCount)]
        assert [(h.getRole(), h.name) for h in halves] == [
            (pyatspi.ROLE_PUSH_BUTTON, "Steuerstab ausfahren"),
            (pyatspi.ROLE_PUSH_BUTTON, "Steuerstab einfahren")], halves
        up, down = (h.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for h in halves)
        whole = spin.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        assert whole.y <= up.y < up.y + up.height <= down.y and down.y + down.height <= whole.y + \
            whole.height, (whole, up, down)
        do(halves[0], "Press")
        until(lambda: spin.queryValue().currentValue > position)
        assert abs(spin.queryValue().currentValue - 5.8) < 1e-9, spin.queryValue().currentValue
        do(halves[1], "Press")
        until(lambda: spin.queryValue().currentValue < 5.8)
        assert abs(spin.queryValue().currentValue - position) < 1e-9

        # A gauge reads by its name and percent, as its name and its text; an instrument, it
        # offers no action.
        detector = find(app, pyatspi.ROLE_PROGRESS_BAR, re.compile(r"Neutronendetektor \d+ %"))
        text = detector.queryText()
        reading = text.getText(0, text.characterCount)
        assert reading == detector.name, (reading, detector.name)
        assert "Messbereich 10²" in detector.description, detector.description
        actions = [] if "Action" not in detector.get_interfaces() else [
            detector.queryAction().getName(i) for i in range(detector.queryAction().nActions)]
        assert actions == [], actions

        heard = []
        def listen(event):
            if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1 == 1:
                heard.append(event.source.name)
        pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing")
        do(find(app, pyatspi.ROLE_PUSH_BUTTON, "RESA"), "Press")
        until(lambda: "Handauslösung" in heard)
        assert "Handauslösung" in heard, heard
        # What the program tells assistive tools unasked, a second at a time: tripped at rest,
        # then armed with the rod right out and the source in, the reactor running.
        pump(1)  # what the last clicks changed is told within half a second
        at_rest = tells(app)
        do(find(app, pyatspi.ROLE_PUSH_BUTTON, "Sicherheitsstab ausfahren"), "Press")
        for _ in range(35):
            do(spin, "Increase")
        do(find(app, pyatspi.ROLE_PUSH_BUTTON, "Einfahren"), "Press")
        pump(1)  # as above: the clicks' own news first
        running = tells(app)
        print(f"events a second: {at_rest[0]:.1f} at rest ({at_rest[1]}), {running[0]:.1f} with "
              f"the reactor running ({running[1]})")
        # A screen reader falls behind a program that tells it more (Orca's queue overflowed at
        # twenty a second); a control tells of its new reading at most once a second, a hidden one
        # never: at rest only the detector and the fission counter read the background's few
        # neutrons, each at most once a second, six times in five seconds at the edges.
        assert at_rest[0] <= 2.4 and running[0] <= 5, (at_rest, running)
        print(f"rod withdrawn one step to {position} % through the Action interface; detector "
              f"reads {reading!r} ({detector.description}); "
              f"the scram's alarm was announced: {heard}")
    finally:
        program.terminate()
        program.wait(10)


main()
