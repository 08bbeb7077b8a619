#!/usr/bin/env python3
"""A TFTP peer that misbehaves on purpose, for the server's tests.

Usage: tftp_adversary.py CASE HOST PORT [ARGS...]

Every case talks only to HOST:PORT (a loopback address), checks what the
server answers and exits 0 when the server behaved, 1 otherwise, with the
reason on stdout. The server under test runs with a short time-out (see
the test program), so waits here are a few hundred milliseconds.
Standard library only; its own encoder and decoder.
"""
import socket
import struct
import sys
import time

OP_RRQ, OP_WRQ, OP_DATA, OP_ACK, OP_ERROR = 1, 2, 3, 4, 5
QUIET = 0.1   # seconds in which the server must stay silent
WAIT = 2.0    # seconds to wait for an answer that must come


class Failure(Exception):
    pass


def expect(cond, why):
    if not cond:
        raise Failure(why)


def request(op, name, mode="octet"):
    return struct.pack("!H", op) + name.encode("latin-1") + b"\0" + mode.encode() + b"\0"


def ack(block):
    return struct.pack("!HH", OP_ACK, block)


def data(block, payload):
    return struct.pack("!HH", OP_DATA, block) + payload


def error(code):
    return struct.pack("!HH", OP_ERROR, code) + b"peer gives up\0"


def decode(pkt):
    expect(len(pkt) >= 4, "packet of %d bytes" % len(pkt))
    op, num = struct.unpack("!HH", pkt[:4])
    return op, num, pkt[4:]


class Peer:
    def __init__(self, host, port, bind="127.0.0.1"):
        self.server = (host, port)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((bind, 0))
        self.session = None

    def send(self, pkt, to=None):
        self.sock.sendto(pkt, to or self.session or self.server)

    def recv(self, timeout=WAIT):
        self.sock.settimeout(timeout)
        try:
            pkt, src = self.sock.recvfrom(4096)
        except socket.timeout:
            return None, None
        return pkt, src

    def first(self, pkt, from_listener=False):
        """Sends a request and takes the answer's source as the session.
        A refusal of an unannounced request comes from the listening port
        itself (from_listener): no session exists for it."""
        self.send(pkt, self.server)
        reply, src = self.recv()
        expect(reply is not None, "no answer to the request")
        if from_listener:
            expect(src == self.server, "refusal came from %r, not the listening port" % (src,))
        else:
            expect(src[1] != self.server[1], "answer came from the listening port")
        self.session = src
        return decode(reply)

    def quiet(self, seconds=QUIET):
        pkt, _ = self.recv(seconds)
        expect(pkt is None, "unexpected packet %r" % (pkt[:8] if pkt else pkt))

    def next_from_session(self):
        pkt, src = self.recv()
        expect(pkt is not None, "no packet from the session")
        expect(src == self.session, "packet from %r, not the session %r" % (src, self.session))
        return decode(pkt)


def finish_read(peer, block, payload, out):
    """Acknowledges until the short block; returns all the data."""
    out += payload
    while len(payload) == 512:
        peer.send(ack(block))
        op, num, payload = peer.next_from_session()
        expect(op == OP_DATA and num == (block + 1) & 0xFFFF, "got %d/%d" % (op, num))
        block = num
        out += payload
    peer.send(ack(block))
    return out


def read_expected(path):
    with open(path, "rb") as f:
        return f.read()


def case_ack0(host, port, name, expected_path):
    p = Peer(host, port)
    op, num, payload = p.first(request(OP_RRQ, name))
    expect(op == OP_DATA and num == 1, "first packet %d/%d" % (op, num))
    p.send(ack(0))
    p.quiet()
    got = finish_read(p, 1, payload, b"")
    expect(got == read_expected(expected_path), "content differs")


def case_future_ack(host, port, name, expected_path):
    p = Peer(host, port)
    op, num, payload = p.first(request(OP_RRQ, name))
    expect(op == OP_DATA and num == 1, "first packet %d/%d" % (op, num))
    p.send(ack(2))
    p.quiet()
    p.send(ack(5))
    p.quiet()
    got = finish_read(p, 1, payload, b"")
    expect(got == read_expected(expected_path), "content differs")


def case_dup_ack(host, port, name, expected_path):
    p = Peer(host, port)
    op, num, payload = p.first(request(OP_RRQ, name))
    p.send(ack(1))
    op, num, payload2 = p.next_from_session()
    expect(num == 2, "block %d after ACK 1" % num)
    p.send(ack(1))  # duplicate: must not bring DATA 2 or 3
    p.quiet()
    got = finish_read(p, 2, payload2, payload)
    expect(got == read_expected(expected_path), "content differs")


def put_blocks(p, body, before_send=None, after_ack=None):
    """Puts body block by block, each acknowledged in turn; the hooks run
    with the block number and its data before the DATA goes and after its
    ACK came."""
    block = 1
    for off in range(0, len(body) + 1, 512):
        chunk = body[off:off + 512]
        if before_send:
            before_send(block, chunk)
        p.send(data(block, chunk))
        op, num, _ = p.next_from_session()
        expect(op == OP_ACK and num == block, "ACK %d/%d for block %d" % (op, num, block))
        if after_ack:
            after_ack(block, chunk)
        if len(chunk) < 512:
            break
        block += 1


