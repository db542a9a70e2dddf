# SPDX-License-Identifier: MIT
"""What every case uses: the log, polling, commands, the outcome of checks and the register of
cases that desktop-test.py runs."""

import os
import shutil
import subprocess
import time

SKIP = 77
# A generous limit for any state to show; the conditions are polled, so passing runs never wait
# for it.
LIMIT = 60.0
SWEEP_PAUSES = 101


class Failure(Exception):
    pass


class Skip(Exception):
    pass


START = time.monotonic()


def log(message):
    print(f"{time.monotonic() - START:6.2f} {message}", flush=True)


def need(*tools):
    for tool, package in tools:
        if shutil.which(tool) is None:
            raise Skip(f"{tool} is missing (Debian package {package})")


# Processes that must stay up while anything is awaited: the display server and the window
# manager or compositor.
ESSENTIAL = []


def wait_for(what, predicate, limit=LIMIT):
    """Polls predicate until it returns a true value, which it returns."""
    deadline = time.monotonic() + limit
    while True:
        value = predicate()
        if value:
            return value
        for name, process in ESSENTIAL:
            if process.poll() is not None:
                raise Failure(f"{name} ended (status {process.returncode}) while waiting for {what}")
        if time.monotonic() > deadline:
            raise Failure(f"gave up after {limit:.0f} s waiting for {what}")
        time.sleep(0.05)


def run(*command, env=None, check=True):
    result = subprocess.run(command, env=env, capture_output=True, text=True)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


SUPPRESSIONS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "display-leaks.supp")


def leak_checked(env):
    """The environment for a program whose leaks are checked when it ends, if it was built with
    the sanitizers: all but those the display's own libraries leave (display-leaks.supp)."""
    def added(name, *options):
        return ":".join(filter(None, [env.get(name), *options]))
    return dict(env, LSAN_OPTIONS=added("LSAN_OPTIONS", f"suppressions={SUPPRESSIONS}"),
                ASAN_OPTIONS=added("ASAN_OPTIONS", "fast_unwind_on_malloc=0"))


class Case:
    """One run of a case: its arguments, scratch directory, saved pictures and failed checks."""

    def __init__(self, args, workdir):
        self.args, self.workdir = args, workdir
        self.failures = []

    @property
    def name(self):
        return self.args.case

    def check(self, condition, message):
        log(("ok    " if condition else "FAIL  ") + message)
        if not condition:
            self.failures.append(message)

    def save(self, picture, name):
        path = os.path.join(self.args.artifacts, name)
        picture.save_png(path)
        log(f"      grab: {path}")


class Registered:
    def __init__(self, function, desktop, options, params):
        self.function, self.desktop, self.options, self.params = function, desktop, options, params


# Every case by name, as the files in cases/ register them.
CASES = {}


def register(name, desktop, options, params):
    def add(function):
        if name in CASES:
            raise ValueError(f"two cases are named {name}")
        CASES[name] = Registered(function, desktop, options, params)
        return function
    return add


def x11_case(name, screen=(1024, 768), wm="openbox", **params):
    """A case on Xvfb with a window manager, openbox or "kwin": function(case, desktop, **params)
    with an x11.XDesktop."""
    return register(name, "x11", {"screen": screen, "wm": wm}, params)


def weston_case(name, **params):
    """A case under a headless weston: function(case, weston, **params) with a wayland.Weston."""
    return register(name, "weston", {}, params)


def nested_case(name, compositor, xwayland=False, **params):
    """A case under weston, mutter or KWin in a window of an Xvfb, where X input reaches it, with
    or without the compositor's Xwayland: function(case, nested, **params) with a
    nested.NestedCompositor."""
    return register(name, "nested", {"compositor": compositor, "xwayland": xwayland}, params)


def sway_case(name, **params):
    """A case under a headless sway: function(case, sway, **params) with a wayland.Sway."""
    return register(name, "sway", {}, params)
