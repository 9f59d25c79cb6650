#!/usr/bin/python3
"""The real program read through AT-SPI, as a screen reader reads it.

Usage: atspi_session.py <diarix executable>

Starts a session bus of its own (dbus-run-session), with its own home and
runtime folder so that the accessibility bus it starts meets no other, and
a private X display with a window manager; runs the program with the
accessibility bridge on, and checks the names of the main controls, that
the month grid is a table whose cells are named after their days, and
that moving the selection in the grid gives the new day the focus.
"""

import datetime
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(condition, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        pump(0.1)
    return None


def pump(seconds):
    """Lets the AT-SPI events that arrived reach their listeners."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def find(root, role, name=None, depth=0):
    """The first accessible below root with the role (and name)."""
    if root is None or depth > 30:
        return None
    try:
        if root.getRole() == role and (name is None or root.name == name):
            return root
        for index in range(root.childCount):
            found = find(root.getChildAtIndex(index), role, name, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def start_display(processes):
    """Starts Xvfb on a free display and returns its name once it answers.
    A server that loses the race for a display number to another one
    starting at the same time ends; it is started again."""
    for _ in range(3):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        processes.append(server)
        os.close(write_end)
        display = ":" + os.read(read_end, 16).decode().strip()
        os.close(read_end)
        for _ in range(50):
            if server.poll() is not None:
                break
            if subprocess.call(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) == 0:
                return display
            time.sleep(0.1)
    return None


def program_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name.lower() == "diarix":
            return application
    return None


def long_date(day):
    # The program runs in the C locale, whose long date is "dddd, d MMMM yyyy".
    return "%s, %d %s %d" % (day.strftime("%A"), day.day, day.strftime("%B"), day.year)


INSIDE = "DIARIX_ATSPI_SESSION"


def in_own_session(program):
    """Runs this script again inside a session bus of its own."""
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=home + "/.config",
                           XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache")
        environment[INSIDE] = "1"
        return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), program],
                               env=environment)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    if os.environ.get(INSIDE) != "1":
        return in_own_session(program)
    processes = []
    home = tempfile.TemporaryDirectory()
    try:
        display = start_display(processes)
        if display is None:
            fail("the X display did not start")
        environment = dict(os.environ, DISPLAY=display, HOME=home.name, LC_ALL="C.UTF-8", LANG="C.UTF-8",
                           XDG_CONFIG_HOME=home.name + "/.config", XDG_DATA_HOME=home.name + "/.local/share",
                           XDG_CACHE_HOME=home.name + "/.cache", XDG_RUNTIME_DIR=home.name,
                           QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.pop("WAYLAND_DISPLAY", None)
        os.environ["DISPLAY"] = display
        processes.append(subprocess.Popen(["openbox"], env=environment, stderr=subprocess.DEVNULL))
        time.sleep(0.5)

        focused = []

        def on_focus(event):
            if event.detail1 == 1 and event.source is not None:
                focused.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        processes.append(subprocess.Popen([program], env=environment))

        application = wait_for(program_application, 30)
        if application is None:
            fail("the program did not show up on the accessibility bus")
        window = wait_for(lambda: find(application, pyatspi.ROLE_FRAME), 10)
        if window is None:
            fail("no main window in the accessibility tree")

        for role, name in [(pyatspi.ROLE_PUSH_BUTTON, "Previous month"), (pyatspi.ROLE_PUSH_BUTTON, "Next year"),
                           (pyatspi.ROLE_PUSH_BUTTON, "Menu"), (pyatspi.ROLE_LINK, "Doc1"),
                           (pyatspi.ROLE_TEXT, "Day's notes"), (pyatspi.ROLE_TEXT, "To do")]:
            if find(window, role, name) is None:
                fail("no %s named %r" % (pyatspi.Role(role), name))

        today = datetime.date.today()
        if find(window, pyatspi.ROLE_LABEL, long_date(today)) is None:
            fail("the date label does not read %r" % long_date(today))
        month = "%s %d" % (today.strftime("%B"), today.year)
        grid = find(window, pyatspi.ROLE_TABLE, month)
        if grid is None:
            fail("the month grid is no table named %r" % month)
        table = grid.queryTable()
        if (table.nRows, table.nColumns, grid.childCount) != (6, 7, 42):
            fail("the grid is %d x %d with %d cells" % (table.nRows, table.nColumns, grid.childCount))
        days = [grid.getChildAtIndex(i).name for i in range(grid.childCount)]
        if not any(name.startswith(long_date(today)) for name in days):
            fail("no cell reads today: %r" % days)
        first = days.index(next(name for name in days if name))
        header = table.getColumnHeader(first % 7)
        if header is None or not header.name:
            fail("the grid's columns have no weekday headers")

        # The grid has the focus once the window is active, and the day
        # it shows is read last; Shift+Right moves to the next day from any
        # column.
        subprocess.run(["xdotool", "search", "--name", "^[0-9]", "windowactivate", "--sync"], env=environment,
                       check=True, stdout=subprocess.DEVNULL)
        if not wait_for(lambda: focused and focused[-1].startswith(long_date(today)), 10):
            fail("the grid's current day did not take the focus (focus went to %r)" % focused)
        tomorrow = today + datetime.timedelta(days=1)
        focused.clear()
        subprocess.run(["xdotool", "key", "shift+Right"], env=environment, check=True)
        if not wait_for(lambda: any(name.startswith(long_date(tomorrow)) for name in focused), 10):
            fail("moving to the next day was not announced (focus went to %r)" % focused)
        print("PASS: names, the grid's table and the announced selection")
        return 0
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        home.cleanup()


if __name__ == "__main__":
    sys.exit(main())
