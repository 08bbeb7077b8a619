"""Tests of the access point simulator: its codec against bytes worked out
with hashlib, its devices on loopback, its TFTP client against tftpd-hpa,
and real broadcast inside a pair of test namespaces."""

import hashlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

import apsim_harness as h
import device
import helm

HERE = os.path.dirname(os.path.abspath(__file__))
REPLY_WAIT = 3.0  # seconds; the upper bound of every wait for a reply
SILENCE = 0.3     # seconds that show a request went unanswered


def header_bytes(command, seq, length, mac=b"\xff" * 6, digest=bytes(16)):
    return (b"\x09\x2b\x13\x38" + bytes([command, seq]) + length.to_bytes(2, "big")
            + b"\x00\x00\x10\x00" + digest + mac + b"\x01\x00")


class CodecTest(unittest.TestCase):
    def test_discover_request_is_the_signed_header(self):
        for password in ("", "secret"):
            with self.subTest(password=password):
                zeroed = header_bytes(1, 0x2A, 36)
                want = header_bytes(1, 0x2A, 36,
                                    digest=hashlib.md5(zeroed + password.encode()).digest())
                got = helm.build_datagram(helm.CMD_DISCOVER, 0x2A, helm.BROADCAST_MAC,
                                          password=password)
                self.assertEqual(got.hex(), want.hex())
                hd = helm.Header(got)
                self.assertEqual((hd.command, hd.sequence, hd.length, hd.result, hd.mac),
                                 (1, 0x2A, 36, 0, helm.BROADCAST_MAC))
                self.assertTrue(hd.digest_ok(got, password))
                self.assertFalse(hd.digest_ok(got, password + "x"))

    def test_request_entries(self):
        e = helm.encode_value
        cases = [
            ("get Version", helm.request_entry(12), "0C0003"),
            ("Action 3", helm.request_entry(5, e(helm.INT8, "3")), "05000403"),
            ("Set IP", helm.request_entry(3, e(helm.IPADDRESS, "192.168.0.50"))
             + helm.request_entry(4, e(helm.IPADDRESS, "255.255.255.0"))
             + helm.request_entry(5, e(helm.INT8, "1")),
             "030007C0A80032" "040007FFFFFF00" "05000401"),
            ("extended int8", helm.request_entry(18, e(helm.INT8, "2"), product=1),
             "FF0100120007" "02"),
            ("file name", helm.request_entry(93, e(helm.DISPLAYSTR, "00A0C5000001.WR")),
             "5D0012" + b"00A0C5000001.WR".hex().upper()),
            ("empty text", helm.request_entry(93, e(helm.DISPLAYSTR, "")), "5D0003"),
            ("bool8", helm.request_entry(7, e(helm.BOOL8, "true")), "07000401"),
            ("bool8 False", helm.request_entry(7, e(helm.BOOL8, "False")), "07000401"),
            ("bool16", helm.request_entry(7, e(helm.BOOL16, "true")), "0700050100"),
            ("int8 -1", helm.request_entry(5, e(helm.INT8, "-1")), "050004FF"),
        ]
        for name, got, want in cases:
            with self.subTest(name):
                self.assertEqual(got.hex().upper(), want)

    def test_get_version_request_length(self):
        mac = helm.mac_from_text("00a0c5 000001")
        got = helm.build_datagram(helm.CMD_GET, 3, mac, helm.request_entry(12), "pw")
        self.assertEqual(len(got), 39)
        self.assertEqual(got[6:8], b"\x00\x27")
        zeroed = header_bytes(5, 3, 39, mac=mac) + b"\x0c\x00\x03"
        self.assertEqual(got[12:28], hashlib.md5(zeroed + b"pw").digest())
        self.assertEqual([(x.product, x.ident, x.value) for x in
                          helm.parse_request_entries(got)], [(0, 12, b"")])

    def test_discovery_reply_bytes_and_decoding(self):
        d = device.Device({"mac": "00A0C5123456", "ip": "192.168.1.20",
                           "netmask": "255.255.255.0", "model": "KXR-5640AP",
                           "firmware": "2.1.0eu", "name": "hall", "product_code": 0x0102})
        entries = d.discovery_entries()
        want = ("EB0005" "0102"
                "01000D" + b"KXR-5640AP".hex().upper()
                + "020009" "00A0C5123456"
                "030007" "C0A80114"
                "040007" "FFFFFF00"
                "0C000A" + b"2.1.0eu".hex().upper()
                + "FB0007" + b"hall".hex().upper())
        self.assertEqual(entries.hex().upper(), want)
        reply = helm.build_datagram(helm.CMD_DISCOVER, 9, d.mac, entries, "", helm.RESULT_OK)
        self.assertEqual(int.from_bytes(reply[6:8], "big"), len(reply))
        self.assertEqual(helm.decode_discovery(reply), {
            235: "258", 1: "KXR-5640AP", 2: "00A0C5123456", 3: "192.168.1.20",
            4: "255.255.255.0", 12: "2.1.0eu", 251: "hall"})

    def test_reply_entries_count_three_bytes_of_head(self):
        # The console takes an entry's value length as its length field
        # minus 3, in the extended form too.
        self.assertEqual(helm.reply_entry(20, b"\x01", product=1).hex().upper(),
                         "FF0100140004" "01")
        got = helm.parse_reply_entries(b"\x00" * 36 + helm.reply_entry(20, b"\x05", 1)
                                       + helm.reply_entry(12, b"v1"))
        self.assertEqual([(x.product, x.ident, x.value) for x in got],
                         [(1, 20, b"\x05"), (0, 12, b"v1")])

    def test_value_texts(self):
        cases = [(helm.INT8, b"\xff", "-1"), (helm.UINT16, b"\x01\x00", "256"),
                 (helm.BOOL16, b"\x00\x01", "true"), (helm.IPADDRESS, b"\x0a\x00\x00\x01",
                                                       "10.0.0.1"),
                 (helm.MACADDRESS, b"\x00\x1a\xff\x00\x00\x01", "001AFF000001"),
                 (helm.DISPLAYSTR, b"AB\x00CD", "AB"), (helm.OCTETSTR, b"\x00\x1a", "001A")]
        for vtype, raw, text in cases:
            with self.subTest(vtype=vtype, text=text):
                self.assertEqual(helm.decode_value(vtype, raw), text)
        with self.assertRaises(helm.HelmError):
            helm.decode_value(helm.INT8, b"\x00\x00")

    def test_malformed_datagrams(self):
        for name, data in [("short", b"\x09\x2b\x13\x38" + bytes(20)),
                           ("magic", b"\x09\x2b\x13\x39" + bytes(32))]:
            with self.subTest(name):
                with self.assertRaises(helm.HelmError):
                    helm.Header(data)
        for name, entries in [("length below head", b"\x0c\x00\x02"),
                              ("past the end", b"\x0c\x00\x09ab"),
                              ("cut extended", b"\xff\x01\x00")]:
            with self.subTest(name):
                with self.assertRaises(helm.HelmError):
                    helm.parse_request_entries(bytes(36) + entries)


