# SPDX-License-Identifier: MIT
"""On compositors where Qt draws the title bar itself, weston and mutter: a click on that title
bar's maximise button, on the window and on a message box, and on weston its own maximise key,
leave the program running and each window at its own size, and the program keeps to xdg-shell
throughout (weston ends a client that commits a maximised window at another size)."""

import os

from harness.core import Failure, log, nested_case, run, wait_for
from harness.nested import (buttons, close_button, find, find_strip, frame_of, maximise_button,
                            strip_at)
from harness.pictures import Picture
from harness.x11 import Rect

# Rows of the window above its result line, which differs after Calculate; the first crosses
# the two labels with a background of their own.
ROWS = [30, 60, 100, 200, 300]


def drawn_offscreen(case, env):
    """The window as it draws itself off-screen."""
    ppm = os.path.join(case.workdir, "expected.ppm")
    env = dict(env, QT_QPA_PLATFORM="offscreen")
    env.pop("WAYLAND_DISPLAY", None)
    run(case.args.expected, ppm, "--window", env=env)
    return Picture.read_ppm(ppm)


def acknowledged(toplevel):
    """Whether every configure the window got was acknowledged."""
    serials = [a for d, n, a in toplevel.events if d == "<-" and n == "configure" and "," not in a]
    acks = toplevel.sent("ack_configure")
    return bool(serials) and bool(acks) and int(acks[-1]) >= int(serials[-1])


def settled_after(toplevel, request, own_geometry, fixed):
    """Whether the compositor has answered the last such request and the window, having
    acknowledged every configure, has its own geometry and declares its one size."""
    after = toplevel.after(request)
    if after is None or not any(d == "<-" and n == "configure" for d, n, _ in after):
        return False
    return (toplevel.sizes("set_max_size")[-1] == fixed and
            toplevel.sent("set_window_geometry")[-1] == own_geometry and acknowledged(toplevel))


def answered_at_its_size(toplevel):
    """The compositor's first sized configure after the window asked to be maximised, which
    maximises it, and the window geometry committed next: (configured, answered), or None."""
    configured = None
    for direction, name, arguments in toplevel.after("set_maximized") or []:
        if direction == "<-" and name == "configure" and "," in arguments and configured is None:
            width, height = (int(n) for n in arguments.split(",")[:2])
            configured = (width, height) if width and height else None
        elif direction == "->" and name == "set_window_geometry" and configured:
            return configured, tuple(int(n) for n in arguments.split(",")[2:])
    return None


