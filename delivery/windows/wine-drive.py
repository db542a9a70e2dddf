#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Starts a Windows build of Mirtal2 under Wine on an Xvfb with openbox, presses Return as a
user would and checks that the result line then shows what the window draws for the designed
defaults after Calculate (193 g); then closes the window with Alt+F4 and checks it ends with 0.

  wine-drive.py --prefix WINEPREFIX --expected DESKTOP_EXPECTED.EXE [--artifacts DIR] PROGRAM.EXE
  wine-drive.py --prefix WINEPREFIX --run PROGRAM.EXE [ARGUMENTS...]
      only runs the program on such a desktop and ends with its exit status
--platform PLATFORM sets the program's QT_QPA_PLATFORM, such as windows:fontengine=freetype.

DESKTOP_EXPECTED.EXE is the Windows build of the desktop tests' helper that draws the window
after Calculate; it runs on the same display and Wine prefix, so its fonts are the program's.
Run it inside dbus-run-session. Exit codes: 0 passed, 1 failed.
"""

import argparse
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "desktop"))
from harness.core import Failure, log, wait_for  # noqa: E402
from harness.pictures import Picture  # noqa: E402
from harness.x11 import XDesktop  # noqa: E402

WINE_RUN = os.path.join(here, "wine-run.sh")


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--expected")
    parser.add_argument("--artifacts")
    parser.add_argument("--run", action="store_true")
    parser.add_argument("--platform")
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if not args.run and not args.expected:
        parser.error("--expected is needed unless --run is given")
    workdir = tempfile.mkdtemp(prefix="mirtal2-wine-drive-")
    artifacts = args.artifacts or workdir
    os.makedirs(artifacts, exist_ok=True)
    name = os.path.splitext(os.path.basename(args.program))[0]
    desktop = XDesktop(workdir, artifacts, "wine")
    wine = [WINE_RUN, f"--prefix={args.prefix}"]
    if args.platform:
        desktop.env["QT_QPA_PLATFORM"] = args.platform
    if args.run:
        try:
            return subprocess.run(wine + [args.program] + args.arguments, env=desktop.env).returncode
        finally:
            desktop.close()
    try:
        ppm = os.path.join(workdir, "expected.ppm")
        # Qt's messages carry Windows' own texts, in the code page of the locale.
        out = subprocess.run(wine + [args.expected, windows_path(ppm), "--window"], env=desktop.env,
                             capture_output=True, text=True, errors="replace")
        if out.returncode != 0:
            raise Failure(f"the expected window could not be drawn: {out.stderr.strip()}")
        x, y, w, h = [int(n) for n in out.stdout.split()]
        expected = Picture.read_ppm(ppm).crop(x, y, w, h)
        expected.save_png(os.path.join(artifacts, f"{name}-expected-line.png"))

        program = subprocess.Popen(
            wine + [args.program], env=desktop.env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(artifacts, f"{name}-program.err"), "w"))
        desktop.processes.append(program)

        def main_window():
            out = desktop.x("xdotool", "search", "--onlyvisible", "--name", "^Mirtal2$",
                            check=False).split()
            return int(out[0]) if out else None
        window = wait_for("the main window to show", main_window)
        wait_for("the main window to be active", lambda: desktop.active() == window)
        # Wine gives the window the keyboard a little after the window manager made it active;
        # a key sent before then is lost.
        wait_for("the main window to have the keyboard", lambda: desktop.x(
            "xdotool", "getwindowfocus", "-f", check=False).strip() == str(window))
        log(f"main window 0x{window:x}, {desktop.geometry(window)[0]}")
        desktop.grab(window).save_png(os.path.join(artifacts, f"{name}-start.png"))
        desktop.key("Return")
        last = [None]

        def shown():
            last[0] = desktop.grab(window)
            return last[0].crop(x, y, w, h).same_text(expected)
        try:
            wait_for("the result line after Return", shown, limit=30)
        finally:
            if last[0] is not None:
                last[0].save_png(os.path.join(artifacts, f"{name}-result.png"))
        log("Return drew the result line of the designed defaults")
        desktop.key("alt+F4")
        status = program.wait(timeout=60)
        if status != 0:
            raise Failure(f"exit status {status} after Alt+F4")
        log("Alt+F4 ended the program with 0")
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure} (pictures in {artifacts})", file=sys.stderr)
        return 1
    finally:
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
