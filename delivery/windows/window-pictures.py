#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Pictures of a Windows build's window under Wine on an Xvfb with openbox, in states reached
by clicks, for comparing two builds pixel by pixel:

  window-pictures.py --prefix WINEPREFIX --artifacts DIR --name NAME PROGRAM.EXE [STEP...]

A STEP is NAME:X,Y[,X,Y...]: a click at each point of the screen, then a picture of it, DIR/NAME-STEP.png. The first picture, NAME-start.png, is
taken before any step. Run it inside dbus-run-session. Exit codes: 0 done, 1 failed.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "desktop"))
from harness.core import Failure, log, wait_for  # noqa: E402
from harness.pictures import Picture  # noqa: E402
from harness.x11 import XDesktop  # noqa: E402

WINE_RUN = os.path.join(here, "wine-run.sh")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("program")
    parser.add_argument("steps", nargs="*")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    workdir = tempfile.mkdtemp(prefix="mirtal2-window-pictures-")
    desktop = XDesktop(workdir, args.artifacts, f"pictures-{args.name}")
    wine = [WINE_RUN, f"--prefix={args.prefix}"]

    def screen_still():
        last = [None]

        def still():
            now = Picture.from_xwd(subprocess.run(
                ["xwd", "-silent", "-root"], env=desktop.env, capture_output=True,
                check=True).stdout)
            same = last[0] is not None and now.rgb == last[0].rgb
            last[0] = now
            return same
        time.sleep(0.7)
        wait_for("the screen to stop changing", still)
        return last[0]

    try:
        program = desktop.start(wine + [args.program])
        window = wait_for("the main window", lambda: (desktop.x(
            "xdotool", "search", "--onlyvisible", "--name", "^Mirtal2$", check=False).split()
            or [None])[0])
        window = int(window)
        wait_for("the main window to be active", lambda: desktop.active() == window)
        screen_still().save_png(os.path.join(args.artifacts, f"{args.name}-start.png"))
        for step in args.steps:
            label, points = step.split(":", 1)
            numbers = [int(n) for n in points.split(",")]
            for x, y in zip(numbers[0::2], numbers[1::2]):
                desktop.click_at(x, y)
                time.sleep(1.5)
            screen_still().save_png(os.path.join(args.artifacts, f"{args.name}-{label}.png"))
            log(f"{label}: done")
        program.terminate()
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure} (pictures in {args.artifacts})", file=sys.stderr)
        return 1
    finally:
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
