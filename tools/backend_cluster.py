#!/usr/bin/env python3
"""N ringfall-server instances behind HAProxy on one throwaway PostgreSQL
cluster, all on 127.0.0.1: TLS at HAProxy (a fresh self-signed certificate),
plain HTTP from HAProxy to the instances (or TLS there too, checked against
that certificate, with --tls-to-instances), health checks on /healthz.

  tools/backend_cluster.py --instances 3 [--port 18443] [--minutes 60] [--tls-to-instances]

prints the game's address and the CA file, then runs until Ctrl-C or
--minutes. The load and fault runs use the Cluster class directly.
"""
import argparse
import os
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request
import ssl

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_program(name, build):
    for folder in ([build] if build else []) + [os.path.join(ROOT, "build", "rel"), os.path.join(ROOT, "build", "test")]:
        path = os.path.join(folder, name)
        if os.access(path, os.X_OK):
            return path
    sys.exit(f"{name} not found: build it (cmake --build build/rel --target {name}) or pass --build DIR")


HAPROXY_CONFIG = """global
  maxconn 8000
  nbthread {threads}
defaults
  mode http
  timeout connect 2s
  timeout client 30s
  timeout server 30s
  timeout http-keep-alive 10s
  timeout check 2s
  # Only a request that never reached an instance goes to another one: a
  # game request that did reach one may have changed something.
  retries 3
  retry-on conn-failure
  option redispatch
frontend game
  bind 127.0.0.1:{port} ssl crt {pem}
  default_backend instances
backend instances
  balance roundrobin
  option httpchk GET /healthz
  http-check expect status 200
  # An instance serves one connection per request thread: HAProxy keeps
  # fewer open to it than it has threads (the rest wait in HAProxy's queue),
  # so a health check always finds a free one.
  default-server inter 1s fall 2 rise 2 maxconn {server_maxconn}
{servers}
"""


class Cluster:
    def __init__(self, instances, build=None, port=0, pool=8, threads=64, haproxy_threads=4, folder=None,
                 tls_to_instances=False):
        self.tls_to_instances = tls_to_instances
        self.count = instances
        self.server = find_program("ringfall-server", build)
        self.folder = folder or tempfile.mkdtemp(prefix="rf-backend-")
        os.chmod(self.folder, 0o711)  # the database's own user passes through to its folder
        self.port = port or free_port()
        self.pool = pool
        self.threads = threads
        self.haproxy_threads = haproxy_threads
        self.instances = []  # [{"port", "admin", "process"}]
        self.haproxy = None
        self.db = None
        self.token = secrets.token_hex(24)
        self.url = f"https://127.0.0.1:{self.port}"

    # PostgreSQL -----------------------------------------------------------
    def pg(self, command, *args):
        return subprocess.run([os.path.join(HERE, "pg_cluster.sh"), command, os.path.join(self.folder, "pg"), *args],
                              check=True, capture_output=True, text=True).stdout.strip()

    def sql(self, statement):
        return self.pg("sql", "ringfall", statement)

    # Instances ------------------------------------------------------------
    def start_instance(self, i):
        inst = self.instances[i]
        log = open(os.path.join(self.folder, f"instance{i + 1}.log"), "a")
        tls = ["--cert", self.cert, "--key", self.key] if self.tls_to_instances else []
        inst["process"] = subprocess.Popen(
            [self.server, "--db", self.db, "--port", str(inst["port"]), "--admin-port", str(inst["admin"]),
             "--admin-token-file", os.path.join(self.folder, "token"), "--public-url", self.url,
             "--pool", str(self.pool), "--threads", str(self.threads), *tls],
            stdout=subprocess.PIPE, stderr=log, text=True)
        line = inst["process"].stdout.readline()
        if not line.startswith("listening on"):
            raise RuntimeError(f"instance {i + 1} did not start; see {log.name}")

    def kill_instance(self, i):
        proc = self.instances[i]["process"]
        proc.send_signal(signal.SIGKILL)
        proc.wait()

    def admin_url(self, i=0):
        scheme = "https" if self.tls_to_instances else "http"
        return f"{scheme}://127.0.0.1:{self.instances[i]['admin']}"

    def admin(self, path, i=0, data=None):
        request = urllib.request.Request(self.admin_url(i) + path, data=data, method="POST" if data else "GET",
                                         headers={"Authorization": "Bearer " + self.token})
        context = ssl.create_default_context(cafile=self.ca) if self.tls_to_instances else None
        with urllib.request.urlopen(request, timeout=10, context=context) as reply:
            return reply.read().decode()

    def start(self):
        self.db = self.pg("start")
        with open(os.path.join(self.folder, "token"), "w") as f:
            f.write(self.token + "\n")
        os.chmod(os.path.join(self.folder, "token"), 0o600)
        self.key, self.cert = os.path.join(self.folder, "key.pem"), os.path.join(self.folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", self.key, "-out",
                        self.cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                        "subjectAltName=IP:127.0.0.1,DNS:localhost"], check=True, capture_output=True)
        self.ca = self.cert
        self.instances = [{"port": free_port(), "admin": free_port(), "process": None} for _ in range(self.count)]
        for i in range(self.count):
            self.start_instance(i)
        key, cert = self.key, self.cert
        pem = os.path.join(self.folder, "haproxy.pem")
        with open(pem, "w") as out:
            out.write(open(cert).read() + open(key).read())
        tls = f" ssl verify required ca-file {cert}" if self.tls_to_instances else ""
        servers = "\n".join(f"  server s{i + 1} 127.0.0.1:{inst['port']} check{tls}"
                            for i, inst in enumerate(self.instances))
        config = os.path.join(self.folder, "haproxy.cfg")
        with open(config, "w") as f:
            f.write(HAPROXY_CONFIG.format(threads=self.haproxy_threads, port=self.port, pem=pem, servers=servers,
                                         server_maxconn=max(1, self.threads - 8)))
        self.haproxy = subprocess.Popen(["haproxy", "-db", "-f", config],
                                        stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.folder, "haproxy.log"), "a"))
        self.wait_healthy()
        return self

    def wait_healthy(self, seconds=15):
        context = ssl.create_default_context(cafile=self.ca)
        until = time.time() + seconds
        while time.time() < until:
            try:
                with urllib.request.urlopen(self.url + "/healthz", context=context, timeout=2) as reply:
                    if reply.status == 200:
                        return
            except Exception:
                time.sleep(0.1)
        raise RuntimeError("HAProxy does not answer " + self.url + "/healthz")

    def stop(self):
        if self.haproxy:
            self.haproxy.terminate()
            self.haproxy.wait()
        for inst in self.instances:
            proc = inst["process"]
            if proc and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        try:
            self.pg("stop")
        except subprocess.CalledProcessError:
            pass

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.stop()
            raise

    def __exit__(self, *exc):
        self.stop()
        self.remove()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--instances", type=int, default=3)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--build", help="folder with ringfall-server (default build/rel, then build/test)")
    parser.add_argument("--tls-to-instances", action="store_true", help="HTTPS from HAProxy to the instances too")
    args = parser.parse_args()
    if not 1 <= args.instances <= 16:
        sys.exit("--instances must be 1 to 16")
    with Cluster(args.instances, args.build, args.port, tls_to_instances=args.tls_to_instances) as cluster:
        print(f"game at {cluster.url}, CA: {cluster.ca}; {args.instances} instance(s), admin on "
              + ", ".join(cluster.admin_url(i) for i in range(len(cluster.instances)))
              + f" (token in {cluster.folder}/token); Ctrl-C stops", flush=True)
        try:
            time.sleep(args.minutes * 60)
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
