"""Shared helpers of the reliability scripts (kill test, soak): starting the
dev server, its admin routes, and reading a profile's preferences store."""

import json
import os
import re
import sqlite3
import ssl
import subprocess
import time
import urllib.request

READY = re.compile(r"^listening on (https://127\.0\.0\.1:(\d+)), CA: (.+)$")


class DevServer:
    """ringfall-devserver as a child process on a fresh data folder."""

    def __init__(self, program, data_dir, faults_file=None, log_file=None):
        args = [program, "--data-dir", data_dir]
        if faults_file:
            args += ["--faults", faults_file]
        self.log = open(log_file, "wb") if log_file else subprocess.DEVNULL
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self.log)
        line = self.proc.stdout.readline().decode("utf-8", "replace").strip()
        m = READY.match(line)
        if not m:
            self.stop()
            raise RuntimeError("the dev server did not start: " + repr(line))
        self.url, self.ca = m.group(1), m.group(3)
        self.context = ssl.create_default_context(cafile=self.ca)

    def request(self, path, body=None, timeout=10):
        data = None if body is None else body.encode()
        req = urllib.request.Request(self.url + path, data=data, method="POST" if data is not None else "GET")
        with urllib.request.urlopen(req, context=self.context, timeout=timeout) as reply:
            return json.loads(reply.read().decode("utf-8"))

    def set_faults(self, faults):
        return self.request("/admin/faults", json.dumps(faults))

    def stats(self):
        return self.request("/admin/stats")

    def players(self):
        return self.request("/admin/redpacket/players")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.log is not subprocess.DEVNULL:
            self.log.close()


def read_prefs(path):
    """The store's keys and values, and the integrity check's verdict. Opened
    read-only, so the observer never changes what the game finds."""
    if not os.path.exists(path):
        return {}, "ok"
    conn = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=5)
    try:
        verdict = conn.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(conn.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        conn.close()
    return rows, verdict


def rss_kib(pid):
    """Resident set size of a process in KiB, or None once it is gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def wait_exit(proc, seconds):
    """The exit code, or None when it is still running after `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        code = proc.poll()
        if code is not None:
            return code
        time.sleep(0.01)
    return None
