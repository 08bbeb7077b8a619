"""The devices' TFTP client (RFC 1350): fetch a file (RRQ) or put one (WRQ).

Each transfer runs on a socket of its own, bound to the device's address so
that the server sees the transfer come from the device.  The client locks on
to the port of the server's first answer (its transfer identifier, RFC 1350
section 4) and answers packets from any other port with error 5.  Blocks are
512 bytes; a shorter block ends the transfer; block numbers wrap at 65536.

Fault switches (a dict, all optional):
    drop_ack   block numbers whose ACK is not sent the first time (fetch)
    drop_data  block numbers whose DATA is not sent the first time (put)
    stop_after block number after which the client abandons the transfer
               without a word (a transfer that stops half-way)
    timeout    seconds to wait for the server before sending again (1.0)
    retries    sends of one packet before giving up (5)
"""

import socket
import struct
import time

OP_RRQ, OP_WRQ, OP_DATA, OP_ACK, OP_ERROR = 1, 2, 3, 4, 5
BLOCK = 512
MAX_FILE = 64 * 1024 * 1024  # bytes; a bigger fetch is refused


class TransferError(Exception):
    pass


class Abandoned(TransferError):
    """The transfer was stopped half-way on purpose (fault switch)."""


def request_packet(op, name, mode="octet"):
    return struct.pack(">H", op) + name.encode("latin-1") + b"\0" + mode.encode() + b"\0"


def data_packet(block, payload):
    return struct.pack(">HH", OP_DATA, block & 0xFFFF) + payload


def ack_packet(block):
    return struct.pack(">HH", OP_ACK, block & 0xFFFF)


def error_packet(code, text):
    return struct.pack(">HH", OP_ERROR, code) + text.encode("latin-1") + b"\0"


def parse(packet):
    """(opcode, block or error code, payload or message)."""
    if len(packet) < 4:
        raise TransferError("packet of %d bytes" % len(packet))
    op, num = struct.unpack_from(">HH", packet)
    rest = packet[4:]
    if op == OP_ERROR:
        rest = rest.split(b"\0", 1)[0].decode("latin-1", "replace")
    return op, num, rest


class _Session:
    def __init__(self, local_ip, server, faults):
        self.server_ip = server[0]
        self.server = server  # the request goes here; then the server's TID
        self.tid = None
        self.faults = faults or {}
        self.timeout = float(self.faults.get("timeout", 1.0))
        self.retries = int(self.faults.get("retries", 5))
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((local_ip, 0))
        self.dropped = set()
        self.resent = 0  # packets sent again (time-out or repeated block)
        self.lost = 0    # packets dropped on purpose

    def close(self):
        self.sock.close()

    def lose_once(self, key, block):
        """True the first time a block listed under key comes up."""
        if block in self.faults.get(key, ()) and (key, block) not in self.dropped:
            self.dropped.add((key, block))
            self.lost += 1
            return True
        return False

    def check_stop(self, block):
        stop = self.faults.get("stop_after")
        if stop is not None and block >= int(stop):
            raise Abandoned("stopped after block %d" % block)

    def send(self, packet):
        self.sock.sendto(packet, self.tid or self.server)

    def receive(self, deadline):
        """The next packet of this transfer, or None at the deadline."""
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self.sock.settimeout(left)
            try:
                packet, peer = self.sock.recvfrom(65536)
            except socket.timeout:
                return None
            if peer[0] != self.server_ip:
                continue
            if self.tid is None:
                self.tid = peer
            elif peer != self.tid:
                self.sock.sendto(error_packet(5, "Unknown transfer ID"), peer)
                continue
            return parse(packet)


def _retry_wait(s, tries, last_sent):
    """A time-out: send the last packet again, or give up."""
    if tries >= s.retries:
        raise TransferError("no answer from the server")
    if last_sent is not None:
        s.resent += 1
        s.send(last_sent)


def _finish(s, stats):
    if stats is not None:
        stats.update(resent=s.resent, lost=s.lost)
    s.close()


def fetch(local_ip, server, name, faults=None, stats=None):
    """Reads the file name from server (ip, port); returns its bytes.
    stats, a dict, receives the counts of packets sent again and lost."""
    s = _Session(local_ip, server, faults)
    try:
        return _fetch(s, name)
    finally:
        _finish(s, stats)


def _fetch(s, name):
    data = bytearray()
    block = 1
    last_sent = request_packet(OP_RRQ, name)
    s.send(last_sent)
    tries = 0
    got_any = False
    done = False  # the last block has come; its ACK is still owed
    while True:
        got = s.receive(time.monotonic() + s.timeout)
        if got is None:
            tries += 1
            _retry_wait(s, tries, last_sent)
            if done:
                return bytes(data)
            continue
        op, num, rest = got
        if op == OP_ERROR:
            raise TransferError("server error %d: %s" % (num, rest))
        if op != OP_DATA:
            continue
        if got_any and num == (block - 1) & 0xFFFF:
            # The server did not see our ACK: send it again.
            s.resent += 1
            s.send(last_sent)
            if done:
                return bytes(data)
            continue
        if num != block or done:
            continue
        got_any = True
        tries = 0
        data += rest
        if len(data) > MAX_FILE:
            s.send(error_packet(3, "Disk full or allocation exceeded"))
            raise TransferError("file larger than %d bytes" % MAX_FILE)
        last_sent = ack_packet(block)
        lost = s.lose_once("drop_ack", block)
        if not lost:
            s.send(last_sent)
        s.check_stop(block)
        block = (block + 1) & 0xFFFF
        if len(rest) < BLOCK:
            if not lost:
                return bytes(data)
            done = True


def put(local_ip, server, name, content, faults=None, stats=None):
    """Writes content as the file name on server (ip, port); stats as for fetch."""
    s = _Session(local_ip, server, faults)
    try:
        count = len(content) // BLOCK + 1  # a multiple of 512 ends with an empty block
        block = 0
        last_sent = request_packet(OP_WRQ, name)
        s.send(last_sent)
        tries = 0
        while True:
            got = s.receive(time.monotonic() + s.timeout)
            if got is None:
                tries += 1
                _retry_wait(s, tries, last_sent)
                continue
            op, num, rest = got
            if op == OP_ERROR:
                raise TransferError("server error %d: %s" % (num, rest))
            # A duplicate ACK of an earlier block is ignored, never answered
            # with a resend (the Sorcerer's Apprentice problem, RFC 1123 4.2.3.1).
            if op != OP_ACK or num != block & 0xFFFF:
                continue
            tries = 0
            if block >= 1:
                s.check_stop(block)
            if block == count:
                return
            block += 1
            last_sent = data_packet(block, content[(block - 1) * BLOCK:block * BLOCK])
            if not s.lose_once("drop_data", block):
                s.send(last_sent)
    finally:
        _finish(s, stats)
