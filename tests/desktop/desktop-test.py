#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the real program on a real desktop and uses it as a user would.

X11 cases: a fresh Xvfb on a display no other server holds, with openbox, in a D-Bus
session of its own; the program is driven only through X input (xdotool) and window-manager
requests, and judged by what a user or a dock sees: window properties (xprop), geometry
(xwininfo) and grabs of the window (xwd). The sweep's pauses are counted by tracing the
program's sleeps (strace). The Wayland case runs the program as a client of a headless weston
and reads what it tells the compositor from its own protocol log (WAYLAND_DEBUG); the case
wayland-close runs it under a headless sway, which closes its window as a user would.

  desktop-test.py CASE --program MIRTAL2 --expected DESKTOP_EXPECTED --entry DESKTOP_FILE
                  [--artifacts DIR]

Exit codes: 0 passed, 1 failed, 77 a tool the case needs is not installed.
"""

import argparse
import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
# A generous limit for any state to show; the conditions are polled, so passing runs never wait
# for it.
LIMIT = 60.0
SWEEP_PAUSES = 101

OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>2</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <dragThreshold>8</dragThreshold>
    <doubleClickTime>500</doubleClickTime>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
      <!-- Stands in for the iconify button, whose place depends on the theme. -->
      <mousebind button="Right" action="Click"><action name="Iconify"/></mousebind>
    </context>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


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


# Processes that must stay up while anything is awaited: the X server and the window manager.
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


# --- Pictures -------------------------------------------------------------------------------


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise Failure(f"{width}x{height}+{x}+{y} lies outside a {self.width}x{self.height} picture")
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + width)]
                for r in range(height)]
        return Picture(width, height, b"".join(rows))

    def ink(self):
        """How much each pixel is covered by red text over the background in the top-left
        corner, from 0 to 1: red text lowers green and blue, whatever the theme's background."""
        bg = self.pixel(0, 0)
        return [max(0.0, 1 - self.rgb[i + 1] / max(bg[1], 1)) for i in range(0, len(self.rgb), 3)]

    def same_text(self, other):
        """Whether both show the same red text, pixel by pixel, over any background."""
        if (self.width, self.height) != (other.width, other.height):
            return False
        mine, theirs = self.ink(), other.ink()
        if any(abs(a - b) > 0.05 for a, b in zip(mine, theirs)):
            return False
        solid = [i for i, a in enumerate(mine) if a > 0.9]
        return bool(solid) and all(self.rgb[3 * i] > 200 for i in solid)

    def save_png(self, path):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        raw = b"".join(b"\0" + self.rgb[3 * y * self.width:3 * (y + 1) * self.width]
                       for y in range(self.height))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw)))
            out.write(chunk(b"IEND", b""))

    @staticmethod
    def read_ppm(path):
        with open(path, "rb") as f:
            data = f.read()
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        if not fields or fields.group(3) != b"255":
            raise Failure(f"{path} is not an 8-bit binary PPM")
        width, height = int(fields.group(1)), int(fields.group(2))
        return Picture(width, height, data[fields.end():fields.end() + 3 * width * height])

    @staticmethod
    def from_xwd(data):
        header = struct.unpack(">25I", data[:100])
        (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
         _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask,
         blue_mask, _bits_per_rgb, _entries, ncolours) = header[:20]
        if pixmap_format != 2 or bits_per_pixel != 32:
            raise Failure(f"unexpected xwd format {pixmap_format} at {bits_per_pixel} bits")
        start = header_size + 12 * ncolours
        order = "<" if byte_order == 0 else ">"
        shifts = [(mask & -mask).bit_length() - 1 for mask in (red_mask, green_mask, blue_mask)]
        rgb = bytearray(3 * width * height)
        for y in range(height):
            row = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
            for x, (value,) in enumerate(struct.iter_unpack(order + "I", row)):
                i = 3 * (y * width + x)
                rgb[i] = (value >> shifts[0]) & 0xFF
                rgb[i + 1] = (value >> shifts[1]) & 0xFF
                rgb[i + 2] = (value >> shifts[2]) & 0xFF
        return Picture(width, height, bytes(rgb))


