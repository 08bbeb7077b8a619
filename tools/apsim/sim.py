"""The simulator: sockets, timing, TFTP workers and the control channel.

Sockets
  hub      one socket (address and port chosen at start) that receives the
           console's HELM requests for every device: on loopback the
           console's HELM destination points at it; in a namespace it is
           bound to 0.0.0.0:64512 and receives the real broadcasts.  Each
           datagram goes to every device whose MAC it names (or to all for a
           discovery of FF:FF:FF:FF:FF:FF).
  device   one socket per device on its own address and the HELM port: it
           receives what is sent to that device's address (the presence
           probe) and sends all of that device's replies, so replies come
           from the device's address and the HELM port.
  control  a Unix stream socket; one JSON object per line each way.

Everything but the TFTP transfers runs on one thread; a transfer runs on a
worker thread of its own and hands its outcome back through a queue.
"""

import heapq
import itertools
import json
import os
import queue
import selectors
import socket
import subprocess
import threading
import time
import traceback

import helm
import tftp
from device import FAULT_DEFAULTS, Device

MAX_DATAGRAM = 65536


class Simulator:
    def __init__(self, description, control_path, helm_port=64512, hub=None,
                 tftp_port=69, iface=None):
        self.helm_port = helm_port
        self.hub_address = hub          # (ip, port) or None
        self.tftp_port = tftp_port
        self.iface = iface              # namespace mode: addresses go on it
        self.control_path = control_path
        self.devices = [Device(desc) for desc in description.get("devices", [])]
        macs = [d.mac for d in self.devices]
        if len(set(macs)) != len(macs):
            raise ValueError("two devices share a MAC address")
        ips = [d.ip for d in self.devices]
        if len(set(ips)) != len(ips):
            raise ValueError("two devices share an address")
        if hub and hub[1] == helm_port and hub[0] in ips:
            # A probe to that address could not be told from a request for all.
            raise ValueError("the hub %s:%d is a device's own socket" % hub)
        self.selector = selectors.DefaultSelector()
        self.timers = []
        self.counter = itertools.count()
        self.done = queue.Queue()
        self.wake_r, self.wake_w = socket.socketpair()
        self.events = []
        self.events_lock = threading.Lock()
        self.own_sockets = {}   # device -> socket on its address
        self.alt_sockets = {}   # device -> socket on another port (fault)
        self.added_addresses = set()
        self.running = True

    # --- set-up ---------------------------------------------------------

    def start(self):
        self.selector.register(self.wake_r, selectors.EVENT_READ, ("wake", None))
        if self.hub_address:
            hub = self._udp(self.hub_address)
            self.selector.register(hub, selectors.EVENT_READ, ("hub", None))
        for d in self.devices:
            self._bind_device(d)
        if os.path.exists(self.control_path):
            os.unlink(self.control_path)
        ctl = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        ctl.bind(self.control_path)
        os.chmod(self.control_path, 0o600)
        ctl.listen(8)
        ctl.setblocking(False)
        self.selector.register(ctl, selectors.EVENT_READ, ("listen", None))

    def _udp(self, address):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        # The hub on 0.0.0.0 and the devices on their own addresses share
        # the HELM port.
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
        s.bind(address)
        s.setblocking(False)
        return s

    def _bind_device(self, d):
        if self.iface:
            self._add_address(d.ip, d.netmask)
        try:
            own = self._udp((d.ip, self.helm_port))
            alt = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            alt.bind((d.ip, 0))
        except OSError as e:
            self.event(d, "bind_failed", ip=d.ip, error=str(e))
            return
        self.own_sockets[d] = own
        self.alt_sockets[d] = alt
        self.selector.register(own, selectors.EVENT_READ, ("device", d))

    def _unbind_device(self, d):
        own = self.own_sockets.pop(d, None)
        if own is not None:
            self.selector.unregister(own)
            own.close()
        alt = self.alt_sockets.pop(d, None)
        if alt is not None:
            alt.close()

    def _add_address(self, ip, netmask):
        prefix = bin(int.from_bytes(helm.ip_bytes(netmask), "big")).count("1")
        cidr = "%s/%d" % (ip, prefix)
        if cidr in self.added_addresses:
            return
        # Only ever run inside the test's own namespace (the harness passes
        # --iface only there); arguments are checked addresses, no shell.
        rc = subprocess.run(["ip", "addr", "add", cidr, "dev", self.iface],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        if rc == 0:
            self.added_addresses.add(cidr)

    # --- events and timers --------------------------------------------------

    def event(self, device, what, **fields):
        with self.events_lock:
            record = {"i": len(self.events), "t": round(time.time(), 3),
                      "mac": device.mac_text if device else "", "kind": what}
            record.update(fields)
            self.events.append(record)

    def at(self, delay, action):
        heapq.heappush(self.timers, (time.monotonic() + max(0.0, delay),
                                     next(self.counter), action))

    # --- the loop -------------------------------------------------------

    def run(self):
        while self.running:
            timeout = None
            if self.timers:
                timeout = max(0.0, self.timers[0][0] - time.monotonic())
            for key, _ in self.selector.select(timeout):
                self._guarded(self._ready, key)
            while True:
                try:
                    action = self.done.get_nowait()
                except queue.Empty:
                    break
                self._guarded(action)
            now = time.monotonic()
            while self.timers and self.timers[0][0] <= now:
                _, _, action = heapq.heappop(self.timers)
                self._guarded(action)
        self._close()

    def _ready(self, key):
        kind, owner = key.data
        if kind == "wake":
            self.wake_r.recv(4096)
        elif kind == "listen":
            self._accept(key.fileobj)
        elif kind == "control":
            self._control_read(key.fileobj, owner)
        else:
            self._receive(key.fileobj, owner)

    def _guarded(self, action, *args):
        """A fault in the simulator is reported, and the others go on."""
        try:
            action(*args)
        except Exception as e:  # noqa: BLE001 - the loop must survive
            traceback.print_exc()
            self.event(None, "internal_error", error="%s: %s" % (e.__class__.__name__, e))

    def _close(self):
        for key in list(self.selector.get_map().values()):
            key.fileobj.close()
        for s in self.alt_sockets.values():
            s.close()
        try:
            os.unlink(self.control_path)
        except OSError:
            pass

    # --- HELM -------------------------------------------------------------

    def _receive(self, sock, owner):
        while True:
            try:
                data, peer = sock.recvfrom(MAX_DATAGRAM)
            except (BlockingIOError, InterruptedError):
                return
            except OSError:
                return
            self._datagram(data, peer, owner)

    def _datagram(self, data, peer, owner):
        try:
            header = helm.Header(data)
        except helm.HelmError:
            return
        if header.length != len(data):
            return
        targets = [owner] if owner is not None else self.devices
        for d in targets:
            if not d.accepts(header, owner is not None):
                continue
            self.event(d, "request", command=header.command, sequence=header.sequence,
                       peer="%s:%d" % peer, probe=owner is not None,
                       digest_ok=header.digest_ok(data, d.password),
                       digest_empty=header.digest_ok(data, ""))
            if d.faults["silent"] or d.restarting():
                self.event(d, "ignored", sequence=header.sequence)
                continue
            plan = d.handle(data, header)
            if plan.transfers:
                self._start_transfers(d, plan, peer)
            else:
                self._schedule_reply(d, plan, peer)

    def _schedule_reply(self, d, plan, peer):
        delay = float(d.faults["delay"])
        if plan.command == helm.CMD_SET:
            delay += float(d.faults["late_ack"])
        self.at(delay, lambda: self._reply(d, plan, peer))

    def _reply(self, d, plan, peer):
        datagram = helm.build_datagram(plan.command, plan.sequence, d.reply_mac(),
                                       plan.entries, d.password, plan.result)
        sock = self.alt_sockets.get(d) if d.faults["wrong_port"] else self.own_sockets.get(d)
        copies = 1 + int(d.faults["duplicate"])
        if sock is not None:
            for _ in range(copies):
                try:
                    sock.sendto(datagram, peer)
                except OSError as e:
                    self.event(d, "send_failed", error=str(e))
                    break
        self.event(d, "reply", command=plan.command, sequence=plan.sequence,
                   result=plan.result, copies=copies, size=len(datagram))
        if plan.new_ip:
            self._change_ip(d, *plan.new_ip)
        if plan.restart:
            d.silent_until = time.monotonic() + d.restart_time
            self.event(d, "restart", seconds=d.restart_time)

    def _change_ip(self, d, address, netmask):
        old = (d.ip, d.netmask)
        self._unbind_device(d)
        d.ip, d.netmask = address, netmask
        self._bind_device(d)
        self.event(d, "ip_changed", old=old[0], ip=address, netmask=netmask)

    # --- TFTP -------------------------------------------------------------

    def _start_transfers(self, d, plan, peer):
        local_ip = d.ip
        port = int(d.tftp_port or self.tftp_port)
        faults = {
            "drop_ack": list(d.faults["tftp_drop_ack"]),
            "drop_data": list(d.faults["tftp_drop_data"]),
            "stop_after": d.faults["tftp_stop_after"],
            "timeout": d.faults["tftp_timeout"],
            "retries": d.faults["tftp_retries"],
        }
        for t in plan.transfers:
            self.event(d, "transfer_start", content=t.kind, name=t.name, server=t.server)

        def work():
            outcomes = []
            for t in plan.transfers:
                data, error, abandoned = None, None, False
                stats = {}
                try:
                    if t.kind == "fetch":
                        data = tftp.fetch(local_ip, (t.server, port), t.name, faults, stats)
                    else:
                        tftp.put(local_ip, (t.server, port), t.name, t.content, faults, stats)
                except tftp.Abandoned as e:
                    error, abandoned = "abandoned: %s" % e, True
                except (tftp.TransferError, OSError) as e:
                    error = str(e) or e.__class__.__name__
                t.stats = stats
                outcomes.append((t, data, error, abandoned))
                if error:
                    break
            self.done.put(lambda: self._transfers_done(d, plan, peer, outcomes))
            self.wake_w.send(b"x")

        threading.Thread(target=work, daemon=True).start()

    def _transfers_done(self, d, plan, peer, outcomes):
        ok = True
        for t, data, error, _ in outcomes:
            if t.kind == "fetch":
                entry = d.record_fetch(t, data, error)
                self.event(d, "fetch", **entry, **t.stats)
            else:
                entry = d.record_put(t, error)
                self.event(d, "put", **entry, **t.stats)
            ok = ok and error is None
        if not ok or len(outcomes) < len(plan.transfers):
            plan.result = helm.RESULT_NOT_DONE
        if any(abandoned for _, _, _, abandoned in outcomes):
            return  # a device that gave up half-way says nothing more
        if d.faults["silent"] or d.restarting():
            return
        self._schedule_reply(d, plan, peer)

    # --- control ------------------------------------------------------------

    def _accept(self, listener):
        try:
            conn, _ = listener.accept()
        except OSError:
            return
        conn.setblocking(False)
        self.selector.register(conn, selectors.EVENT_READ, ("control", {"buf": b""}))

    def _control_read(self, conn, ctx):
        try:
            chunk = conn.recv(65536)
        except (BlockingIOError, InterruptedError):
            return
        except OSError:
            chunk = b""
        if not chunk:
            self.selector.unregister(conn)
            conn.close()
            return
        ctx["buf"] += chunk
        while b"\n" in ctx["buf"]:
            line, ctx["buf"] = ctx["buf"].split(b"\n", 1)
            if not line.strip():
                continue
            try:
                answer = self.control(json.loads(line))
            except (ValueError, KeyError, TypeError) as e:
                answer = {"ok": False, "error": str(e)}
            conn.setblocking(True)
            try:
                conn.sendall(json.dumps(answer).encode() + b"\n")
            except OSError:
                pass
            conn.setblocking(False)

    def _devices_named(self, request):
        mac = request.get("mac", "*")
        if mac == "*":
            return list(self.devices)
        wanted = helm.mac_from_text(mac)
        found = [d for d in self.devices if d.mac == wanted]
        if not found:
            raise KeyError("no device %s" % mac)
        return found

    def control(self, request):
        cmd = request.get("cmd")
        if cmd == "ping":
            return {"ok": True}
        if cmd == "devices":
            return {"ok": True, "devices": [d.state() for d in self.devices]}
        if cmd == "state":
            return {"ok": True, "device": self._devices_named(request)[0].state()}
        if cmd == "faults":
            for d in self._devices_named(request):
                if request.get("reset"):
                    d.set_faults({k: None for k in FAULT_DEFAULTS})
                d.set_faults(request.get("faults", {}))
            return {"ok": True}
        if cmd == "update":
            for d in self._devices_named(request):
                d.update(request.get("fields", {}))
            return {"ok": True}
        if cmd == "events":
            since = int(request.get("since", 0))
            mac = request.get("mac")
            if mac:
                mac = helm.mac_text(helm.mac_from_text(mac))
            with self.events_lock:
                chosen = [e for e in self.events[since:] if not mac or e["mac"] == mac]
                total = len(self.events)
            return {"ok": True, "events": chosen, "next": total}
        if cmd == "quit":
            self.running = False
            return {"ok": True}
        return {"ok": False, "error": "unknown command %r" % cmd}