class Peer:
    """The console's side on loopback: one UDP socket."""

    def __init__(self, sim_port):
        self.port = sim_port
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("127.0.0.1", 0))
        self.seq = 0

    def close(self):
        self.sock.close()

    def send(self, command, mac, entries=b"", password="", dest="127.0.0.1", raw=None):
        self.seq = (self.seq + 1) & 0xFF
        data = raw or helm.build_datagram(command, self.seq, helm.mac_from_text(mac),
                                          entries, password)
        self.sock.sendto(data, (dest, self.port))
        return self.seq

    def receive(self, timeout=REPLY_WAIT):
        self.sock.settimeout(timeout)
        try:
            data, peer = self.sock.recvfrom(65536)
        except socket.timeout:
            return None, None
        return helm.Header(data), (data, peer)

    def replies(self, timeout=SILENCE):
        got = []
        while True:
            hd, rest = self.receive(timeout)
            if hd is None:
                return got
            got.append((hd, rest))

    def set(self, mac, entries, password=""):
        return self.send(helm.CMD_SET, mac, entries, password)


def action(n):
    return helm.request_entry(5, helm.encode_value(helm.INT8, n))


def transfer_entries(server, name, act):
    return (helm.request_entry(92, helm.ip_bytes(server))
            + helm.request_entry(93, name.encode()) + action(act))


