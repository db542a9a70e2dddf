# SPDX-License-Identifier: MIT
"""The frame, the boxes and the keyboard on Wayland desktops, started as a Wayland session starts
the program (XDG_SESSION_TYPE, WAYLAND_DISPLAY and DISPLAY set, no platform chosen):
- under mutter and weston, which leave the frame of a Wayland window to the client, the program
  is an X11 client of their Xwayland, framed by the compositor with no maximise button; its box
  is transient for the main window and opens over it;
- under KWin, which frames Wayland windows itself (xdg-decoration), the program stays a Wayland
  client, and KWin frames the window and the box with no maximise button and puts the box over
  the window;
- everywhere, after a click on the main window that the box blocks, Return and Escape still close
  the box."""

import re

from cases.wayland_maximise import drawn_offscreen
from harness.core import Failure, log, nested_case, wait_for
from harness.x11 import Rect

# Motif hints (_MOTIF_WM_HINTS): flags, functions, decorations; the maximise bits of each.
MWM_FUNC_MAXIMIZE, MWM_DECOR_MAXIMIZE = 0x10, 0x40


def centre(rect):
    return rect.x + rect.width / 2, rect.y + rect.height / 2


def beside(outer, covered):
    """A point of outer, away from its edges, that covered does not cover."""
    for fx, fy in ((0.5, 0.9), (0.1, 0.5), (0.9, 0.5), (0.5, 0.12), (0.1, 0.9), (0.9, 0.9)):
        x, y = int(outer.x + fx * outer.width), int(outer.y + fy * outer.height)
        if not covered.has_point(x, y):
            return x, y
    return None