@nested_case("weston-maximise", compositor="weston")
@nested_case("mutter-maximise", compositor="mutter")
def case_wayland_maximise(case, nested):
    expected = drawn_offscreen(case, nested.env)
    nested.start_program()
    main = wait_for("the window to be configured", lambda: nested.alive() and nested.toplevels())[0]
    # The compositor draws its pointer into the grabs: it starts in the middle of the screen.
    nested.park_pointer()
    where = wait_for("the window on the screen",
                     lambda: nested.alive() and find(nested.screen(), expected, ROWS))
    client = Rect(*where, expected.width, expected.height)
    frame = frame_of(client)
    strip = buttons(frame)

    def active_buttons():
        # Drawn in the text colour when the window is active, greyed when it is not.
        picture = nested.screen().crop(strip.x, strip.y, strip.width, strip.height)
        return picture if min(picture.rgb) < 60 else None
    try:
        title_buttons = wait_for("the window to be active", active_buttons)
    except Failure:
        case.save(nested.screen(), f"{case.name}-not-active.png")
        raise

    def drawn_framed():
        """Where the window is drawn whole in its frame, its title bar active."""
        screen = nested.screen()
        found = find(screen, expected, ROWS)
        if not found:
            return None
        at = buttons(frame_of(Rect(*found, expected.width, expected.height)))
        return found if strip_at(screen, at.x, at.y, title_buttons) else None

    main = nested.toplevels()[0]
    fixed = main.sizes("set_max_size")[-1]
    case.check(fixed == main.sizes("set_min_size")[-1] and fixed > (0, 0),
               f"the window declares one size, {fixed}, at {client} on the screen")
    own_geometry = main.sent("set_window_geometry")[-1]

    # Qt's own maximise button on the window.
    case.save(nested.screen(), f"{case.name}-start.png")
    log(f"      maximise button at {maximise_button(frame)}")
    nested.click(*maximise_button(frame), nested.toplevels()[0])
    wait_for("the window to be back at its size after the maximise button",
             lambda: nested.alive() and settled_after(nested.toplevels()[0], "set_maximized",
                                                     own_geometry, fixed))
    main = nested.toplevels()[0]
    answer = answered_at_its_size(main)
    case.check(answer is not None and answer[0] == answer[1],
               f"the compositor maximised the window and it answered at that size (configured "
               f"and committed window geometry: {answer})")
    # The compositor may show the maximised frame a little longer.
    wait_for("the window to be drawn whole in its frame at its own place",
             lambda: nested.alive() and drawn_framed() == where)
    case.save(nested.screen(), f"{case.name}-after-button.png")
    case.check(nested.alive(), f"the program is up and its window drawn whole at its own place "
                               f"{client} after the click")

    if nested.name == "weston":
        # weston's own maximise key, which Qt answers before the program hears of it.
        before = len(nested.toplevels()[0].events)
        nested.x.key("super+shift+m")
        # Qt 6.4 acknowledged the maximised state at the window's size, and the program asks
        # to be full-screen instead, which may be smaller, and then normal again; Qt 6.8 answers
        # it at the maximised size, and the program asks to be normal again.

        def back():
            main = nested.toplevels()[0]
            after = main.events[before:]
            asked = [n for d, n, _ in after if d == "->" and n in ("unset_fullscreen",
                                                                   "unset_maximized")]
            return asked and settled_after(main, asked[-1], own_geometry, fixed)
        wait_for("the window to be back at its size after weston's maximise key",
                 lambda: nested.alive() and back())
        wait_for("the window to be drawn whole in its frame at its own place",
                 lambda: nested.alive() and drawn_framed() == where)
        case.save(nested.screen(), f"{case.name}-after-key.png")
        case.check(nested.alive(), "after weston's maximise key the program is up and its "
                                   "window drawn whole at its own size and place")

    # The version box, and its own maximise button.
    popups = len(nested.popups())
    nested.click(where[0] + 40, where[1] + 9, nested.toplevels()[0])
    wait_for("the menu to open", lambda: nested.alive() and len(nested.popups()) > popups)
    nested.x.key("Down", "Return")
    wait_for("the message box to be configured",
             lambda: nested.alive() and len(nested.toplevels()) > 1 and
             acknowledged(nested.toplevels()[1]))

    def box_buttons():
        """Where the active title bar's buttons are, the main window's being greyed now."""
        found = [at for at in find_strip(nested.screen(), title_buttons) if at != (strip.x, strip.y)]
        return found[0] if len(found) == 1 else None
    box_strip = wait_for("the box to be drawn, active", lambda: nested.alive() and box_buttons())
    box = nested.toplevels()[1]
    box_fixed = box.sizes("set_max_size")[-1]
    box_geometry = box.sent("set_window_geometry")[-1]
    nested.click(box_strip[0] + 18 + 5 + 9, box_strip[1] + 9, nested.toplevels()[1])
    wait_for("the box to be back at its size after its maximise button",
             lambda: nested.alive() and settled_after(nested.toplevels()[1], "set_maximized",
                                                     box_geometry, box_fixed))
    answer = answered_at_its_size(nested.toplevels()[1])
    case.check(answer is not None and answer[0] == answer[1],
               f"the compositor maximised the box and it answered at that size ({answer})")
    wait_for("the box to be drawn at its place and size",
             lambda: nested.alive() and box_buttons() == box_strip)
    case.save(nested.screen(), f"{case.name}-box-after-button.png")
    case.check(nested.alive(), f"the program is up and the box at its place and size (title bar "
                               f"buttons at {box_strip})")

    # The box closes with Return; the window with its close button, and the program ends.
    closing = len(nested.log_text())
    nested.x.key("Return")
    wait_for("the box to close", lambda: nested.alive() and
             nested.toplevels()[1].sent("destroy"))
    # The window takes input again once the box is gone and the compositor gave it the keyboard.
    wait_for("the window to have the keyboard again",
             lambda: nested.alive() and nested.focused(nested.toplevels()[0], closing))
    nested.click(*close_button(frame), nested.toplevels()[0])
    wait_for("the program to end", lambda: nested.program.poll() is not None)
    case.check(nested.program.returncode == 0,
               f"exit status {nested.program.returncode} after the close button")