A, B, C = "00A0C5000001", "00A0C5000002", "00A0C5000003"


class LoopbackTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.port = h.free_udp_port()
        cls.sim = h.Simulator([h.device(1), h.device(2, password="pw2"), h.device(3)],
                              helm_port=cls.port)
        cls.sim.start()
        cls.ctl = cls.sim.control

    @classmethod
    def tearDownClass(cls):
        cls.sim.stop()

    def setUp(self):
        self.ctl.faults(reset=True)
        self.peer = Peer(self.port)

    def tearDown(self):
        self.peer.close()

    def test_discovery_answered_by_every_device_from_its_own_address(self):
        self.peer.send(helm.CMD_DISCOVER, "FFFFFFFFFFFF", password="not theirs")
        got = self.peer.replies()
        peers = sorted(rest[1] for _, rest in got)
        self.assertEqual(peers, [("127.0.0.2", self.port), ("127.0.0.3", self.port),
                                 ("127.0.0.4", self.port)])
        macs = sorted(helm.decode_discovery(rest[0])[2] for _, rest in got)
        self.assertEqual(macs, [A, B, C])
        self.assertTrue(all(hd.sequence == self.peer.seq and hd.result == 0 for hd, _ in got))

    def test_discovery_to_one_mac_and_presence_probe(self):
        self.peer.send(helm.CMD_DISCOVER, B)
        got = self.peer.replies()
        self.assertEqual([helm.decode_discovery(r[0])[2] for _, r in got], [B])
        # The presence probe: a discovery for all with a fixed digest, sent
        # to one device's address, answered by that device only.
        probe = bytearray(helm.build_datagram(helm.CMD_DISCOVER, 7, helm.BROADCAST_MAC))
        probe[12:28] = b"\x5a" * 16
        self.peer.send(0, "FFFFFFFFFFFF", raw=bytes(probe), dest="127.0.0.4")
        got = self.peer.replies()
        self.assertEqual(len(got), 1)
        self.assertEqual(got[0][1][1], ("127.0.0.4", self.port))
        self.assertEqual(helm.decode_discovery(got[0][1][0])[2], C)

    def test_get_checks_the_digest_with_the_device_password(self):
        cases = [("pw2", 0, [(0, 12, b"2.0.2")]), ("", 1, []), ("PW2", 1, [])]
        for password, result, entries in cases:
            with self.subTest(password=password):
                seq = self.peer.send(helm.CMD_GET, B, helm.request_entry(12), password)
                hd, (data, peer) = self.peer.receive()
                self.assertEqual((hd.sequence, hd.result, hd.mac), (seq, result,
                                                                     helm.mac_from_text(B)))
                self.assertEqual([(x.product, x.ident, x.value)
                                  for x in helm.parse_reply_entries(data)], entries)
                self.assertEqual(hd.length, len(data))

    def test_requests_that_get_an_error_or_nothing(self):
        cases = [
            ("unknown variable", helm.CMD_GET, helm.request_entry(77), 2),
            ("unknown command", 7, b"", 3),
            ("flash before any fetch", helm.CMD_SET, action(4), 2),
            ("fetch without a server", helm.CMD_SET,
             helm.request_entry(93, b"x.bin") + action(10), 2),
            ("unknown action", helm.CMD_SET, action(99), 2),
        ]
        for name, command, entries, result in cases:
            with self.subTest(name):
                seq = self.peer.send(command, A, entries)
                hd, _ = self.peer.receive()
                self.assertEqual((hd.sequence, hd.result), (seq, result))
        # A length field that is not the datagram's size, and a request for
        # another MAC, are not answered: the next request's reply comes first.
        bad = bytearray(helm.build_datagram(helm.CMD_GET, 200, helm.mac_from_text(A),
                                            helm.request_entry(12)))
        bad[7] += 1
        self.peer.send(0, A, raw=bytes(bad))
        self.peer.send(helm.CMD_GET, "00A0C5FFFFFF", helm.request_entry(12))
        seq = self.peer.send(helm.CMD_GET, A, helm.request_entry(12))
        self.assertEqual([hd.sequence for hd, _ in self.peer.replies()], [seq])

    def test_settings_are_kept_and_read_back(self):
        e = helm.request_entry(18, b"\x02", 1) + helm.request_entry(19, b"\x01", 1)
        self.peer.set(C, e)
        self.assertEqual(self.peer.receive()[0].result, 0)
        self.assertEqual(self.ctl.state(C)["settings"], {"1/18": "02", "1/19": "01"})
        self.peer.send(helm.CMD_GET, C, helm.request_entry(18, product=1))
        _, (data, _) = self.peer.receive()
        self.assertEqual([(x.product, x.ident, x.value) for x in
                          helm.parse_reply_entries(data)], [(1, 18, b"\x02")])

    def test_fault_switches(self):
        def one_get(mac=A, password=""):
            return self.peer.send(helm.CMD_GET, mac, helm.request_entry(12), password)

        with self.subTest("silent"):
            self.ctl.faults(A, silent=True)
            one_get()
            seq = one_get(C)
            self.assertEqual([hd.sequence for hd, _ in self.peer.replies()], [seq])
            self.ctl.faults(A, silent=False)
        with self.subTest("wrong port"):
            self.ctl.faults(A, wrong_port=True)
            one_get()
            hd, (_, peer) = self.peer.receive()
            self.assertEqual(peer[0], "127.0.0.2")
            self.assertNotEqual(peer[1], self.port)
            self.ctl.faults(A, wrong_port=False)
        with self.subTest("wrong mac"):
            self.ctl.faults(A, wrong_mac=True)
            one_get()
            self.assertEqual(self.peer.receive()[0].mac.hex().upper(), "00A0C5000000")
            self.peer.send(helm.CMD_DISCOVER, A)
            _, (data, _) = self.peer.receive()
            self.assertEqual(helm.decode_discovery(data)[2], "00A0C5000000")
            self.ctl.faults(A, wrong_mac=False)
        with self.subTest("chosen result"):
            self.ctl.faults(A, result=6, result_on=["set"])
            self.peer.set(A, action(18))
            self.assertEqual(self.peer.receive()[0].result, 6)
            one_get()
            self.assertEqual(self.peer.receive()[0].result, 0)
            self.ctl.faults(A, result=None)
        with self.subTest("duplicates"):
            self.ctl.faults(A, duplicate=2)
            seq = one_get()
            self.assertEqual([hd.sequence for hd, _ in self.peer.replies()], [seq] * 3)
            self.ctl.faults(A, duplicate=0)
        with self.subTest("delay and late acknowledgement"):
            self.ctl.faults(A, delay=0.4)
            self.ctl.faults(C, late_ack=0.4)
            first = one_get()
            second = self.peer.set(C, action(3))
            third = one_get(C)
            got = [hd.sequence for hd, _ in self.peer.replies(timeout=REPLY_WAIT)]
            self.assertEqual(got[0], third)
            self.assertEqual(sorted(got[1:]), sorted([first, second]))

    def test_set_ip_moves_the_device(self):
        e = (helm.request_entry(3, helm.ip_bytes("127.0.0.60"))
             + helm.request_entry(4, helm.ip_bytes("255.255.0.0")) + action(3))
        self.peer.set(C, e)
        hd, (_, peer) = self.peer.receive()
        self.assertEqual((hd.result, peer), (0, ("127.0.0.4", self.port)))
        self.ctl.wait_for(lambda c: c.state(C)["ip"] == "127.0.0.60")
        self.assertEqual(self.ctl.state(C)["netmask"], "255.255.0.0")
        self.peer.send(helm.CMD_DISCOVER, "FFFFFFFFFFFF", dest="127.0.0.60")
        _, (data, peer) = self.peer.receive()
        self.assertEqual(peer, ("127.0.0.60", self.port))
        self.assertEqual(helm.decode_discovery(data)[3], "127.0.0.60")
        back = (helm.request_entry(3, helm.ip_bytes("127.0.0.4"))
                + helm.request_entry(4, helm.ip_bytes("255.0.0.0")) + action(3))
        self.peer.set(C, back)
        self.assertEqual(self.peer.receive()[0].result, 0)
        self.ctl.wait_for(lambda c: c.state(C)["ip"] == "127.0.0.4")

    def test_restart_makes_the_device_silent_for_a_while(self):
        since = len(self.ctl.events())
        self.peer.set(A, action(1))
        self.assertEqual(self.peer.receive()[0].result, 0)
        self.ctl.wait_event("restart", A, since)
        self.peer.send(helm.CMD_GET, A, helm.request_entry(12))
        self.assertEqual(self.peer.replies(), [])
        self.ctl.wait_for(lambda c: not c.state(A)["restarting"], timeout=5)
        seq = self.peer.send(helm.CMD_GET, A, helm.request_entry(12))
        self.assertEqual(self.peer.receive()[0].sequence, seq)