class X11Client:
    """The program as an X11 client of the compositor's Xwayland."""

    def __init__(self, case, nested):
        self.case, self.nested, self.view = case, nested, nested.xwayland
        self.program = nested.start_program()
        self.main = wait_for("the main window on the Xwayland", lambda: nested.alive() and
                             self.window("_NET_WM_WINDOW_TYPE_NORMAL"))

    def windows(self):
        out = self.view.x("xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid),
                          check=False)
        return [int(w) for w in out.split()]

    def window(self, kind):
        for w in self.windows():
            if (self.view.prop(w, "_NET_WM_WINDOW_TYPE") or "").split(",")[0] == kind:
                return w
        return None

    def rect(self, window):
        """The window's client area on the screen, once the compositor's window manager manages
        it (WM_STATE Normal): the compositor's screen and its Xwayland's root coincide here."""
        def managed():
            self.nested.alive()
            rect, state = self.view.geometry(window)
            return rect if state == "IsViewable" and self.view.wm_state(window) == "Normal" else None
        return wait_for(f"window 0x{window:x} to be managed", managed)

    def check_frame(self, window, what):
        view, case = self.view, self.case
        hints = [int(n, 16) if n.startswith("0x") else int(n)
                 for n in re.findall(r"0x[0-9a-f]+|\d+", view.prop(window, "_MOTIF_WM_HINTS") or "")]
        case.check(len(hints) >= 3 and not hints[1] & MWM_FUNC_MAXIMIZE and
                   not hints[2] & MWM_DECOR_MAXIMIZE,
                   f"the {what} offers the compositor no maximise function or button "
                   f"(_MOTIF_WM_HINTS {hints})")
        allowed = view.prop(window, "_NET_WM_ALLOWED_ACTIONS")
        if self.nested.name == "mutter":
            # mutter draws the buttons of the actions it allows.
            case.check(allowed is not None and "_NET_WM_ACTION_CLOSE" in allowed and
                       "MAXIMIZE" not in allowed,
                       f"mutter allows the {what} no maximise ({allowed})")

    def open_box(self):
        """Opens the version box from the keyboard, F10 and Return, as a user can: the menu opens
        with its first item chosen."""
        self.rect(self.main)
        # The compositor takes the pointer's place as it enters its window (see park_pointer),
        # and gives the keyboard to the main window.
        self.nested.park_pointer()
        wait_for("the main window to be active", lambda: self.nested.alive() and
                 self.view.active() == self.main)
        self.nested.x.key("F10")
        wait_for("the menu to open", lambda: self.nested.alive() and len(self.windows()) > 1)
        self.nested.x.key("Return")
        return wait_for("the box to show", lambda: self.nested.alive() and
                        self.window("_NET_WM_WINDOW_TYPE_DIALOG"))

    def click(self, x, y, window):
        """A click there, over the window, after the pointer has come there from the corner
        (see park_pointer). Whether the X server sees it depends on the compositor: mutter 48
        keeps the pointer of a window its attached modal box blocks to itself."""
        self.nested.park_pointer()
        self.nested.x.x("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def box_gone(self):
        return self.nested.alive() and self.window("_NET_WM_WINDOW_TYPE_DIALOG") is None


class WaylandClient:
    """The program as a Wayland client of KWin, which tells where its windows are."""

    def __init__(self, case, nested):
        self.case, self.nested = case, nested
        self.program = nested.start_program()
        wait_for("the window to be configured", lambda: nested.alive() and nested.toplevels())
        shown = wait_for("KWin to show the window", lambda: nested.alive() and self.mine())
        self.main = shown[0]

    def mine(self):
        return [w for w in self.nested.kwin_windows() if w["pid"] == self.program.pid]

    def kwin_window(self, box):
        """The main window, or the box (the program's other window), as KWin knows it now."""
        for w in self.mine():
            if (w["id"] != self.main["id"]) == box:
                return w
        return None

    def rect(self, window):
        return Rect(*window["frame"])

    def click(self, x, y, window):
        self.nested.click(x, y, self.nested.toplevels()[0])


def keyboard_after_click(case, nested, client, open_box, gone, key):
    """Opens the box, clicks the main window beside it and closes the box with the key."""
    box, box_rect, main_rect = open_box()
    spot = beside(main_rect, box_rect)
    case.check(spot is not None, f"part of the main window {main_rect} lies beside the box {box_rect}")
    if spot is None:
        return
    client.click(*spot, client.main)
    nested.park_pointer()
    nested.x.key(key)
    try:
        wait_for(f"{key} to close the box after a click on the main window", gone, limit=10)
        closed = True
    except Failure:
        closed = False
    case.save(nested.screen(), f"{case.name}-after-{key.lower()}.png")
    case.check(closed, f"after a click on the blocked main window at {spot}, {key} closes the box")


@nested_case("mutter-desktop-frame", compositor="mutter", xwayland=True)
@nested_case("weston-desktop-frame", compositor="weston", xwayland=True)
def case_x11_frame(case, nested):
    client = X11Client(case, nested)
    log(f"      main window 0x{client.main:x}, {client.rect(client.main)} on the Xwayland")
    toplevels = nested.toplevels()
    case.check(not toplevels, f"the program made no Wayland window ({len(toplevels)} toplevels), "
                              f"and its window is an X11 one")
    client.check_frame(client.main, "main window")
    case.save(nested.screen(), f"{case.name}-start.png")

    def open_box():
        box = client.open_box()
        return box, client.rect(box), client.rect(client.main)

    box, box_rect, main_rect = open_box()
    parent = re.findall(r"0x[0-9a-f]+", client.view.prop(box, "WM_TRANSIENT_FOR") or "")
    case.check(parent == [f"0x{client.main:x}"],
               f"the box is transient for the main window (WM_TRANSIENT_FOR {parent or 'none'})")
    client.check_frame(box, "box")
    box_centre = centre(box_rect)
    case.check(main_rect.has_point(*box_centre),
               f"the box {box_rect} opens over the main window {main_rect}")
    case.save(nested.screen(), f"{case.name}-box.png")
    nested.x.key("Escape")
    wait_for("Escape to close the box", client.box_gone)

    for key in ("Escape", "Return"):
        keyboard_after_click(case, nested, client, open_box, client.box_gone, key)

    if nested.name == "mutter":
        client.view.x("wmctrl", "-i", "-c", str(client.main))
        wait_for("the program to end", lambda: client.program.poll() is not None)
        case.check(client.program.returncode == 0,
                   f"exit status {client.program.returncode} after mutter closed the window")


@nested_case("kwin-desktop-frame", compositor="kwin", xwayland=True)
def case_kwin_frame(case, nested):
    client = WaylandClient(case, nested)
    main = client.main
    log(f"      main window {client.rect(main)}")
    toplevels = nested.toplevels()
    case.check(len(toplevels) == 1, f"the program is a Wayland client of KWin ({len(toplevels)} "
                                    f"toplevel)")
    expected = drawn_offscreen(case, nested.env)

    def framed_by_kwin(toplevel, size):
        """KWin draws the frame (xdg-decoration's server-side mode, 2), and the window declares
        no frame of Qt's own around its size."""
        log_text = nested.log_text()
        modes = re.findall(r"zxdg_toplevel_decoration_v1@\d+\.configure\((\d+)\)", log_text)
        geometry = toplevel.sent("set_window_geometry")
        return modes, geometry[-1] if geometry else None

    modes, geometry = framed_by_kwin(toplevels[0], (expected.width, expected.height))
    case.check(modes and all(m == "2" for m in modes) and
               geometry == f"0, 0, {expected.width}, {expected.height}",
               f"KWin frames the window (decoration modes {modes}) and Qt draws no frame "
               f"(window geometry {geometry})")
    case.check(main["maximizable"] is False, f"KWin offers no maximise for the window ({main})")
    case.save(nested.screen(), f"{case.name}-start.png")

    def open_box():
        rect = client.rect(client.kwin_window(box=False))
        popups = len(nested.popups())
        nested.click(rect.x + rect.width - expected.width + 40,
                     rect.y + rect.height - expected.height + 9, nested.toplevels()[0])
        wait_for("the menu to open", lambda: nested.alive() and len(nested.popups()) > popups)
        nested.x.key("Down", "Return")
        box = wait_for("KWin to show the box", lambda: nested.alive() and client.kwin_window(box=True))
        return box, client.rect(box), client.rect(client.kwin_window(box=False))

    def gone():
        return nested.alive() and client.kwin_window(box=True) is None

    box, box_rect, main_rect = open_box()
    case.check(box["maximizable"] is False and box["transient"] and box["parent"] == main["id"],
               f"KWin offers no maximise for the box and knows it belongs to the main window "
               f"({box})")
    case.check(main_rect.has_point(*centre(box_rect)),
               f"the box {box_rect} opens over the main window {main_rect}")
    case.save(nested.screen(), f"{case.name}-box.png")
    nested.x.key("Escape")
    wait_for("Escape to close the box", gone)

    for key in ("Return", "Escape"):
        keyboard_after_click(case, nested, client, open_box, gone, key)

    nested.kwin_close("Mirtal2")
    wait_for("the program to end", lambda: client.program.poll() is not None)
    case.check(client.program.returncode == 0,
               f"exit status {client.program.returncode} after KWin closed the window")