# --- The X desktop --------------------------------------------------------------------------


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def __eq__(self, other):
        return (self.x, self.y, self.width, self.height) == (other.x, other.y, other.width, other.height)

    def __repr__(self):
        return f"{self.width}x{self.height}+{self.x}+{self.y}"

    def contains(self, other):
        return (other.x >= self.x and other.y >= self.y and
                other.x + other.width <= self.x + self.width and
                other.y + other.height <= self.y + self.height)

    def has_point(self, x, y):
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height


class XDesktop:
    """Xvfb and openbox, started and ended by this object."""

    def __init__(self, workdir, artifacts, name, width=1024, height=768):
        self.workdir, self.artifacts, self.name = workdir, artifacts, name
        self.processes = []
        self.xvfb, number = self.start_xvfb(width, height)
        ESSENTIAL.append(("Xvfb", self.xvfb))
        self.env = dict(os.environ, DISPLAY=f":{number}")
        for variable in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
                     "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                     "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"):
            self.env.pop(variable, None)
        runtime = os.path.join(workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        rc = os.path.join(workdir, "openbox-rc.xml")
        with open(rc, "w") as f:
            f.write(OPENBOX_RC)
        self.openbox = self.start(["openbox", "--config-file", rc],
                                  stderr=open(os.path.join(artifacts, f"{name}-openbox.err"), "w"))
        ESSENTIAL.append(("openbox", self.openbox))
        wait_for("openbox to manage the screen", lambda: self.root_windows("_NET_SUPPORTING_WM_CHECK"))
        self.desktops = 2
        wait_for("openbox's two desktops", lambda: self.root_numbers("_NET_NUMBER_OF_DESKTOPS") == [2])
        log(f"X display :{number}, {width}x{height}, openbox")

    def start_xvfb(self, width, height):
        """Starts Xvfb on a display that no other server holds, away from the low numbers that
        people and scripts use by hand: the server takes the number only if it is free, and
        says so through -displayfd."""
        chooser = random.Random()
        for _ in range(50):
            read_end, write_end = os.pipe()
            process = self.start(
                ["Xvfb", f":{chooser.randrange(200, 30000)}", "-displayfd", str(write_end),
                 "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,),
                stderr=open(os.path.join(self.artifacts, f"{self.name}-xvfb.err"), "w"))
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            if number:
                return process, number
            process.wait()
            self.processes.remove(process)
        raise Failure("Xvfb found no free display")

    def start(self, command, env=None, stderr=subprocess.DEVNULL, **kwargs):
        process = subprocess.Popen(command, env=env or getattr(self, "env", None),
                                   stdout=subprocess.DEVNULL, stderr=stderr, **kwargs)
        self.processes.append(process)
        return process

    def report(self):
        for name, process in (("Xvfb", self.xvfb), ("openbox", self.openbox)):
            if process.poll() is not None:
                log(f"      {name} ended early with status {process.returncode}")

    def close(self):
        ESSENTIAL.clear()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def x(self, *command, check=True):
        return run(*command, env=self.env, check=check)

    def prop(self, window, name):
        """The value of a window's property as xprop prints it, or None."""
        out = self.x("xprop", "-id", str(window), name, check=False)
        if "not found" in out or "no such atom" in out or "=" not in out and ":" not in out:
            return None
        return out.split("=", 1)[1].strip() if "=" in out else out.split(":", 1)[1].strip()

    def root_prop(self, name):
        out = self.x("xprop", "-root", name, check=False)
        return out.split("=", 1)[1].strip() if "=" in out else (
            out.split("#", 1)[1].strip() if "#" in out else None)

    def root_windows(self, name):
        value = self.root_prop(name)
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", value or "")]

    def root_numbers(self, name):
        value = self.root_prop(name)
        return [int(n) for n in re.findall(r"\d+", value or "")]

    def strings(self, window, name):
        value = self.prop(window, name)
        return re.findall(r'"((?:[^"\\]|\\.)*)"', value or "")

    def wm_state(self, window):
        out = self.x("xprop", "-id", str(window), "WM_STATE", check=False)
        found = re.search(r"window state: (\w+)", out)
        return found.group(1) if found else None

    def net_state(self, window):
        return set(re.findall(r"_NET_WM_STATE_\w+", self.prop(window, "_NET_WM_STATE") or ""))

    def geometry(self, window):
        out = self.x("xwininfo", "-id", str(window), check=False)
        fields = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(\S+)", out, re.M))
        if "Width" not in fields:
            return None, None
        rect = Rect(int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                    int(fields["Width"]), int(fields["Height"]))
        return rect, fields.get("Map State")

    def frame(self, window):
        rect, _ = self.geometry(window)
        left, right, top, bottom = [int(n) for n in re.findall(r"\d+", self.prop(window, "_NET_FRAME_EXTENTS") or "")] or [0, 0, 0, 0]
        return Rect(rect.x - left, rect.y - top, rect.width + left + right, rect.height + top + bottom), top

    def viewable(self, window):
        return self.geometry(window)[1] == "IsViewable"

    def stacking(self):
        return self.root_windows("_NET_CLIENT_LIST_STACKING")

    def active(self):
        windows = self.root_windows("_NET_ACTIVE_WINDOW")
        return windows[0] if windows else None

    def grab(self, window):
        data = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env,
                              capture_output=True, check=True).stdout
        return Picture.from_xwd(data)

    def wm_sync(self):
        """Returns once openbox has handled every request and input sent before: it handles them
        in order, and this one shows."""
        self.desktops = 5 - self.desktops
        self.x("wmctrl", "-n", str(self.desktops))
        wait_for("openbox to handle what was sent before",
                 lambda: self.root_numbers("_NET_NUMBER_OF_DESKTOPS") == [self.desktops])

    # Input, through the XTEST extension as a user's keyboard and mouse.
    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "30", *keys)

    def click_at(self, x, y, button=1, repeat=1):
        self.x("xdotool", "mousemove", "--sync", str(x), str(y), "click", "--repeat", str(repeat),
               "--delay", "80", str(button))


