# SPDX-License-Identifier: MIT
"""A busy machine: stress-ng keeping every core this test may use but one at full load, while a
case runs, as other builds and tests do on a developer's or a CI machine."""

import os
import signal
import subprocess

from harness.core import log, need, wait_for


class CpuLoad:
    def __init__(self):
        need(("stress-ng", "stress-ng"))
        cores = sorted(os.sched_getaffinity(0))
        self.cores = cores[1:] or cores
        # A session of its own, so that the workers end with it.
        self.process = subprocess.Popen(
            ["stress-ng", "--cpu", str(len(self.cores)), "--cpu-method", "int64",
             "--taskset", ",".join(map(str, self.cores)), "--timeout", "600s", "--quiet"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            wait_for(f"stress-ng's {len(self.cores)} workers", self.workers_running, limit=20)
        except BaseException:
            self.close()
            raise
        log(f"CPU load: stress-ng on cores {self.cores[0]}-{self.cores[-1]}")

    def workers_running(self):
        try:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as f:
                return len(f.read().split()) >= len(self.cores)
        except OSError:
            return False

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
