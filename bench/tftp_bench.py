#!/usr/bin/env python3
"""Throughput of the console's TFTP server against tftpd-hpa, on loopback.

Starts bench's tftp_server_runner and in.tftpd (foreground, on a loopback
port, with its own temporary root), then moves the same files with the same
client (curl --tftp-no-options: plain 512-byte blocks) to and from one and
the other in one run, side by side:
  - one transfer at a time, GET and PUT, of 1 MiB and 8 MiB, alternating
    which server goes first, reported as MiB/s and the ratio ours / tftpd-hpa;
  - 64 transfers at once (GET of 8 MiB, PUT of 1 MiB) against each server in
    turn, reported as aggregate MiB/s (payload bytes / wall time) and the
    ratio. tftpd-hpa forks a process per transfer; ours serves every
    transfer from one thread.
Every file moved is compared with the original by SHA-256.

Usage: tftp_bench.py [--runner PATH] [--rounds N] [--concurrent N]
Traffic goes to 127.0.0.1 only; every loop is bounded; servers are stopped
at the end. tftpd-hpa's --secure needs root; without root only our server
is measured, and the output says so.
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


def start_ours(runner, root, uploads):
    p = subprocess.Popen([runner, root, "0", str(uploads)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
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
    # --create, --permissive and --umask let it take uploads of new files, as
    # ours does (without --permissive it wants world-writable files).
    p = subprocess.Popen([tftpd, "--foreground", "--address", "127.0.0.1:%d" % port,
                          "--secure", "--create", "--permissive", "--umask", "022", "--user", "root",
                          root],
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


def put(port, local, name):
    t0 = time.perf_counter()
    r = subprocess.run(["curl", "-sS", "--tftp-no-options", "--max-time", "120", "-T", local,
                        "tftp://127.0.0.1:%d/%s" % (port, name)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return r.returncode == 0, time.perf_counter() - t0, r.stderr


def upload_name(i):
    return "put-%04d.bin" % i


def received(root, name, digest):
    """True when the uploaded file is in the server's root with the digest
    (a server may rename it into place just after its last ACK); removes it."""
    path = os.path.join(root, name)
    for _ in range(50):
        if os.path.exists(path) and sha256(path) == digest:
            os.unlink(path)
            return True
        time.sleep(0.05)
    if os.path.exists(path):
        os.unlink(path)
    return False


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


def throughput(servers, digests, rounds, scratch, sources, direction):
    """Bytes per second of each server over all rounds, one transfer at a
    time, and the ratio of the others' time to the first server's for each
    pair of the same transfer (side by side)."""
    totals = {label: [0, 0.0] for label, _, _ in servers}
    pair_ratios = []
    for r in range(rounds):
        order = servers if r % 2 == 0 else list(reversed(servers))
        for name, size in SIZES.items():
            secs_of = {}
            for label, port, root in order:
                if direction == "GET":
                    out = os.path.join(scratch, "%s-%s" % (label, name))
                    ok, secs, err = fetch(port, name, out)
                    ok = ok and sha256(out) == digests[name]
                    if os.path.exists(out):
                        os.unlink(out)
                else:
                    ok, secs, err = put(port, os.path.join(sources, name), upload_name(0))
                    ok = ok and received(root, upload_name(0), digests[name])
                if not ok:
                    sys.exit("%s: %s of %s failed: %s" % (label, direction, name, err))
                totals[label][0] += size
                totals[label][1] += secs
                secs_of[label] = secs
            if len(secs_of) == 2:
                pair_ratios.append(secs_of[servers[1][0]] / secs_of[servers[0][0]])
    return {label: b / s for label, (b, s) in totals.items()}, sorted(pair_ratios)


def concurrent(port, root, name, digest, count, scratch, sources, direction):
    """count transfers started at once; (complete and correct, wall seconds)."""
    t0 = time.perf_counter()
    procs = []
    for i in range(count):
        if direction == "GET":
            target = os.path.join(scratch, "c%03d" % i)
            cmd = ["-o", target, "tftp://127.0.0.1:%d/%s" % (port, name)]
        else:
            target = upload_name(i)
            cmd = ["-T", os.path.join(sources, name), "tftp://127.0.0.1:%d/%s" % (port, target)]
        procs.append((target, subprocess.Popen(
            ["curl", "-sS", "--tftp-no-options", "--max-time", "300"] + cmd,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)))
    for _, p in procs:
        p.wait(timeout=330)
    secs = time.perf_counter() - t0
    good = 0
    for target, p in procs:
        if direction == "GET":
            if p.returncode == 0 and os.path.exists(target) and sha256(target) == digest:
                good += 1
            if os.path.exists(target):
                os.unlink(target)
        elif received(root, target, digest) and p.returncode == 0:
            good += 1
    return good, secs


def mib(rate):
    return rate / (1 << 20)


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
        sources = os.path.join(work, "sources")
        scratch = os.path.join(work, "out")
        os.makedirs(scratch)
        digests = make_root(sources)
        os.makedirs(ours_root)
        os.makedirs(theirs_root, mode=0o755)
        for name in list(SIZES) + ["probe"]:
            for root in (ours_root, theirs_root):
                shutil.copyfile(os.path.join(sources, name), os.path.join(root, name))
                os.chmod(os.path.join(root, name), 0o644)  # tftpd-hpa serves world-readable files
        ours, ours_port = start_ours(runner, ours_root, max(args.concurrent, 1))
        procs.append(ours)
        theirs, theirs_port = start_tftpd(theirs_root)
        if theirs:
            procs.append(theirs)
        servers = [("norvane", ours_port, ours_root)]
        if theirs:
            servers.append(("tftpd-hpa", theirs_port, theirs_root))
        print("method: curl --tftp-no-options (512-byte blocks) on 127.0.0.1, the same files and "
              "client against each server in one run, every file checked by SHA-256; MiB/s = "
              "payload bytes / wall time; ratio = norvane / tftpd-hpa")
        if not theirs:
            print("tftpd-hpa not measured (needs root and in.tftpd): no ratios")
        failed = 0

        def row(what, rates, extra=""):
            line = "%-34s norvane %8.2f MiB/s" % (what, mib(rates["norvane"]))
            if "tftpd-hpa" in rates:
                line += "   tftpd-hpa %8.2f MiB/s   ratio %.2f" % (
                    mib(rates["tftpd-hpa"]), rates["norvane"] / rates["tftpd-hpa"])
            print(line + extra, flush=True)

        for direction in ("GET", "PUT"):
            rates, pairs = throughput(servers, digests, args.rounds, scratch, sources, direction)
            extra = ""
            if pairs:
                extra = "   (ratio per pair: median %.2f, %.2f to %.2f)" % (
                    pairs[len(pairs) // 2], pairs[0], pairs[-1])
            row("one at a time %s, %d x (1+8 MiB)" % (direction, args.rounds), rates, extra)
        for direction, name in (("GET", "8m.bin"), ("PUT", "1m.bin")):
            rates, notes = {}, []
            for label, port, root in servers:
                good, secs = concurrent(port, root, name, digests[name], args.concurrent, scratch,
                                        sources, direction)
                rates[label] = good * SIZES[name] / secs
                notes.append("%s %d/%d ok in %.1f s" % (label, good, args.concurrent, secs))
                failed += args.concurrent - good
            row("%d at once %s of %d MiB" % (args.concurrent, direction, SIZES[name] >> 20),
                rates, "   (" + ", ".join(notes) + ")")
        return 0 if failed == 0 else 1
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
