# SPDX-License-Identifier: MIT
"""Wayland compositors that draw in a window of an Xvfb: weston with its X11 backend and mutter
nested. X input (xdotool) on the Xvfb reaches the windows they show, and grabs of the Xvfb's
screen show what they draw. The program runs as their Wayland client with its protocol log
(WAYLAND_DEBUG); its windows are found on the screen by what they draw."""

import glob
import json
import os
import re
import shutil
import subprocess

from harness.core import ESSENTIAL, Failure, leak_checked, log, need, run, wait_for
from harness.pictures import Picture
from harness.wayland import protocol_text, stop, wayland_client_setting
from harness.x11 import Rect, XDesktop


# Prints every window KWin manages, one JSON line each after the token, then the token and
# "end". KWin 6 lists them with windowList, KWin 5 with clientList.
KWIN_SCRIPT = """
var list = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < list.length; ++i) {
    var w = list[i], g = w.frameGeometry;
    print("TOKEN " + JSON.stringify({id: String(w.internalId), caption: w.caption, pid: w.pid,
          frame: [g.x, g.y, g.width, g.height], maximizable: w.maximizable, active: w.active,
          modal: w.modal, transient: w.transient,
          parent: w.transientFor ? String(w.transientFor.internalId) : null}));
}
print("TOKEN end");
"""

KWIN_CLOSE = """
var list = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < list.length; ++i)
    if (list[i].caption == CAPTION)
        list[i].closeWindow();
"""


def kwin_without_capabilities(workdir):
    """A copy of kwin_wayland without the file capability (cap_sys_resource) that Debian's has:
    with it, the kernel refuses to run it as root in a container ("Operation not permitted")."""
    copy = os.path.join(workdir, "kwin_wayland")
    shutil.copyfile(shutil.which("kwin_wayland"), copy)
    os.chmod(copy, 0o755)
    return copy


class XView(XDesktop):
    """An X server that this harness did not start, such as a compositor's Xwayland: what its
    clients' windows say of themselves and where they are."""

    def __init__(self, env):  # the server is not this object's to start
        self.env, self.processes, self.wm_name = env, [], None

# The frame Qt draws around a window on a compositor that does not: margins and the three
# buttons at the right of its title bar (Qt's bradient decoration).
MARGINS = (3, 30, 3, 3)  # left, top, right, bottom
BUTTON, SPACING, RIGHT_MARGIN = 18, 5, 8
# Rows of the X screen below the compositor's window.
BELOW = 16


class Toplevel:
    """What the log says of one xdg_toplevel: the requests the program sent and the configure
    events it received, in order."""

    def __init__(self, log_text, toplevel, xdg_surface):
        self.id, self.xdg_surface = toplevel, xdg_surface
        # The wl_surface it is the role of.
        found = re.search(rf"get_xdg_surface\(new id xdg_surface@{xdg_surface}, wl_surface@(\d+)\)",
                          log_text)
        self.surface = found.group(1) if found else None
        self.events = []
        pattern = re.compile(r"(-> )?(xdg_toplevel|xdg_surface)@(\d+)\.(\w+)\((.*)\)")
        for line in log_text.splitlines():
            found = pattern.search(line)
            if not found:
                continue
            sent, kind, number, name, arguments = found.groups()
            if (kind, number) not in (("xdg_toplevel", toplevel), ("xdg_surface", xdg_surface)):
                continue
            self.events.append(("->" if sent else "<-", name, arguments))

    def sent(self, name):
        return [a for d, n, a in self.events if d == "->" and n == name]

    def sizes(self, name):
        return [tuple(int(n) for n in a.split(",")) for a in self.sent(name)]

    def after(self, name):
        """The events after the last request of that name, or None if none was sent."""
        for i in range(len(self.events) - 1, -1, -1):
            if self.events[i][:2] == ("->", name):
                return self.events[i + 1:]
        return None


