# SPDX-License-Identifier: MIT
"""What a screen reader hears of the program over AT-SPI: a listener of its own (atspi_listen.py)
on the desktop's session bus, with assistive technology turned on there as a screen reader
turns it on."""

import json
import os
import subprocess
import sys

from harness.core import Skip, log, run, wait_for

LISTENER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_listen.py")


def python_with_pyatspi():
    for python in (sys.executable, "/usr/bin/python3"):
        if os.path.exists(python) and subprocess.run(
                [python, "-c", "import pyatspi"], capture_output=True).returncode == 0:
            return python
    raise Skip("pyatspi is missing (Debian package python3-pyatspi)")


class ScreenReader:
    """Turns assistive technology on for the session and hears its events from then on."""

    def __init__(self, desktop, workdir):
        python = python_with_pyatspi()
        if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
            raise Skip("at-spi-bus-launcher is missing (Debian package at-spi2-core)")
        # As Orca does when it starts: applications that start afterwards make themselves
        # accessible.
        run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
            "string:ScreenReaderEnabled", "variant:boolean:true", env=desktop.env)
        self.path = os.path.join(workdir, "atspi-events.jsonl")
        open(self.path, "w").close()
        self.process = desktop.start([python, LISTENER, self.path],
                                     stderr=open(os.path.join(workdir, "atspi.err"), "w"))
        wait_for("the AT-SPI listener", lambda: self.events(raw=True)[:1] == ["ready"])
        log("AT-SPI listener ready")

    def events(self, raw=False):
        with open(self.path) as f:
            lines = [json.loads(line) for line in f if line.endswith("\n")]
        return lines if raw else [e for e in lines if e != "ready"]

    def announcements(self):
        return [e["data"] for e in self.events() if e["type"] == "object:announcement"]
