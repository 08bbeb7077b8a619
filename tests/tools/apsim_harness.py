"""Test harness for the access point simulator (tools/apsim).

    with Simulator(devices, helm_port=port) as sim:       # loopback
        sim.control.state("00A0C5000001")["ip"]

    with NetnsLab("disc") as lab:                         # root only
        with Simulator(devices, lab=lab) as sim:          # runs in lab.devices_ns
            lab.run_console(["python3", ...])             # runs in lab.console_ns

Every wait is bounded; everything created is removed on exit.  Nothing is
sent outside loopback or the lab's own namespaces: the lab's veth pair is
created inside the namespaces and never touches the machine's own.
"""

import json
import os
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
APSIM = os.path.join(ROOT, "tools", "apsim", "apsim.py")
sys.path.insert(0, os.path.dirname(APSIM))

START_TIMEOUT = 10.0  # seconds for the simulator to bind and say READY
STOP_TIMEOUT = 5.0


def free_udp_port(address="127.0.0.1"):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((address, 0))
    port = s.getsockname()[1]
    s.close()
    return port


def is_root():
    return os.geteuid() == 0


class Control:
    """The simulator's control channel: one JSON object per line."""

    def __init__(self, path, timeout=5.0):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(path)
        self.buf = b""

    def close(self):
        self.sock.close()

    def request(self, **req):
        self.sock.sendall(json.dumps(req).encode() + b"\n")
        while b"\n" not in self.buf:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("simulator closed the control channel")
            self.buf += chunk
        line, self.buf = self.buf.split(b"\n", 1)
        answer = json.loads(line)
        if not answer.get("ok"):
            raise RuntimeError(answer.get("error", "control request failed"))
        return answer

    def state(self, mac):
        return self.request(cmd="state", mac=mac)["device"]

    def devices(self):
        return self.request(cmd="devices")["devices"]

    def faults(self, mac="*", reset=False, **faults):
        self.request(cmd="faults", mac=mac, reset=reset, faults=faults)

    def update(self, mac="*", **fields):
        self.request(cmd="update", mac=mac, fields=fields)

    def events(self, since=0, mac=None):
        req = {"cmd": "events", "since": since}
        if mac:
            req["mac"] = mac
        return self.request(**req)["events"]

    def wait_for(self, predicate, timeout=10.0, interval=0.05):
        """Polls predicate(self) until it returns a true value or the time is up."""
        deadline = time.monotonic() + timeout
        while True:
            value = predicate(self)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise TimeoutError("simulator state not reached in %.1f s" % timeout)
            time.sleep(interval)

    def wait_event(self, kind, mac=None, since=0, timeout=10.0):
        def found(c):
            return [e for e in c.events(since, mac) if e["kind"] == kind]
        return self.wait_for(found, timeout)


class Simulator:
    """Starts tools/apsim as a child process and connects to its control socket."""

    def __init__(self, devices, helm_port=64512, hub=None, tftp_port=69, lab=None):
        self.description = {"devices": devices}
        self.helm_port = helm_port
        self.hub = hub
        self.tftp_port = tftp_port
        self.lab = lab
        self.proc = None
        self.control = None
        self.dir = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self.dir = tempfile.mkdtemp(prefix="apsim-")
        devices_path = os.path.join(self.dir, "devices.json")
        with open(devices_path, "w", encoding="utf-8") as f:
            json.dump(self.description, f)
        self.control_path = os.path.join(self.dir, "control.sock")
        cmd = [sys.executable, APSIM, "--devices", devices_path, "--control", self.control_path,
               "--helm-port", str(self.helm_port), "--tftp-port", str(self.tftp_port)]
        if self.lab:
            cmd = ["ip", "netns", "exec", self.lab.devices_ns] + cmd + [
                "--hub", "0.0.0.0:%d" % self.helm_port, "--iface", self.lab.devices_if]
        elif self.hub:
            cmd += ["--hub", self.hub]
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.monotonic() + START_TIMEOUT
        line = b""
        while b"\n" not in line:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.proc.stdout], [], [], max(0.0, left))
            if not ready:
                self.stop()
                raise TimeoutError("simulator did not start")
            chunk = os.read(self.proc.stdout.fileno(), 256)
            if not chunk:
                err = self.proc.stderr.read().decode(errors="replace")
                self.stop()
                raise RuntimeError("simulator ended at start: " + err)
            line += chunk
        # A filesystem socket is reachable from every network namespace.
        self.control = Control(self.control_path)

    def stop(self):
        if self.control:
            try:
                self.control.request(cmd="quit")
            except (OSError, RuntimeError, ValueError):
                pass
            self.control.close()
            self.control = None
        if self.proc:
            try:
                self.proc.wait(STOP_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(STOP_TIMEOUT)
            for stream in (self.proc.stdout, self.proc.stderr):
                stream.close()
            self.proc = None
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
            self.dir = None


def _ip(*args, check=True):
    return subprocess.run(["ip"] + list(args), check=check, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=10)


class NetnsLab:
    """Two network namespaces joined by a veth pair (root only).

    console ns: console_if with console_ip/24, a route for 255.255.255.255
                so that the limited broadcast leaves through the veth;
    devices ns: devices_if; the simulator adds the devices' addresses.
    """

    def __init__(self, tag, subnet="10.77.0"):
        suffix = "%s-%d" % (tag, os.getpid())
        self.console_ns = "nv-con-" + suffix
        self.devices_ns = "nv-dev-" + suffix
        self.console_if = "nvc0"
        self.devices_if = "nvd0"
        self.subnet = subnet
        self.console_ip = subnet + ".1"
        self.made = []

    def __enter__(self):
        try:
            for ns in (self.console_ns, self.devices_ns):
                _ip("netns", "add", ns)
                self.made.append(ns)
                _ip("-n", ns, "link", "set", "lo", "up")
            # Both ends are created inside the namespaces, never in ours.
            _ip("-n", self.console_ns, "link", "add", self.console_if, "type", "veth",
                "peer", "name", self.devices_if, "netns", self.devices_ns)
            _ip("-n", self.console_ns, "addr", "add", self.console_ip + "/24",
                "dev", self.console_if)
            _ip("-n", self.console_ns, "link", "set", self.console_if, "up")
            _ip("-n", self.devices_ns, "link", "set", self.devices_if, "up")
            _ip("-n", self.console_ns, "route", "add", "255.255.255.255/32",
                "dev", self.console_if)
        except Exception:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        for ns in reversed(self.made):
            _ip("netns", "del", ns, check=False)
        self.made = []

    def run_console(self, cmd, timeout=30, env=None):
        """Runs cmd inside the console namespace; returns the CompletedProcess."""
        return subprocess.run(["ip", "netns", "exec", self.console_ns] + list(cmd),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=timeout, env=env)


def device(n, subnet="127.0.0", **fields):
    """A device description with defaults: MAC 00A0C50000nn, address subnet.n+1."""
    desc = {"mac": "00A0C50000%02X" % n, "ip": "%s.%d" % (subnet, n + 1),
            "netmask": "255.0.0.0" if subnet.startswith("127.") else "255.255.255.0",
            "model": "KXR-5640AP", "firmware": "2.0.%d" % n, "name": "ap-%d" % n,
            "password": "", "restart_time": 1.0}
    desc.update(fields)
    return desc