class NestedCompositor:
    """weston, mutter or KWin in an Xvfb of its own, started and ended by this object. With
    xwayland, the compositor also runs its Xwayland, and the program is started as in a Wayland
    session that has one (XDG_SESSION_TYPE, WAYLAND_DISPLAY and DISPLAY set), choosing its
    platform itself; without, it is a Wayland client (QT_QPA_PLATFORM=wayland)."""

    def __init__(self, case, compositor, width=1200, height=980, xwayland=False):
        self.case, self.name, self.height, self.width = case, compositor, height, width
        need(*{"weston": [("weston", "weston")], "mutter": [("mutter", "mutter")],
               "kwin": [("kwin_wayland", "kwin-wayland"), ("dbus-send", "dbus")]}[compositor],
             ("xdotool", "xdotool"), ("xwd", "x11-apps"))
        if xwayland:
            need(("Xwayland", "xwayland"), ("xprop", "x11-utils"), ("xwininfo", "x11-utils"))
        self.app_id, client_env = wayland_client_setting(case)
        # The screen reaches below the compositor's window, so that the pointer can leave it.
        self.x = XDesktop(case.workdir, case.args.artifacts, case.name, width, height + BELOW,
                          wm=None)
        self.processes = []
        socket = f"mirtal2-{os.getpid()}"
        runtime = self.x.env["XDG_RUNTIME_DIR"]
        self.compositor_log = os.path.join(case.args.artifacts, f"{case.name}-{compositor}.log")
        compositor_log = open(self.compositor_log, "w")
        env = dict(self.x.env)
        if compositor == "weston":
            command = ["weston", "--backend=x11-backend.so", f"--width={width}",
                       f"--height={height}", f"--socket={socket}", "--no-config", "--idle-time=0"]
            if xwayland:
                command.append("--xwayland")
        elif compositor == "mutter":
            command = ["mutter", "--nested", "--wayland", f"--wayland-display={socket}"]
            if not xwayland:
                command.append("--no-x11")
            # mutter's window on the Xvfb is as large as its one monitor.
            env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = f"{width}x{height}"
        else:
            command = [kwin_without_capabilities(case.workdir), f"--x11-display={self.x.env['DISPLAY']}",
                       f"--width={width}", f"--height={height}", f"--socket={socket}"]
            # What its scripts print, which tells where its windows are.
            env["QT_LOGGING_RULES"] = "kwin_scripting=true;js=true"
        process = subprocess.Popen(command, env=env, stdout=compositor_log,
                                   stderr=subprocess.STDOUT)
        self.processes.append(process)
        ESSENTIAL.append((compositor, process))
        try:
            wait_for(f"{compositor}'s socket", lambda: os.path.exists(os.path.join(runtime, socket)))
            # Its window on the Xvfb, which the input goes to.
            wait_for(f"{compositor}'s window", lambda: self.x.root_children())
            if xwayland and compositor == "kwin":
                # KWin frames Wayland windows itself; any X server set will do to show that the
                # program stays on Wayland there, the Xvfb's as well as KWin's Xwayland.
                display = self.x.env["DISPLAY"]
            elif xwayland:
                display = wait_for(f"{compositor}'s Xwayland", self.xwayland_display)
        except BaseException:
            self.close()
            raise
        log(f"{compositor}, nested on the Xvfb, socket {socket}")
        client_env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket)
        if xwayland:
            client_env.update(XDG_SESSION_TYPE="wayland", DISPLAY=display)
            client_env.pop("QT_QPA_PLATFORM", None)
            auth = sorted(glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth*")))
            if auth:
                client_env["XAUTHORITY"] = auth[0]
            # The program's X server, as the desktop's X11 clients see it.
            self.xwayland = XView(dict(client_env))
            log(f"      its Xwayland: DISPLAY={display}")
        else:
            client_env["QT_QPA_PLATFORM"] = "wayland"
            self.xwayland = None
        self.env = client_env
        self.protocol = None

    def kwin_script(self, text):
        """Has KWin run a script of its own (JavaScript), through its D-Bus interface."""
        name = f"mirtal2-{os.urandom(4).hex()}"
        script = os.path.join(self.case.workdir, f"{name}.js")
        with open(script, "w") as f:
            f.write(text)
        loaded = run("dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
                     "org.kde.kwin.Scripting.loadScript", f"string:{script}", f"string:{name}",
                     env=self.env)
        number = re.search(r"int32 (\d+)", loaded).group(1)
        # The script's object: /Scripting/ScriptN under KWin 6, /N under KWin 5.
        for path in (f"/Scripting/Script{number}", f"/{number}"):
            ran = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                                  path, "org.kde.kwin.Script.run"], env=self.env,
                                 capture_output=True)
            if ran.returncode == 0:
                return
        raise Failure(f"KWin did not run its script {number}")

    def kwin_windows(self):
        """KWin's own word on its windows, from a script it runs: caption, pid, frame [x, y,
        width, height], whether it can be maximised, whether it is active."""
        token = f"mirtal2-{os.urandom(4).hex()}"
        self.kwin_script(KWIN_SCRIPT.replace("TOKEN", token))

        def printed():
            with open(self.compositor_log, errors="replace") as f:
                found = re.findall(rf"{token} (.*)", f.read())
            return found if found and found[-1] == "end" else None
        lines = wait_for("KWin's script to tell its windows", printed)
        return [json.loads(line) for line in lines[:-1]]

    def kwin_close(self, caption):
        """Asks KWin to close the windows with that caption, as its title bar's close button
        does."""
        self.kwin_script(KWIN_CLOSE.replace("CAPTION", json.dumps(caption)))

    def xwayland_display(self):
        with open(self.compositor_log, errors="replace") as f:
            text = f.read()
        found = re.search(r"(?:Using public X11 display|xserver listening on display|"
                          r"Xwayland.*?display) (:\d+)", text)
        return found.group(1) if found else None

    def start_program(self):
        """Starts the program with its protocol log; returns the process."""
        self.protocol = os.path.join(self.case.args.artifacts, f"{self.case.name}-protocol.log")
        # Built with the sanitizers, the program is checked for leaks at exit, but for those that
        # the display's own libraries leave.
        env = dict(self.env, WAYLAND_DEBUG="1")
        env = leak_checked(env)
        program = subprocess.Popen([self.case.args.program], env=env,
                                   stdout=subprocess.DEVNULL, stderr=open(self.protocol, "w"))
        self.processes.append(program)
        self.program = program
        return program

    def log_text(self):
        return protocol_text(self.protocol)

    def toplevels(self):
        """The program's toplevels in the order it made them. Each is read from the part of the
        log where its xdg_surface lived, from its making to its destruction, as Wayland gives a
        freed object's number to the next new one (a menu's xdg_surface, then a box's)."""
        text = self.log_text()
        toplevels = []
        for made in re.finditer(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)",
                                text):
            surface, toplevel = made.groups()
            start = max(0, text.rfind(f"get_xdg_surface(new id xdg_surface@{surface},", 0,
                                      made.start()))
            start = text.rfind("\n", 0, start) + 1
            end = text.find(f"-> xdg_surface@{surface}.destroy()", made.end())
            if end < 0 or text.find("\n", end) < 0:
                end = len(text)
            else:
                end = text.find("\n", end)
            toplevels.append(Toplevel(text[start:end], toplevel, surface))
        return toplevels

    def popups(self):
        """The popups (menus) the program has shown, each once the compositor configured it and
        the program acknowledged that."""
        text = self.log_text()
        shown = []
        for surface in re.findall(r"-> xdg_surface@(\d+)\.get_popup\(", text):
            if re.search(rf"-> xdg_surface@{surface}\.ack_configure\(", text):
                shown.append(surface)
        return shown

    def screen(self):
        data = subprocess.run(["xwd", "-silent", "-root"], env=self.x.env, capture_output=True,
                              check=True).stdout
        return Picture.from_xwd(data)

    def alive(self):
        if self.program.poll() is not None:
            said = [line for line in self.log_text().splitlines() if not line.startswith("[")]
            raise Failure(f"the program ended with status {self.program.returncode}, saying: "
                          + " / ".join(said[-3:]))
        return True

    def click(self, x, y, toplevel):
        """A click there, on the toplevel's surface; then the pointer goes to the screen's
        corner, off every window, as the compositor draws it into the grabs. The button is
        pressed once the compositor has told the program that the pointer is over that surface
        and where: a compositor just started may not take input yet."""
        seen = len(self.log_text())
        self.x.x("xdotool", "mousemove", "--sync", str(x), str(y))

        def over():
            self.alive()
            text = self.log_text()
            entered = re.findall(r"wl_pointer@\d+\.enter\(\d+, wl_surface@(\d+),", text)
            return (entered and entered[-1] == toplevel.surface and
                    re.search(r"wl_pointer@\d+\.(enter|motion)\(", text[seen:]))
        wait_for(f"the pointer to be over the window at {x}, {y}", over)
        self.x.x("xdotool", "click", "1")
        self.park_pointer()

    def focused(self, toplevel, since=0):
        """Whether the compositor's last keyboard focus, told after the log's first since
        characters, went to the toplevel's surface."""
        entered = re.findall(r"wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+),",
                             self.log_text()[since:])
        return bool(entered) and entered[-1] == toplevel.surface

    def park_pointer(self):
        """The pointer to the corner of the compositor's screen, off every window, by way of the
        X screen below it. weston moves its pointer by how far the X pointer moved since the last
        event it took, and what it took while starting can leave it off by a stretch (its pointer
        stayed on its panel at the top as the X pointer went to the bottom corner, or lay over
        the window with the X pointer 132 pixels lower); it takes the place itself only as the
        pointer enters its window, as it does here every time."""
        self.x.x("xdotool", "mousemove", "--sync", "2", str(self.height + BELOW // 2))
        self.x.x("xdotool", "mousemove", "--sync", "2", str(self.height - 3))

    def close(self):
        stop(self.processes)
        self.x.close()


def find(screen, picture, rows):
    """Where picture's top-left corner lies on the screen, found by the given rows of it, each
    matched whole; None if they are not all there."""
    first = picture.rgb[3 * rows[0] * picture.width:3 * (rows[0] + 1) * picture.width]
    for y in range(rows[0], screen.height - picture.height + rows[0] + 1):
        line = screen.rgb[3 * y * screen.width:3 * (y + 1) * screen.width]
        start = line.find(first)
        while start >= 0:
            if start % 3 == 0:
                x, top = start // 3, y - rows[0]
                if all(screen.crop(x, top + r, picture.width, 1).rgb ==
                       picture.rgb[3 * r * picture.width:3 * (r + 1) * picture.width]
                       for r in rows[1:]):
                    return x, top
            start = line.find(first, start + 1)
    return None


def frame_of(client):
    """The frame Qt draws around a window whose client area (menu bar included) is client."""
    left, top, right, bottom = MARGINS
    return Rect(client.x - left, client.y - top, client.width + left + right,
                client.height + top + bottom)


def buttons(frame):
    """The strip of the minimise, maximise and close buttons in a frame's title bar."""
    width = 3 * BUTTON + 2 * SPACING
    return Rect(frame.x + frame.width - RIGHT_MARGIN - width,
                frame.y + (MARGINS[1] - BUTTON) // 2, width, BUTTON)


# The columns of the strip that show the minimise and the close button: the pointer, which the
# compositor draws into the grabs, is left on the maximise button after a click on it.
UNCOVERED = [(0, BUTTON), (2 * (BUTTON + SPACING), 3 * BUTTON + 2 * SPACING)]


def strip_at(screen, x, y, strip):
    """Whether the minimise and close buttons of strip (a picture of the buttons) are drawn with
    the strip's top-left corner at x, y."""
    if x < 0 or y < 0 or x + strip.width > screen.width or y + strip.height > screen.height:
        return False
    return all(screen.crop(x + start, y + row, end - start, 1).rgb ==
               strip.crop(start, row, end - start, 1).rgb
               for start, end in UNCOVERED for row in range(strip.height))


def find_strip(screen, strip):
    """Every place where strip's minimise and close buttons are drawn."""
    row = strip.height - 5  # crosses the minimise button's bar
    needle = strip.crop(0, row, BUTTON, 1).rgb
    places = []
    for y in range(row, screen.height - strip.height + row + 1):
        line = screen.rgb[3 * y * screen.width:3 * (y + 1) * screen.width]
        start = line.find(needle)
        while start >= 0:
            if start % 3 == 0 and strip_at(screen, start // 3, y - row, strip):
                places.append((start // 3, y - row))
            start = line.find(needle, start + 1)
    return places


def maximise_button(frame):
    strip = buttons(frame)
    return strip.x + BUTTON + SPACING + BUTTON // 2, strip.y + BUTTON // 2


def close_button(frame):
    strip = buttons(frame)
    return strip.x + strip.width - BUTTON // 2, strip.y + BUTTON // 2