class Program:
    """The program started on a desktop, its sleeps traced."""

    def __init__(self, desktop, executable, workdir, extra_env=None):
        self.desktop = desktop
        self.trace = os.path.join(workdir, f"sleeps-{len(desktop.processes)}.log")
        self.extra_env = extra_env or {}
        self.errors = os.path.join(desktop.artifacts, f"{desktop.name}-program.err")
        env = dict(desktop.env, **self.extra_env)
        # A sanitizer build still checks every access, but LeakSanitizer cannot run under ptrace.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        self.strace = subprocess.Popen(
            ["strace", "-qq", "-e", "trace=clock_nanosleep", "-o", self.trace, executable],
            env=env, stdout=subprocess.DEVNULL, stderr=open(self.errors, "w"))
        desktop.processes.append(self.strace)
        children = f"/proc/{self.strace.pid}/task/{self.strace.pid}/children"
        program = os.path.realpath(executable)

        def child():
            """The traced program, once strace's child runs it."""
            try:
                with open(children) as f:
                    for pid in f.read().split():
                        if os.path.realpath(f"/proc/{pid}/exe") == program:
                            return int(pid)
            except OSError:
                pass
            return None
        self.pid = wait_for("the program to start", child)
        self.main = wait_for("the main window to show", self.find_main)
        log(f"main window 0x{self.main:x}, {desktop.geometry(self.main)[0]}")

    def windows(self):
        """The program's windows that the window manager manages, bottom to top."""
        return [w for w in self.desktop.stacking()
                if self.desktop.prop(w, "_NET_WM_PID") == str(self.pid)]

    def find_main(self):
        for w in self.windows():
            if "_NET_WM_WINDOW_TYPE_NORMAL" == (self.desktop.prop(w, "_NET_WM_WINDOW_TYPE") or "").split(",")[0] \
                    and self.desktop.viewable(w):
                return w
        return None

    def popups(self):
        out = self.desktop.x("xdotool", "search", "--onlyvisible", "--pid", str(self.pid), check=False)
        return [int(w) for w in out.split() if int(w) not in self.windows()]

    def pauses(self):
        with open(self.trace) as f:
            return sum(1 for line in f if "clock_nanosleep(" in line and "tv_nsec=3000000}" in line)

    def wait_active(self, window):
        wait_for(f"window 0x{window:x} to be active", lambda: self.desktop.active() == window)

    def close_and_wait(self):
        """Closes the window as a user does, with the window manager's Alt+F4; returns the exit
        status."""
        def ended():
            self.wait_active(self.main)
            self.desktop.key("alt+F4")
            try:
                return wait_for("the program to end", lambda: self.strace.poll() is not None,
                                limit=10)
            except Failure:
                # Seen once in some hundred runs: openbox let the key pass. Pressed again, as a
                # user would.
                d = self.desktop
                log(f"      Alt+F4 again: active 0x{d.active() or 0:x}, main 0x{self.main:x}, "
                    f"{d.wm_state(self.main)}, focus {d.x('xdotool', 'getwindowfocus', check=False).strip()}")
                return False
        wait_for("the program to end after Alt+F4", ended)
        return self.strace.returncode

    def open_version_box(self):
        """Opens "О программе" > "Версия" with the mouse and the keyboard; returns the box."""
        before = set(self.windows())
        rect, _ = self.desktop.geometry(self.main)
        self.desktop.click_at(rect.x + 40, rect.y + 9)
        wait_for("the menu to open", self.popups)
        self.desktop.key("Down", "Return")

        def box():
            new = [w for w in self.windows() if w not in before and self.desktop.viewable(w)]
            return new[0] if new else None
        return wait_for("the message box to show", box)