@unittest.skipUnless(h.is_root() and shutil.which("in.tftpd"),
                     "needs root and in.tftpd (tftpd-hpa) as the TFTP peer")
class TftpTest(unittest.TestCase):
    """The devices' TFTP client against tftpd-hpa on loopback."""

    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="apsim-tftp-")
        cls.tftp_port = h.free_udp_port()
        cls.tftpd = subprocess.Popen(
            ["in.tftpd", "-L", "-4", "-a", "127.0.0.1:%d" % cls.tftp_port, "-c", "-p", "-s",
             "-u", "root", "-U", "077", cls.root],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.port = h.free_udp_port()
        cls.sim = h.Simulator([h.device(1, config="model line\nssid = hall\n",
                                        results={"client_info": "c" * 700}),
                               h.device(2, flash_firmware="3.0.0")],
                              helm_port=cls.port, tftp_port=cls.tftp_port)
        cls.sim.start()
        cls.ctl = cls.sim.control

    @classmethod
    def tearDownClass(cls):
        cls.sim.stop()
        cls.tftpd.terminate()
        cls.tftpd.wait(5)
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        self.ctl.faults(reset=True)
        self.peer = Peer(self.port)

    def tearDown(self):
        self.peer.close()

    def served(self, name, content):
        with open(os.path.join(self.root, name), "wb") as f:
            f.write(content)
        return hashlib.md5(content).hexdigest()

    def transfer(self, mac, name, act, wait=15):
        self.peer.set(mac, transfer_entries("127.0.0.1", name, act))
        hd, _ = self.peer.receive(timeout=wait)
        return hd

    def test_fetch_sizes_at_block_edges(self):
        for size in (0, 1, 511, 512, 1024, 1500):
            with self.subTest(size=size):
                name = "img%d.bin" % size
                md5 = self.served(name, os.urandom(size))
                self.assertEqual(self.transfer(A, name, 10).result, 0)
                last = self.ctl.state(A)["fetched"][-1]
                self.assertEqual((last["name"], last["ok"], last["size"], last["md5"]),
                                 (name, True, size, md5))

    def test_put_configuration_and_result_files(self):
        for act, name, want in [(13, "00A0C5000001.RD", b"model line\nssid = hall\n"),
                                (17, "clients.txt", b"c" * 700)]:
            with self.subTest(name):
                self.assertEqual(self.transfer(A, name, act).result, 0)
                with open(os.path.join(self.root, name), "rb") as f:
                    self.assertEqual(f.read(), want)
        # A result file the device does not have: not done, nothing sent.
        self.assertEqual(self.transfer(A, "survey.txt", 16).result, 2)
        self.assertFalse(os.path.exists(os.path.join(self.root, "survey.txt")))

    def test_fetch_then_flash(self):
        self.served("00A0C5000002.WR", b"model\nssid = new\n")
        self.assertEqual(self.transfer(B, "00A0C5000002.WR", 10).result, 0)
        self.peer.set(B, action(4))
        self.assertEqual(self.peer.receive()[0].result, 0)
        self.assertEqual(self.ctl.state(B)["config"], "model\nssid = new\n")
        self.served("fw.img", b"\x7fIMG" * 300)
        self.assertEqual(self.transfer(B, "fw.img", 10).result, 0)
        self.peer.set(B, action(4))
        self.assertEqual(self.peer.receive()[0].result, 0)
        state = self.ctl.state(B)
        self.assertEqual(state["firmware"], "3.0.0")
        self.assertEqual([f["kind"] for f in state["flashed"]], ["config", "firmware"])

    def test_flashed_configuration_gives_the_password(self):
        def result(entries, password, command=helm.CMD_SET):
            self.peer.send(command, A, entries, password)
            return self.peer.receive(timeout=15)[0].result
        name = "00A0C5000001.WR"
        current = ""
        config = self.ctl.state(A)["config"]
        try:
            for text, new in [(b"KXR-5640AP\r\nssid = x\r\npassword =n3w\r\n", "n3w"),
                              (b"KXR-5640AP\r\nssid = y\r\n", "n3w"),  # no line: kept
                              (b"KXR-5640AP\npassword = \n", "")]:
                with self.subTest(text=text):
                    self.served(name, text)
                    self.assertEqual(result(transfer_entries("127.0.0.1", name, 10), current), 0)
                    self.assertEqual(result(action(4), current), 0)
                    current = new
                    get = helm.request_entry(12)
                    self.assertEqual(result(get, new, helm.CMD_GET), 0)
                    self.assertEqual(result(get, new + "x", helm.CMD_GET), 1)
        finally:
            self.ctl.update(A, password="", config=config)

    def test_missing_file_is_not_done(self):
        self.assertEqual(self.transfer(A, "nothere.bin", 10).result, 2)
        last = self.ctl.state(A)["fetched"][-1]
        self.assertFalse(last["ok"])
        self.assertIn("server error 1", last["error"])

    def test_lost_packets_are_recovered(self):
        content = os.urandom(1300)
        md5 = self.served("lossy.bin", content)
        # The client waits longer than the server (1 s), so the server's
        # repeated DATA is what brings each lost ACK back.
        self.ctl.faults(A, tftp_drop_ack=[1, 3], tftp_timeout=3.0)
        since = len(self.ctl.events())
        self.assertEqual(self.transfer(A, "lossy.bin", 10).result, 0)
        ev = self.ctl.wait_event("fetch", A, since)[0]
        self.assertEqual((ev["md5"], ev["lost"], ev["resent"]), (md5, 2, 2))
        self.ctl.faults(A, tftp_drop_ack=[], tftp_drop_data=[1, 2], tftp_timeout=0.3)
        since = len(self.ctl.events())
        self.assertEqual(self.transfer(A, "clients2.txt", 17).result, 0)
        ev = self.ctl.wait_event("put", A, since)[0]
        self.assertEqual((ev["ok"], ev["lost"], ev["resent"]), (True, 2, 2))
        with open(os.path.join(self.root, "clients2.txt"), "rb") as f:
            self.assertEqual(f.read(), b"c" * 700)

    def test_transfer_that_stops_half_way(self):
        self.served("half.bin", os.urandom(2000))
        self.ctl.faults(A, tftp_stop_after=2)
        since = len(self.ctl.events())
        self.peer.set(A, transfer_entries("127.0.0.1", "half.bin", 10))
        ev = self.ctl.wait_event("fetch", A, since, timeout=10)[0]
        self.assertFalse(ev["ok"])
        self.assertIn("abandoned", ev["error"])
        self.assertEqual(self.peer.replies(), [])


@unittest.skipUnless(h.is_root() and shutil.which("ip"), "needs root for network namespaces")
class NamespaceTest(unittest.TestCase):
    """Real broadcast and real port 69 between two namespaces of the test's own."""

    def discover(self, lab, count, dest="255.255.255.255", wait=REPLY_WAIT):
        run = lab.run_console([os.path.join(HERE, "helm_discover.py"), "--expect", str(count),
                               "--wait", str(wait), "--dest", dest])
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        got = [json.loads(line) for line in run.stdout.decode().splitlines()]
        return sorted((g["peer"], g["mac"], g["ip"]) for g in got)

    def request(self, lab, mac, entries):
        run = lab.run_console([os.path.join(HERE, "helm_request.py"), "--mac", mac,
                               "--entries", entries.hex()])
        return run.stdout.strip().decode() if run.returncode == 0 else "no reply"

    def test_broadcast_discovery_set_ip_and_fetch_on_port_69(self):
        devices = [h.device(n, subnet="10.77.0", ip="10.77.0.%d" % (10 + n),
                            netmask="255.255.255.0") for n in (1, 2, 3)]
        with h.NetnsLab("apsim") as lab, h.Simulator(devices, lab=lab) as sim:
            self.assertEqual(self.discover(lab, 3), [
                ("10.77.0.11:64512", A, "10.77.0.11"), ("10.77.0.12:64512", B, "10.77.0.12"),
                ("10.77.0.13:64512", C, "10.77.0.13")])
            # A probe to one address reaches that device alone, not the hub.
            self.assertEqual(self.discover(lab, 0, dest="10.77.0.12", wait=SILENCE * 2),
                             [("10.77.0.12:64512", B, "10.77.0.12")])
            move = (helm.request_entry(3, helm.ip_bytes("10.77.0.50"))
                    + helm.request_entry(4, helm.ip_bytes("255.255.255.0")) + action(3))
            self.assertEqual(self.request(lab, C, move), "0")
            sim.control.wait_for(lambda c: c.state(C)["ip"] == "10.77.0.50")
            self.assertIn(("10.77.0.50:64512", C, "10.77.0.50"), self.discover(lab, 3))
            if shutil.which("in.tftpd"):
                self._fetch_on_port_69(lab, sim)

    def _fetch_on_port_69(self, lab, sim):
        root = tempfile.mkdtemp(prefix="apsim-ns-")
        try:
            with open(os.path.join(root, "fw.bin"), "wb") as f:
                f.write(b"\x01" * 1025)
            tftpd = subprocess.Popen(
                ["ip", "netns", "exec", lab.console_ns, "in.tftpd", "-L", "-4",
                 "-a", "%s:69" % lab.console_ip, "-s", "-u", "root", root],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                entries = transfer_entries(lab.console_ip, "fw.bin", 10)
                # in.tftpd may still be binding its port: ask again, within a deadline.
                deadline = time.monotonic() + 10
                while True:
                    result = self.request(lab, B, entries)
                    if result == "0" or time.monotonic() > deadline:
                        break
                self.assertEqual(result, "0")
                fetched = sim.control.state(B)["fetched"][-1]
                self.assertEqual(fetched["md5"], hashlib.md5(b"\x01" * 1025).hexdigest())
            finally:
                tftpd.terminate()
                tftpd.wait(5)
        finally:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
