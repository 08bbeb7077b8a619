#!/usr/bin/env python3
"""Throughput of the console's TFTP server against tftpd-hpa, on loopback.

Starts bench's tftp_server_runner and in.tftpd (foreground, on a loopback
port, with its own temporary root), then fetches the same files with the
same client (curl, --tftp-no-options: plain 512-byte blocks) from one and
the other alternately in one run, and reports the throughput ratio
ours / tftpd-hpa (the goal is at least 1.0). Then 64 concurrent fetches of
an 8 MiB file from our server, each compared with the original by SHA-256.

Usage: tftp_bench.py [--runner PATH] [--rounds N] [--concurrent N]
Traffic goes to 127.0.0.1 only; every loop is bounded; servers are stopped
at the end. tftpd-hpa's --secure needs root; without root only our server
is measured.
"""
import argparse
import hashlib
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = {"1m.bin": 1 << 20, "8m.bin": 8 << 20}


def free_port():
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def find_runner(given):
    if given:
        return given
    root = os.path.dirname(HERE)
    for build in sorted(os.listdir(root)):
        path = os.path.join(root, build, "bench", "tftp_server_runner")
        if build.startswith("build") and os.access(path, os.X_OK):
            return path
    sys.exit("tftp_server_runner not found; build it (ninja tftp_server_runner) or pass --runner")


def start_ours(runner, root):
    p = subprocess.Popen([runner, root], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    line = p.stdout.readline().split()
    if len(line) != 2 or line[0] != "port":
        p.kill()
        sys.exit("runner did not start: %r %s" % (line, p.stderr.read()))
    return p, int(line[1])


def start_tftpd(root):
    tftpd = shutil.which("in.tftpd") or "/usr/sbin/in.tftpd"
    if os.geteuid() != 0 or not os.access(tftpd, os.X_OK):
        return None, None
    port = free_port()
    p = subprocess.Popen([tftpd, "--foreground", "--address", "127.0.0.1:%d" % port,
                          "--secure", "--user", "root", root],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    # Up when a fetch of a small file succeeds (bounded).
    for _ in range(50):
        if fetch(port, "probe", os.devnull)[0]:
            return p, port
        time.sleep(0.1)
    p.kill()
    sys.exit("in.tftpd did not start")


def fetch(port, name, out):
    t0 = time.perf_counter()
    r = subprocess.run(["curl", "-sS", "--tftp-no-options", "--max-time", "120", "-o", out,
                        "tftp://127.0.0.1:%d/%s" % (port, name)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return r.returncode == 0, time.perf_counter() - t0, r.stderr


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def make_root(path):
    os.makedirs(path, mode=0o755)
    digests = {}
    for name, size in SIZES.items():
        file = os.path.join(path, name)
        with open(file, "wb") as f:
            f.write(os.urandom(size))
        os.chmod(file, 0o644)  # tftpd-hpa serves world-readable files only
        digests[name] = sha256(file)
    with open(os.path.join(path, "probe"), "wb") as f:
        f.write(b"probe")
    os.chmod(os.path.join(path, "probe"), 0o644)
    return digests


def throughput(servers, digests, rounds, scratch):
    """Bytes per second of each server over all rounds, and the ratio of the
    first server's time to the others' for each fetch pair (side by side)."""
    totals = {label: [0, 0.0] for label, _ in servers}
    pair_ratios = []
    for r in range(rounds):
        order = servers if r % 2 == 0 else list(reversed(servers))
        for name, size in SIZES.items():
            secs_of = {}
            for label, port in order:
                out = os.path.join(scratch, "%s-%s" % (label, name))
                ok, secs, err = fetch(port, name, out)
                if not ok or sha256(out) != digests[name]:
                    sys.exit("%s: fetch of %s failed: %s" % (label, name, err))
                totals[label][0] += size
                totals[label][1] += secs
                secs_of[label] = secs
                os.unlink(out)
            if len(secs_of) == 2:
                pair_ratios.append(secs_of[servers[1][0]] / secs_of[servers[0][0]])
    return {label: b / s for label, (b, s) in totals.items()}, sorted(pair_ratios)


def concurrent(port, name, digest, count, scratch):
    t0 = time.perf_counter()
    procs = []
    for i in range(count):
        out = os.path.join(scratch, "c%03d" % i)
        procs.append((out, subprocess.Popen(
            ["curl", "-sS", "--tftp-no-options", "--max-time", "300", "-o", out,
             "tftp://127.0.0.1:%d/%s" % (port, name)],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)))
    good = 0
    for out, p in procs:
        p.wait(timeout=330)
        if p.returncode == 0 and os.path.exists(out) and sha256(out) == digest:
            good += 1
        if os.path.exists(out):
            os.unlink(out)
    return good, time.perf_counter() - t0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runner")
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--concurrent", type=int, default=64)
    args = ap.parse_args()
    runner = find_runner(args.runner)
    work = tempfile.mkdtemp(prefix="norvane-tftp-bench-")
    procs = []
    try:
        ours_root = os.path.join(work, "ours")
        theirs_root = os.path.join(work, "tftpd")
        scratch = os.path.join(work, "out")
        os.makedirs(scratch)
        digests = make_root(ours_root)
        make_root(theirs_root)
        shutil.copyfile(os.path.join(ours_root, "1m.bin"), os.path.join(theirs_root, "1m.bin"))
        shutil.copyfile(os.path.join(ours_root, "8m.bin"), os.path.join(theirs_root, "8m.bin"))
        ours, ours_port = start_ours(runner, ours_root)
        procs.append(ours)
        theirs, theirs_port = start_tftpd(theirs_root)
        if theirs:
            procs.append(theirs)
        servers = [("norvane", ours_port)] + ([("tftpd-hpa", theirs_port)] if theirs else [])
        rates, pairs = throughput(servers, digests, args.rounds, scratch)
        for label, rate in rates.items():
            print("%-10s %8.2f MiB/s (curl, 512-byte blocks, %d rounds of 1 MiB + 8 MiB)"
                  % (label, rate / (1 << 20), args.rounds))
        if "tftpd-hpa" in rates:
            print("ratio norvane / tftpd-hpa: %.2f (goal >= 1.0); per fetch pair: median %.2f,"
                  " range %.2f to %.2f" % (rates["norvane"] / rates["tftpd-hpa"],
                                          pairs[len(pairs) // 2], pairs[0], pairs[-1]))
        else:
            print("tftpd-hpa not measured (needs root and in.tftpd)")
        good, secs = concurrent(ours_port, "8m.bin", digests["8m.bin"], args.concurrent, scratch)
        print("concurrent: %d of %d fetches of 8 MiB complete and correct in %.1f s"
              % (good, args.concurrent, secs))
        return 0 if good == args.concurrent else 1
    finally:
        for p in procs:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