# --- Cases ----------------------------------------------------------------------------------


class Case:
    def __init__(self, args, workdir):
        self.args, self.workdir = args, workdir
        self.failures = []

    def check(self, condition, message):
        log(("ok    " if condition else "FAIL  ") + message)
        if not condition:
            self.failures.append(message)

    def save(self, picture, name):
        path = os.path.join(self.args.artifacts, name)
        picture.save_png(path)
        log(f"      grab: {path}")

    def expected_result(self, desktop, extra_env):
        """The window after Calculate as the window itself draws it off-screen, under the same
        platform theme, and where its result line lies."""
        ppm = os.path.join(self.workdir, "expected.ppm")
        env = dict(desktop.env, QT_QPA_PLATFORM="offscreen", **extra_env)
        env.pop("DISPLAY", None)
        out = run(self.args.expected, ppm, env=env)
        x, y, w, h = [int(n) for n in out.split()]
        picture = Picture.read_ppm(ppm)
        self.save(picture, f"{self.args.case}-expected.png")
        return picture.crop(x, y, w, h), (x, y, w, h)

    def wait_for_result(self, desktop, program, what):
        expected, (x, y, w, h) = self.expected_result(desktop, program.extra_env)
        last = [None]

        def shown():
            last[0] = desktop.grab(program.main)
            return last[0].crop(x, y, w, h).same_text(expected)
        try:
            wait_for(what, shown, limit=20)
            ok = True
        except Failure:
            ok = False
        self.save(last[0], f"{self.args.case}-result.png")
        return ok


def case_return(case, desktop, theme_env):
    program = Program(desktop, case.args.program, case.workdir, theme_env)
    program.wait_active(program.main)
    case.save(desktop.grab(program.main), f"{case.args.case}-start.png")
    desktop.key("Return")
    case.check(case.wait_for_result(desktop, program, "the result line"),
               "Return from the starting focus draws the result line as expected")
    status = program.close_and_wait()
    pauses = program.pauses()
    case.check(pauses == SWEEP_PAUSES, f"one press ran one sweep ({pauses} pauses of 3 ms)")
    case.check(status == 0, f"exit status {status} after Alt+F4")


