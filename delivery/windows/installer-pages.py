#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Goes through the installer's pages under Wine on an Xvfb with openbox, as a user with the
keyboard would, and saves a picture of each page, for a person to look at:

  installer-pages.py --prefix WINEPREFIX --artifacts DIR [--russian] SETUP.EXE

Welcome, licence, folder and Finish, pressing Return on each (Next, I Agree, Install, Finish),
with the Finish page's Run ticked off first, then the uninstaller's pages the same
way. The pictures are DIR/LANGUAGE-NN-PAGE.png. Run it inside dbus-run-session. Exit codes: 0 went
through every page, 1 did not.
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
from harness.x11 import XDesktop  # noqa: E402

WINE_RUN = os.path.join(here, "wine-run.sh")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--russian", action="store_true")
    parser.add_argument("setup")
    args = parser.parse_args()
    language = "russian" if args.russian else "english"
    os.makedirs(args.artifacts, exist_ok=True)
    workdir = tempfile.mkdtemp(prefix="mirtal2-installer-pages-")
    desktop = XDesktop(workdir, args.artifacts, f"installer-{language}")
    # NSIS picks the language of the user's Windows, which Wine takes from the locale.
    locale = "ru_RU.UTF-8" if args.russian else "en_US.UTF-8"
    desktop.env.update(LANG=locale, LC_ALL=locale)
    wine = [WINE_RUN, f"--prefix={args.prefix}"]
    number = [0]

    def window_named(pattern):
        out = desktop.x("xdotool", "search", "--onlyvisible", "--name", pattern,
                        check=False).split()
        return int(out[-1]) if out else None

    def picture(window, page):
        # The page has drawn once nothing changes for a moment.
        last = [None]

        def still():
            now = desktop.grab(window)
            same = last[0] is not None and now.rgb == last[0].rgb
            last[0] = now
            return same
        time.sleep(0.5)
        wait_for(f"the {page} page to be drawn", still)
        number[0] += 1
        path = os.path.join(args.artifacts, f"{language}-{number[0]:02d}-{page}.png")
        last[0].save_png(path)
        log(f"{page}: {path}")

    def focus(window):
        wait_for("the installer to have the keyboard", lambda: desktop.x(
            "xdotool", "getwindowfocus", "-f", check=False).strip() == str(window))

    try:
        setup = desktop.start(wine + [args.setup], stderr=open(
            os.path.join(args.artifacts, f"installer-{language}.err"), "w"))
        window = wait_for("the installer's window", lambda: window_named("Mirtal2"))
        focus(window)
        for page in ("welcome", "licence", "folder"):
            picture(window, page)
            desktop.key("Return")
        # Installing, which goes on to the Finish page by itself; its default button is Finish.
        time.sleep(3)
        picture(window, "finish")
        # Space ticks Run off: the focus is on the check box as the page opens.
        desktop.key("space")
        picture(window, "finish-run-off")
        desktop.key("Return")
        setup.wait(timeout=60)
        log(f"the installer ended with {setup.returncode}")

        program_files = os.path.join(args.prefix, "drive_c", "Program Files", "Mirtal2")
        uninstaller = desktop.start(wine + [os.path.join(program_files, "Uninstall.exe")])
        window = wait_for("the uninstaller's window", lambda: window_named("Mirtal2"))
        focus(window)
        picture(window, "uninstall-confirm")
        desktop.key("Return")
        time.sleep(3)
        picture(window, "uninstalled")
        desktop.key("Return")
        uninstaller.wait(timeout=60)
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure} (pictures in {args.artifacts})", file=sys.stderr)
        return 1
    finally:
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
