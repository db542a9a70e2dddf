# SPDX-License-Identifier: MIT
"""Wayland: the program as a client of a headless weston, which tells what it asked of the
compositor through its own protocol log (WAYLAND_DEBUG), or of a headless sway, which can close
its window as a user would and is asked about it through swaymsg."""

import json
import os
import re
import shutil
import subprocess
import tempfile

from harness.core import ESSENTIAL, Skip, leak_checked, log, need, run, wait_for

QT_PLATFORMS = ["/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms", "/usr/lib/qt6/plugins/platforms"]


def protocol_text(path):
    """A protocol log (WAYLAND_DEBUG) with each object named as interface@number. libwayland
    1.23 (Debian 13) writes interface#number where 1.21 (Debian 12) wrote interface@number."""
    with open(path, errors="replace") as f:
        return re.sub(r"\b([A-Za-z_]\w*)#(\d+)", r"\1@\2", f.read())


class WaylandClientLog:
    """What the program asked of the compositor, from its own protocol log (WAYLAND_DEBUG)."""

    def __init__(self, path):
        self.path = path

    def requests(self, name):
        return re.findall(r"-> xdg_toplevel@\d+\." + name + r"\((.*)\)", protocol_text(self.path))

    def sizes(self, name):
        return [tuple(int(n) for n in args.split(",")) for args in self.requests(name)]

    def acknowledged(self):
        return (re.search(r"-> xdg_surface@\d+\.ack_configure\(", protocol_text(self.path))
                and self.requests("set_app_id"))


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


class Weston:
    """A headless weston on a socket of its own, started and ended by this object."""

    def __init__(self, case):
        need(("weston", "weston"))
        self.case = case
        self.app_id, env = wayland_client_setting(case)
        self.socket = f"mirtal2-{os.getpid()}"
        self.runtime = os.path.join(case.workdir, "runtime")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        env["XDG_RUNTIME_DIR"] = self.runtime
        self.processes = []
        self.weston_env = env
        self.weston_log = os.path.join(case.args.artifacts, f"{case.name}-weston.log")
        if os.path.exists(self.weston_log):
            os.remove(self.weston_log)  # weston adds to its log
        self.start_compositor()
        log(f"weston, headless, socket {self.socket}")
        self.env = dict(env, WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland")

    def start_compositor(self):
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--width=1024", "--height=768",
             f"--socket={self.socket}", "--no-config", "--idle-time=0", f"--log={self.weston_log}"],
            env=self.weston_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.weston)
        ESSENTIAL.append(("weston", self.weston))
        try:
            wait_for("weston's socket",
                     lambda: os.path.exists(os.path.join(self.runtime, self.socket)))
        except BaseException:
            self.close()
            raise

    def stop_compositor(self):
        """Ends weston as a compositor that dies ends: at once (SIGKILL)."""
        ESSENTIAL.remove(("weston", self.weston))
        self.weston.kill()
        self.weston.wait()
        for name in (self.socket, self.socket + ".lock"):
            if os.path.exists(os.path.join(self.runtime, name)):
                os.remove(os.path.join(self.runtime, name))

    def restart(self):
        self.start_compositor()

    def start_program(self, stderr_path, **extra_env):
        program = subprocess.Popen([self.case.args.program], env=dict(self.env, **extra_env),
                                   stdout=subprocess.DEVNULL, stderr=open(stderr_path, "w"))
        self.processes.append(program)
        return program

    def close(self):
        # weston has no way to ask a window to close and no input here: the program is stopped.
        stop(self.processes)


class Sway:
    """A headless sway in a runtime directory of its own, started and ended by this object."""

    def __init__(self, case):
        need(("sway", "sway"), ("swaymsg", "sway"))
        self.case = case
        self.app_id, env = wayland_client_setting(case)
        # sway refuses to run as root; there it runs as nobody, in a runtime directory of its own.
        as_user = []
        if os.geteuid() == 0:
            need(("setpriv", "util-linux"))
            as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        self.runtime = runtime = tempfile.mkdtemp(prefix="mirtal2-sway-")
        config = os.path.join(runtime, "config")
        with open(config, "w") as f:
            f.write("output HEADLESS-1 resolution 1024x768\n")
        if as_user:
            os.chown(runtime, 65534, 65534)
            os.chown(config, 65534, 65534)
        env.update(XDG_RUNTIME_DIR=runtime, HOME=runtime, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.processes = []
        sway_log = os.path.join(case.args.artifacts, f"{case.name}-sway.log")
        sway = subprocess.Popen([*as_user, "sway", "-c", config], env=env,
                                stdout=subprocess.DEVNULL, stderr=open(sway_log, "w"))
        self.processes.append(sway)
        ESSENTIAL.append(("sway", sway))

        def sockets():
            names = os.listdir(runtime)
            display = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (display[0], os.path.join(runtime, ipc[0])) if display and ipc else None

        try:
            display, self.ipc = wait_for("sway's sockets", sockets)
        except BaseException:
            self.close()
            raise
        log(f"sway, headless, display {display}")
        self.display = display
        self.env = dict(env, WAYLAND_DISPLAY=display, QT_QPA_PLATFORM="wayland")

    def msg(self, *arguments):
        return run("swaymsg", "-s", self.ipc, *arguments)

    def windows(self):
        """Every window in sway's tree."""
        def walk(node):
            if node.get("app_id") is not None or node.get("window") is not None:
                yield node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from walk(child)
        return list(walk(json.loads(self.msg("-r", "-t", "get_tree"))))

    def start_program(self, stderr_path, **extra_env):
        # The program runs as root, in a runtime directory of its own, and reaches sway's socket
        # by its whole path.
        runtime = os.path.join(self.case.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = leak_checked(dict(self.env, XDG_RUNTIME_DIR=runtime,
                                WAYLAND_DISPLAY=os.path.join(self.runtime, self.display),
                                **extra_env))
        program = subprocess.Popen([self.case.args.program], env=env,
                                   stdout=subprocess.DEVNULL, stderr=open(stderr_path, "w"))
        self.processes.append(program)
        return program

    def close(self):
        stop(self.processes)
        shutil.rmtree(self.runtime, ignore_errors=True)


def run_compositor_case(case, registered):
    if registered.desktop == "nested":
        from harness.nested import NestedCompositor
        compositor = NestedCompositor(case, registered.options["compositor"],
                                      xwayland=registered.options["xwayland"])
    else:
        compositor = {"weston": Weston, "sway": Sway}[registered.desktop](case)
    try:
        registered.function(case, compositor, **registered.params)
    finally:
        compositor.close()