def case_held_return(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    program.wait_active(program.main)
    # The gesture itself: the key held down for a second and a half, the server repeating it.
    desktop.x("xdotool", "keydown", "Return", "sleep", "1.5", "keyup", "Return")
    case.check(case.wait_for_result(desktop, program, "the result line"),
               "the held Return drew the result line")
    # Alt+F4 is handled after whatever the held key queued.
    status = program.close_and_wait()
    pauses = program.pauses()
    case.check(pauses == SWEEP_PAUSES,
               f"holding Return 1.5 s ran one sweep ({pauses} pauses of 3 ms, "
               f"{pauses / SWEEP_PAUSES:g} sweeps)")
    case.check(status == 0, f"exit status {status} after Alt+F4")


def case_message_box(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    program.wait_active(main)
    box = program.open_version_box()
    log(f"message box 0x{box:x}, {desktop.geometry(box)[0]}")
    parent = re.findall(r"0x[0-9a-f]+", desktop.prop(box, "WM_TRANSIENT_FOR") or "")
    case.check(parent == [f"0x{main:x}"],
               f"the box is transient for the main window (WM_TRANSIENT_FOR {parent or 'none'})")
    case.check(desktop.strings(box, "_NET_WM_NAME") == ["Mirtal2"], "the box's caption is \"Mirtal2\"")
    case.save(desktop.grab(box), "box.png")

    def above():
        order = desktop.stacking()
        return box in order and main in order and order.index(box) > order.index(main)

    # A click on a part of the main window that the box does not cover.
    box_frame, _ = desktop.frame(box)
    main_rect, _ = desktop.geometry(main)
    spots = [(main_rect.x + dx, main_rect.y + dy) for dx, dy in
             ((60, 470), (500, 470), (30, 60), (500, 100), (300, 30))]
    spot = next(((x, y) for x, y in spots if not box_frame.has_point(x, y)), None)
    case.check(spot is not None, "part of the main window lies beside the box")
    desktop.click_at(*spot)
    desktop.wm_sync()
    case.check(desktop.viewable(box) and above(),
               "after a click on the main window the box is still shown above it")

    # Minimised from its title bar, restored as a taskbar does it.
    frame, top = desktop.frame(main)
    desktop.click_at(main_rect.x + main_rect.width // 2, main_rect.y - top // 2, button=3)
    wait_for("the main window to minimise", lambda: desktop.wm_state(main) == "Iconic", limit=20)
    desktop.wm_sync()
    case.check(not desktop.viewable(box), "the box is hidden with the minimised main window")
    desktop.x("xdotool", "windowactivate", str(main))
    wait_for("the main window to come back", lambda: desktop.viewable(main), limit=20)
    desktop.wm_sync()
    shown = False
    try:
        shown = wait_for("the box to come back above the main window",
                         lambda: desktop.viewable(box) and above(), limit=10)
    except Failure:
        pass
    case.check(bool(shown), "restoring the main window brings the box back above it")

    # The box closes with Return; then the program closes as usual.
    if desktop.viewable(box):
        desktop.x("xdotool", "windowactivate", str(box))
        program.wait_active(box)
        desktop.key("Return")
        wait_for("the box to close", lambda: box not in program.windows())
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")


def case_maximise(case, desktop, how):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    program.wait_active(main)
    before, _ = desktop.geometry(main)
    if how == "titlebar":
        _, top = desktop.frame(main)
        desktop.click_at(before.x + before.width // 2, before.y - top // 2, repeat=2)
        what = "a double click on the title bar"
    else:
        desktop.x("wmctrl", "-i", "-r", str(main), "-b",
                  "add,maximized_vert,maximized_horz" if how == "maximise" else "add,fullscreen")
        what = f"a {how} request (_NET_WM_STATE)"
    desktop.wm_sync()
    state = set()

    def unchanged():
        state.clear()
        state.update(desktop.net_state(main) & {"_NET_WM_STATE_MAXIMIZED_VERT",
                                                "_NET_WM_STATE_MAXIMIZED_HORZ",
                                                "_NET_WM_STATE_FULLSCREEN"})
        return desktop.geometry(main)[0] == before and not state
    try:
        wait_for("the window to keep its size and place", unchanged, limit=10)
    except Failure:
        pass
    after, _ = desktop.geometry(main)
    case.save(desktop.grab(main), f"{case.args.case}.png")
    case.check(after == before and not state,
               f"{what} leaves the window at {before} (now {after}, state {sorted(state) or 'normal'})")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")


def case_small_screen(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    program.wait_active(main)
    desktop.wm_sync()
    area = Rect(*desktop.root_numbers("_NET_WORKAREA")[:4])
    frame, _ = desktop.frame(main)
    client, _ = desktop.geometry(main)
    case.save(desktop.grab(main), f"{case.args.case}.png")
    across = Rect(area.x, frame.y, area.width, frame.height)
    case.check(across.contains(frame),
               f"the window, frame {frame} (client {client}), lies across the screen's available "
               f"area {area}, close button included")
    if frame.height <= area.height:
        case.check(area.contains(frame), "and from top to bottom within it")
    else:
        # Taller than the screen: the title bar and the menu stay on it, the least cut off below.
        case.check(frame.y == area.y,
                   f"and, {frame.height} pixels high on {area.height}, has its title bar at the top")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")


def entry_window_class(path):
    with open(path, encoding="utf-8") as f:
        found = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M)
    return found.group(1) if found else None


def case_renamed_copy(case, desktop):
    copy = os.path.join(case.workdir, "calc")
    shutil.copy2(case.args.program, copy)
    program = Program(desktop, copy, case.workdir)
    main = program.main
    program.wait_active(main)
    title = desktop.strings(main, "_NET_WM_NAME")
    case.check(title == ["Mirtal2"], f"the window's caption is \"Mirtal2\" for an executable named calc ({title})")
    wm_class = desktop.strings(main, "WM_CLASS")
    wanted = entry_window_class(case.args.entry)
    case.check(len(wm_class) == 2 and wm_class[1] == wanted,
               f"its WM_CLASS {wm_class} still names the desktop entry's StartupWMClass {wanted}")
    box = program.open_version_box()
    box_title = desktop.strings(box, "_NET_WM_NAME")
    case.check(box_title == ["calc"],
               f"the message box keeps the application title \"calc\" ({box_title})")
    program.wait_active(box)
    desktop.key("Return")
    wait_for("the box to close", lambda: box not in program.windows())
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")


def case_window_class(case, desktop):
    program = Program(desktop, case.args.program, case.workdir)
    main = program.main
    wm_class = desktop.strings(main, "WM_CLASS")
    wanted = entry_window_class(case.args.entry)
    entry = os.path.basename(case.args.entry)
    case.check(wanted is not None, f"the desktop entry {entry} names a StartupWMClass ({wanted})")
    case.check(len(wm_class) == 2 and wm_class[1] == wanted,
               f"the window's WM_CLASS {wm_class} matches the entry's StartupWMClass")
    status = program.close_and_wait()
    case.check(status == 0, f"exit status {status} after Alt+F4")


X_CASES = {
    "return-generic": lambda c, d: case_return(c, d, {}),
    "return-gnome": lambda c, d: case_return(c, d, {"XDG_CURRENT_DESKTOP": "GNOME"}),
    "return-kde": lambda c, d: case_return(c, d, {"XDG_CURRENT_DESKTOP": "KDE",
                                                  "KDE_SESSION_VERSION": "5",
                                                  "KDE_FULL_SESSION": "true"}),
    "held-return": case_held_return,
    "message-box": case_message_box,
    "maximise-titlebar": lambda c, d: case_maximise(c, d, "titlebar"),
    "maximise-request": lambda c, d: case_maximise(c, d, "maximise"),
    "fullscreen-request": lambda c, d: case_maximise(c, d, "fullscreen"),
    "small-screen": case_small_screen,
    "renamed-copy": case_renamed_copy,
    "window-class": case_window_class,
}
SCREENS = {"small-screen": (640, 480)}


def run_x_case(case):
    need(("Xvfb", "xvfb"), ("openbox", "openbox"), ("xdotool", "xdotool"), ("xprop", "x11-utils"),
         ("xwininfo", "x11-utils"), ("xwd", "x11-apps"), ("wmctrl", "wmctrl"), ("strace", "strace"))
    desktop = XDesktop(case.workdir, case.args.artifacts, case.args.case,
                       *SCREENS.get(case.args.case, (1024, 768)))
    try:
        X_CASES[case.args.case](case, desktop)
    except Failure:
        desktop.report()
        raise
    finally:
        desktop.close()


# --- Wayland ---------------------------------------------------------------------------------


QT_PLATFORMS = ["/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms", "/usr/lib/qt6/plugins/platforms"]


class WaylandClientLog:
    """What the program asked of the compositor, from its own protocol log (WAYLAND_DEBUG)."""

    def __init__(self, path):
        self.path = path

    def requests(self, name):
        with open(self.path, errors="replace") as f:
            return re.findall(r"-> xdg_toplevel@\d+\." + name + r"\((.*)\)", f.read())

    def sizes(self, name):
        return [tuple(int(n) for n in args.split(",")) for args in self.requests(name)]

    def acknowledged(self):
        with open(self.path, errors="replace") as f:
            return "-> xdg_surface@" in f.read() and self.requests("set_app_id")


def wayland_client_setting(case):
    """The desktop entry's id and an environment without any other display, desktop or scale."""
    if not any(os.path.exists(os.path.join(d, "libqwayland-generic.so")) for d in QT_PLATFORMS):
        raise Skip("Qt's Wayland platform plugin is missing (Debian package qt6-wayland)")
    app_id = os.path.basename(case.args.entry).removesuffix(".desktop")
    env = dict(os.environ)
    for variable in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                     "QT_SCALE_FACTOR", "SWAYSOCK"):
        env.pop(variable, None)
    return app_id, env


def stop(processes):
    ESSENTIAL.clear()
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            process.wait()


def run_wayland_case(case):
    need(("weston", "weston"))
    app_id, env = wayland_client_setting(case)
    socket = f"mirtal2-{os.getpid()}"
    runtime = os.path.join(case.workdir, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = runtime

    processes = []
    try:
        weston_log = os.path.join(case.args.artifacts, f"{case.args.case}-weston.log")
        if os.path.exists(weston_log):
            os.remove(weston_log)  # weston adds to its log
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--width=1024", "--height=768",
             f"--socket={socket}", "--no-config", "--idle-time=0", f"--log={weston_log}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(weston)
        ESSENTIAL.append(("weston", weston))
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
        log(f"weston, headless, socket {socket}")

        protocol = os.path.join(case.args.artifacts, f"{case.args.case}-protocol.log")
        client_env = dict(env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1")
        program = subprocess.Popen([case.args.program], env=client_env,
                                   stdout=subprocess.DEVNULL, stderr=open(protocol, "w"))
        processes.append(program)
        requests = WaylandClientLog(protocol)
        wait_for("the window to be configured and acknowledged", requests.acknowledged)

        ids = requests.requests("set_app_id")
        case.check(ids == [f'"{app_id}"'],
                   f"the program is a Wayland client whose app id is the desktop entry's {app_id} ({ids})")
        smallest, largest = requests.sizes("set_min_size"), requests.sizes("set_max_size")
        case.check(bool(smallest) and smallest[-1] == largest[-1] and smallest[-1] > (0, 0),
                   f"it declares its least and greatest size the same ({smallest} and {largest})")
    finally:
        # weston has no way to ask a window to close and no input here: the program is stopped.
        # The close itself is the case wayland-close, on sway.
        stop(processes)


def run_wayland_close_case(case):
    """The program as a client of a headless sway, closed by the compositor as a user closes a
    window there: sway sends the toplevel its close request and the program must end with 0."""
    need(("sway", "sway"), ("swaymsg", "sway"))
    app_id, env = wayland_client_setting(case)
    # sway refuses to run as root; there it runs as nobody, in a runtime directory of its own.
    as_user = []
    runtime = tempfile.mkdtemp(prefix="mirtal2-sway-")
    if os.geteuid() == 0:
        need(("setpriv", "util-linux"))
        as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
    config = os.path.join(runtime, "config")
    with open(config, "w") as f:
        f.write("output HEADLESS-1 resolution 1024x768\n")
    if as_user:
        os.chown(runtime, 65534, 65534)
        os.chown(config, 65534, 65534)
    env.update(XDG_RUNTIME_DIR=runtime, HOME=runtime, WLR_BACKENDS="headless",
               WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")

    processes = []
    try:
        sway_log = os.path.join(case.args.artifacts, f"{case.args.case}-sway.log")
        sway = subprocess.Popen([*as_user, "sway", "-c", config], env=env,
                                stdout=subprocess.DEVNULL, stderr=open(sway_log, "w"))
        processes.append(sway)
        ESSENTIAL.append(("sway", sway))

        def sockets():
            names = os.listdir(runtime)
            display = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (display[0], os.path.join(runtime, ipc[0])) if display and ipc else None

        display, ipc = wait_for("sway's sockets", sockets)
        log(f"sway, headless, display {display}")

        def tree():
            return json.loads(run("swaymsg", "-s", ipc, "-r", "-t", "get_tree"))

        def windows(node):
            if node.get("app_id") is not None or node.get("window") is not None:
                yield node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from windows(child)

        client_env = dict(env, WAYLAND_DISPLAY=display, QT_QPA_PLATFORM="wayland")
        # Built with the sanitizers, the program is checked for leaks at exit, but for those that
        # Qt's Wayland plugin leaves in libwayland-client.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wayland-leaks.supp")
        client_env["LSAN_OPTIONS"] = ":".join(
            filter(None, [env.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
        program_log = os.path.join(case.args.artifacts, f"{case.args.case}-program.err")
        program = subprocess.Popen([case.args.program], env=client_env,
                                   stdout=subprocess.DEVNULL, stderr=open(program_log, "w"))
        processes.append(program)
        shown = wait_for("the window in sway's tree",
                         lambda: [w for w in windows(tree()) if w.get("name") == "Mirtal2"])
        ids = [w.get("app_id") for w in shown]
        case.check(ids == [app_id], f"sway knows the window by the desktop entry's id {app_id} ({ids})")

        run("swaymsg", "-s", ipc, f'[app_id="{app_id}"] kill')
        wait_for("the program to end once sway asked its window to close",
                 lambda: program.poll() is not None)
        case.check(program.returncode == 0,
                   f"exit status {program.returncode} after sway closed the window")
        if program.returncode != 0:
            with open(program_log, errors="replace") as f:
                log("the program said:\n" + f.read()[-3000:])
    finally:
        stop(processes)
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(X_CASES) + ["wayland", "wayland-close"])
    parser.add_argument("--program", required=True)
    parser.add_argument("--expected", required=True)
    parser.add_argument("--entry", required=True)
    parser.add_argument("--artifacts", default=None)
    args = parser.parse_args()

    if not os.environ.get("MIRTAL2_DESKTOP_INNER"):
        # Everything runs in a D-Bus session of its own, as on a desktop.
        if shutil.which("dbus-run-session") is None:
            print("SKIP: dbus-run-session is missing (Debian package dbus-daemon)")
            return SKIP
        env = dict(os.environ, MIRTAL2_DESKTOP_INNER="1")
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode

    with tempfile.TemporaryDirectory(prefix=f"mirtal2-{args.case}-") as workdir:
        if args.artifacts is None:
            args.artifacts = workdir
        os.makedirs(args.artifacts, exist_ok=True)
        case = Case(args, workdir)
        try:
            if args.case == "wayland-close":
                run_wayland_close_case(case)
            elif args.case == "wayland":
                run_wayland_case(case)
            else:
                run_x_case(case)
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