def case_dup_data(host, port, name, expected_path):
    body = read_expected(expected_path)
    expect(len(body) > 512, "fixture too short")
    p = Peer(host, port)
    op, num, _ = p.first(request(OP_WRQ, name))
    expect(op == OP_ACK and num == 0, "answer %d/%d to WRQ" % (op, num))

    def again(block, chunk):
        if block == 1:
            # Our ACK "was lost": the same DATA again must be acknowledged again.
            p.send(data(block, chunk))
            op, num, _ = p.next_from_session()
            expect(op == OP_ACK and num == 1, "no second ACK 1 (%d/%d)" % (op, num))

    put_blocks(p, body, after_ack=again)


def case_lossy_put(host, port, name, expected_path, lost_data, lost_ack):
    """Uploads through a path that loses the first copy of DATA lost_data
    (never sent) and of the ACK of block lost_ack (taken and thrown away);
    the server's resent ACKs must carry the upload through."""
    body = read_expected(expected_path)
    lost_data, lost_ack = int(lost_data), int(lost_ack)
    expect(len(body) >= 512 * max(lost_data, lost_ack), "fixture too short")
    p = Peer(host, port)
    op, num, _ = p.first(request(OP_WRQ, name))
    expect(op == OP_ACK and num == 0, "answer %d/%d to WRQ" % (op, num))

    def data_lost(block, _):
        if block == lost_data:
            # DATA "lost": the server must ACK the previous block again.
            op, num, _ = p.next_from_session()
            expect(op == OP_ACK and num == block - 1,
                   "after a lost DATA %d: %d/%d" % (block, op, num))

    def ack_lost(block, _):
        if block == lost_ack:
            # That ACK "was lost": no DATA goes until the server sends it again.
            op, num, _ = p.next_from_session()
            expect(op == OP_ACK and num == block, "resent ACK %d/%d" % (op, num))

    put_blocks(p, body, data_lost, ack_lost)


def case_foreign_port(host, port, name, expected_path):
    p = Peer(host, port)
    op, num, payload = p.first(request(OP_RRQ, name))
    intruder = Peer(host, port)
    intruder.send(ack(1), p.session)
    intruder.send(data(1, b"x" * 10), p.session)
    intruder.quiet()
    p.quiet()
    got = finish_read(p, 1, payload, b"")
    expect(got == read_expected(expected_path), "content differs")


def count_copies(p, first, window):
    """Counts copies of the first packet until the server is quiet for window seconds."""
    copies, times = 1, [time.monotonic()]
    while True:
        pkt, src = p.recv(window)
        if pkt is None:
            return copies, times
        expect(src == p.session and pkt == first, "other packet %r" % pkt[:8])
        copies += 1
        times.append(time.monotonic())


def case_silent(host, port, name, sends, gap_ms):
    p = Peer(host, port)
    p.send(request(OP_RRQ, name))
    first, src = p.recv()
    expect(first is not None, "no DATA 1")
    p.session = src
    copies, times = count_copies(p, first, 3 * int(gap_ms) / 1000.0)
    expect(copies == int(sends), "DATA 1 sent %d times" % copies)
    for a, b in zip(times, times[1:]):
        expect(b - a >= int(gap_ms) / 1000.0 * 0.8, "resent after %.3f s" % (b - a))


def case_peer_error(host, port, name, sends, gap_ms):
    p = Peer(host, port)
    p.send(request(OP_RRQ, name))
    first, src = p.recv()
    expect(first is not None, "no DATA 1")
    p.session = src
    p.send(error(0))
    copies, _ = count_copies(p, first, 3 * int(gap_ms) / 1000.0)
    expect(copies == int(sends), "an ERROR from the peer is not recognised: %d sends" % copies)


def case_refused(host, port, kind, name, code, bind="127.0.0.1", source="listener"):
    p = Peer(host, port, bind)
    op_req = OP_RRQ if kind == "get" else OP_WRQ
    op, num, rest = p.first(request(op_req, name), source == "listener")
    expect(op == OP_ERROR, "no ERROR but %d/%d" % (op, num))
    expect(num == int(code), "ERROR code %d, not %s" % (num, code))
    expect(rest == b"\0", "ERROR message %r" % rest)


def case_request_only(host, port, name):
    """Asks for a file, takes DATA 1 and goes away without a word."""
    p = Peer(host, port)
    op, num, _ = p.first(request(OP_RRQ, name))
    expect(op == OP_DATA and num == 1, "first packet %d/%d" % (op, num))


def case_ignored(host, port, hexbytes):
    p = Peer(host, port)
    p.send(bytes.fromhex(hexbytes), p.server)
    p.quiet(0.3)


CASES = {
    "ack0": case_ack0,
    "future_ack": case_future_ack,
    "dup_ack": case_dup_ack,
    "dup_data": case_dup_data,
    "lossy_put": case_lossy_put,
    "foreign_port": case_foreign_port,
    "silent": case_silent,
    "peer_error": case_peer_error,
    "refused": case_refused,
    "request_only": case_request_only,
    "ignored": case_ignored,
}


def main(argv):
    if len(argv) < 4 or argv[1] not in CASES:
        print(__doc__)
        return 2
    try:
        CASES[argv[1]](argv[2], int(argv[3]), *argv[4:])
    except Failure as e:
        print("FAIL:", e)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
