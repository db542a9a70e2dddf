#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the real program on a real desktop and uses it as a user would.

X11 cases: a fresh Xvfb on a display no other server holds, with openbox; the program is driven
only through X input (xdotool) and window-manager requests, and judged by what a user or a dock
sees: window properties (xprop), geometry (xwininfo) and grabs of the window (xwd). The sweep's
pauses are counted by tracing the program's sleeps (strace). Wayland cases run the program as a
client of a headless weston, which reads what it tells the compositor from its own protocol log
(WAYLAND_DEBUG), or of a headless sway, which closes its window as a user would. Every case runs
in a D-Bus session of its own.

The harness is in harness/, the cases in cases/, one file per behaviour; each case registers
itself under its name with harness.core's x11_case, weston_case or sway_case.

  desktop-test.py CASE --program MIRTAL2 --expected DESKTOP_EXPECTED --entry DESKTOP_FILE
                  [--artifacts DIR]

Exit codes: 0 passed, 1 failed, 77 a tool the case needs is not installed.
"""

import argparse
import importlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing is written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from harness.core import CASES, SKIP, Case, Failure, Skip, log  # noqa: E402
from harness.wayland import run_compositor_case  # noqa: E402
from harness.x11 import run_x11_case  # noqa: E402

for name in sorted(os.listdir(os.path.join(HERE, "cases"))):
    if name.endswith(".py"):
        importlib.import_module(f"cases.{name[:-3]}")


def in_a_session_of_its_own(args):
    """Runs this case again in a D-Bus session of its own, as on a desktop, and ends the session
    with it. The bus writes to a log of the case, and so do the services it starts for the case
    (KWin has it start kglobalaccel, for one): a service that outlived the case would otherwise
    hold CTest's output open, and CTest wait for it. What the bus started is ended with it."""
    if shutil.which("dbus-daemon") is None:
        print("SKIP: dbus-daemon is missing (Debian package dbus-daemon)")
        return SKIP
    os.makedirs(args.artifacts or tempfile.gettempdir(), exist_ok=True)
    bus_log = open(os.path.join(args.artifacts or tempfile.gettempdir(), f"{args.case}-bus.log"), "w")
    read_end, write_end = os.pipe()
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            f"--print-address={write_end}"], pass_fds=(write_end,),
                           stdin=subprocess.DEVNULL, stdout=bus_log, stderr=bus_log)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        address = pipe.readline().strip()
    try:
        if not address:
            print(f"the session bus did not start (status {bus.wait()})")
            return 1
        env = dict(os.environ, MIRTAL2_DESKTOP_INNER="1", DBUS_SESSION_BUS_ADDRESS=address)
        return subprocess.run([sys.executable, *sys.argv], env=env).returncode
    finally:
        end_with_children(bus)


def end_with_children(process):
    """Ends the process and, first, the processes it started that still run."""
    try:
        with open(f"/proc/{process.pid}/task/{process.pid}/children") as f:
            children = [int(pid) for pid in f.read().split()]
    except OSError:
        children = []
    for pid in children:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    if process.poll() is None:
        process.terminate()
    process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--program", required=True)
    parser.add_argument("--expected", required=True)
    parser.add_argument("--entry", required=True)
    parser.add_argument("--artifacts", default=None)
    args = parser.parse_args()

    if not os.environ.get("MIRTAL2_DESKTOP_INNER"):
        return in_a_session_of_its_own(args)

    registered = CASES[args.case]
    with tempfile.TemporaryDirectory(prefix=f"mirtal2-{args.case}-") as workdir:
        if args.artifacts is None:
            args.artifacts = workdir
        os.makedirs(args.artifacts, exist_ok=True)
        case = Case(args, workdir)
        try:
            if registered.desktop == "x11":
                run_x11_case(case, registered)
            else:
                run_compositor_case(case, registered)
        except Skip as skip:
            print(f"SKIP: {skip}")
            return SKIP
        except Failure as failure:
            case.failures.append(str(failure))
            log(f"FAIL  {failure}")
        if case.failures:
            log(f"{len(case.failures)} check(s) failed")
            return 1
        log("passed")
        return 0


if __name__ == "__main__":
    sys.exit(main())
