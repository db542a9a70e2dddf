# SPDX-License-Identifier: MIT
"""The X desktop: a fresh Xvfb with openbox, the program started on it with its sleeps traced,
and what a user or a dock sees of it: window properties (xprop), geometry (xwininfo) and grabs
(xwd). Input goes through the XTEST extension (xdotool) and window-manager requests (wmctrl)."""

import os
import random
import re
import subprocess
import time

from harness.core import ESSENTIAL, Failure, log, need, run, wait_for
from harness.pictures import Picture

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


# KWin as a plain X11 window manager: its own settings only, no compositing.
KWIN_RC = """[Compositing]
Enabled=false
"""


# The other X11 window managers, each as it starts on a display of its own with its own defaults:
# (command, Debian package).
OTHER_WMS = {
    "xfwm4": (["xfwm4", "--compositor=off"], "xfwm4"),
    "fluxbox": (["fluxbox"], "fluxbox"),
    "icewm": (["icewm"], "icewm"),
    "mutter": (["mutter", "--x11", "--replace"], "mutter"),
}


class XDesktop:
    """Xvfb and a window manager (openbox, KWin, one of OTHER_WMS, or none), started and ended by
    this object. Only under openbox and KWin can the harness count on wm_sync (the number of
    desktops set through wmctrl)."""

    def __init__(self, workdir, artifacts, name, width=1024, height=768, wm="openbox"):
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
        self.wm_name, self.wm = wm, None
        self.desktops = None  # set once wm_sync can be counted on
        if wm is None:
            log(f"X display :{number}, {width}x{height}, no window manager")
            return
        stderr = open(os.path.join(artifacts, f"{name}-{wm}.err"), "w")
        if wm == "openbox":
            rc = os.path.join(workdir, "openbox-rc.xml")
            with open(rc, "w") as f:
                f.write(OPENBOX_RC)
            self.wm = self.start(["openbox", "--config-file", rc], stderr=stderr)
        elif wm in OTHER_WMS:
            home = os.path.join(workdir, "home")
            os.makedirs(home, exist_ok=True)
            self.wm = self.start(OTHER_WMS[wm][0], stderr=stderr,
                                 env=dict(self.env, HOME=home, XDG_CONFIG_HOME=home))
            ESSENTIAL.append((wm, self.wm))
            wait_for(f"{wm} to manage the screen",
                     lambda: self.root_windows("_NET_SUPPORTING_WM_CHECK"))
            log(f"X display :{number}, {width}x{height}, {wm}")
            return
        else:
            config = os.path.join(workdir, "kwin-config")
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, "kwinrc"), "w") as f:
                f.write(KWIN_RC)
            self.wm = self.start(["kwin_x11"], stderr=stderr,
                                 env=dict(self.env, XDG_CONFIG_HOME=config, KWIN_COMPOSE="N"))
        ESSENTIAL.append((wm, self.wm))
        wait_for(f"{wm} to manage the screen", lambda: self.root_windows("_NET_SUPPORTING_WM_CHECK"))
        self.desktops = 2
        self.x("wmctrl", "-n", "2")
        wait_for(f"{wm}'s two desktops", lambda: self.root_numbers("_NET_NUMBER_OF_DESKTOPS") == [2])
        log(f"X display :{number}, {width}x{height}, {wm}")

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

    def start(self, command, env=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
              **kwargs):
        process = subprocess.Popen(command, env=env or getattr(self, "env", None),
                                   stdout=stdout, stderr=stderr, **kwargs)
        self.processes.append(process)
        return process

    def report(self):
        for name, process in (("Xvfb", self.xvfb), (self.wm_name, self.wm)):
            if process is not None and process.poll() is not None:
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

    def root_children(self):
        out = self.x("xwininfo", "-root", "-children", check=False)
        return re.findall(r"^\s+(0x[0-9a-f]+) ", out, re.M)

    def stacking(self):
        # xfwm4 publishes only the list in the order the windows were mapped.
        return self.root_windows("_NET_CLIENT_LIST_STACKING") or self.root_windows("_NET_CLIENT_LIST")

    def active(self):
        windows = self.root_windows("_NET_ACTIVE_WINDOW")
        return windows[0] if windows else None

    def grab(self, window):
        data = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env,
                              capture_output=True, check=True).stdout
        return Picture.from_xwd(data)

    def wm_sync(self):
        """Returns once the window manager has handled every request and input sent before: it
        handles them in order, and this one shows."""
        self.desktops = 5 - self.desktops
        self.x("wmctrl", "-n", str(self.desktops))
        wait_for(f"{self.wm_name} to handle what was sent before",
                 lambda: self.root_numbers("_NET_NUMBER_OF_DESKTOPS") == [self.desktops])

    def settled(self, window, quiet=1.0):
        """The window's frame and client area once they have stopped moving: unchanged for
        `quiet` seconds, the window manager (where wm_sync works) having handled everything sent
        before. The program may still be answering what the window manager did, and the manager
        that answer."""
        last = {}

        def still():
            if self.desktops is not None:
                self.wm_sync()
            now = (self.frame(window)[0], self.geometry(window)[0])
            if last.get("rects") != now:
                last.update(rects=now, since=time.monotonic())
                return None
            return now if time.monotonic() - last["since"] >= quiet else None
        return wait_for(f"window 0x{window:x} to stop moving", still)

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
        status. KWin takes its keys through KDE's global shortcut service, which does not run
        here, and the other managers keep keys of their own: under them the window is closed as
        a taskbar closes it."""
        if self.desktop.wm_name != "openbox":
            self.desktop.x("wmctrl", "-i", "-c", str(self.main))
            wait_for("the program to end after the close request", lambda: self.strace.poll() is not None)
            return self.strace.returncode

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


def client_area(window, size):
    """The part of a grab of the main window below its menu bar, whose height follows the theme:
    the client area, of the designed size, fills the window from there down."""
    width, height = size
    if window.width != width or window.height <= height:
        raise Failure(f"a {window.width}x{window.height} window has no {width}x{height} client area "
                      "below a menu bar")
    return window.crop(0, window.height - height, width, height)


def expected_result(case, desktop, extra_env):
    """The client area after Calculate as the window itself draws it off-screen, and where its
    result line lies in it."""
    ppm = os.path.join(case.workdir, "expected.ppm")
    env = dict(desktop.env, QT_QPA_PLATFORM="offscreen", **extra_env)
    env.pop("DISPLAY", None)
    out = run(case.args.expected, ppm, env=env)
    x, y, w, h = [int(n) for n in out.split()]
    picture = Picture.read_ppm(ppm)
    case.save(picture, f"{case.name}-expected.png")
    return picture.crop(x, y, w, h), (x, y, w, h), (picture.width, picture.height)


def wait_for_result(case, desktop, program, what):
    """Whether the window comes to show the result line as expected_result draws it, where it
    draws it in the client area."""
    expected, (x, y, w, h), client = expected_result(case, desktop, program.extra_env)
    last = [None]

    def shown():
        last[0] = desktop.grab(program.main)
        return client_area(last[0], client).crop(x, y, w, h).same_text(expected)
    try:
        wait_for(what, shown, limit=20)
        ok = True
    except Failure:
        ok = False
    case.save(last[0], f"{case.name}-result.png")
    return ok


def run_x11_case(case, registered):
    wm = registered.options["wm"]
    managers = {"openbox": ("openbox", "openbox"), "kwin": ("kwin_x11", "kwin-x11"),
                **{name: (command[0], package) for name, (command, package) in OTHER_WMS.items()}}
    need(("Xvfb", "xvfb"), managers[wm],
         ("xdotool", "xdotool"), ("xprop", "x11-utils"), ("xwininfo", "x11-utils"),
         ("xev", "x11-utils"), ("xwd", "x11-apps"), ("wmctrl", "wmctrl"), ("strace", "strace"))
    desktop = XDesktop(case.workdir, case.args.artifacts, case.name, *registered.options["screen"],
                       wm=wm)
    try:
        registered.function(case, desktop, **registered.params)
    except Failure:
        desktop.report()
        raise
    finally:
        desktop.close()
