"""HELM wire format as the access points speak it.

A datagram is a 36-byte header followed by entries back to back:

    0  4  magic 09 2B 13 38
    4  1  command (1 discover, 3 set, 5 get)
    5  1  sequence number (a reply echoes the request's)
    6  2  length of the whole datagram, big-endian
    8  2  00 00
   10  2  10 00; in a reply the low four bits of byte 10 carry the result
   12 16  MD5 over the datagram with these 16 bytes zero, followed by the
          access password's bytes (the password itself is never sent)
   28  6  target MAC (FF..FF names every device)
   34  2  01 00

Entries: plain  = id (1), length (2, big-endian), value;
         extended = FF, product (1, nonzero), id (2), length (2), value.
A request's length field counts the whole entry (3 + n plain, 6 + n
extended); a get carries no values (00 03 / 00 06).  The console reads a
reply entry's value length as its length field minus 3 in both forms, so
replies are written that way.

This module is the simulator's own reading of the protocol and shares no
code with the console, so a misreading on either side shows up as a
disagreement in the end-to-end tests.
"""

import hashlib
import struct

MAGIC = b"\x09\x2b\x13\x38"
HEADER_SIZE = 36
DIGEST_OFFSET = 12
DIGEST_SIZE = 16
MAC_OFFSET = 28
BROADCAST_MAC = b"\xff" * 6

CMD_DISCOVER = 1
CMD_SET = 3
CMD_GET = 5

# Reply results (low four bits of header byte 10).
RESULT_OK = 0
RESULT_PASSWORD_ERROR = 1
RESULT_NOT_DONE = 2
RESULT_BAD_COMMAND = 3

# Value types.
BOOL8, INT8, UINT8, BOOL16, INT16, UINT16, BOOL32, INT32, UINT32 = range(1, 10)
DOUBLE, TIMETICKS, DATETIME, IPADDRESS, MACADDRESS = range(10, 15)
BITSTR, OCTETSTR, DISPLAYSTR = 15, 16, 17

_INTEGERS = (INT8, UINT8, INT16, UINT16, INT32, UINT32, TIMETICKS)
_WIDTHS = {BOOL8: 1, INT8: 1, UINT8: 1, BOOL16: 2, INT16: 2, UINT16: 2,
           BOOL32: 4, INT32: 4, UINT32: 4, DOUBLE: 8, TIMETICKS: 4,
           DATETIME: 8, IPADDRESS: 4, MACADDRESS: 6}

# Plain variables that the devices know, by identifier.
PLAIN_TYPES = {
    1: DISPLAYSTR,    # Model Name
    2: MACADDRESS,    # Mac Address
    3: IPADDRESS,     # IP Address
    4: IPADDRESS,     # Netmask
    5: INT8,          # Action
    12: DISPLAYSTR,   # F/W version
    92: IPADDRESS,    # Remote Server IP
    93: DISPLAYSTR,   # Remote File Name
    235: UINT16,      # Product Code
    251: DISPLAYSTR,  # Device Name
}
DISCOVERY_ID = 0
# The discovery reply's entries, in wire order.
DISCOVERY_REPLY_IDS = (235, 1, 2, 3, 4, 12, 251)
# Every product-1 extended variable is an int8 setting.
EXTENDED_PRODUCT = 1


class HelmError(ValueError):
    """A datagram that does not follow the wire format."""


def mac_from_text(text):
    """Twelve hex digits (blanks, ':' and '-' allowed) to 6 bytes."""
    digits = "".join(c for c in text if c not in " :-")
    if len(digits) != 12:
        raise ValueError("MAC text must give 6 bytes: %r" % text)
    return bytes.fromhex(digits)


def mac_text(mac):
    return mac.hex().upper()


def ip_bytes(text):
    parts = text.split(".")
    if len(parts) != 4 or not all(p.isdigit() and int(p) < 256 for p in parts):
        raise ValueError("not a dotted IPv4 address: %r" % text)
    return bytes(int(p) for p in parts)


def ip_text(raw):
    return ".".join(str(b) for b in raw)


def digest(datagram, password):
    """MD5 over the datagram with its digest bytes zero, then the password."""
    body = bytearray(datagram)
    body[DIGEST_OFFSET:DIGEST_OFFSET + DIGEST_SIZE] = bytes(DIGEST_SIZE)
    return hashlib.md5(bytes(body) + password.encode("latin-1")).digest()


def build_header(command, sequence, mac, result=0):
    header = bytearray(HEADER_SIZE)
    header[0:4] = MAGIC
    header[4] = command
    header[5] = sequence & 0xFF
    header[10] = 0x10 | (result & 0x0F)
    header[MAC_OFFSET:MAC_OFFSET + 6] = mac
    header[34] = 0x01
    return header


def finish(datagram, password):
    """Writes the length field and the digest keyed by password."""
    datagram = bytearray(datagram)
    struct.pack_into(">H", datagram, 6, len(datagram))
    datagram[DIGEST_OFFSET:DIGEST_OFFSET + DIGEST_SIZE] = bytes(DIGEST_SIZE)
    datagram[DIGEST_OFFSET:DIGEST_OFFSET + DIGEST_SIZE] = digest(datagram, password)
    return bytes(datagram)


def build_datagram(command, sequence, mac, entries=b"", password="", result=0):
    return finish(build_header(command, sequence, mac, result) + entries, password)


class Header:
    """The fields of a received header."""

    def __init__(self, data):
        if len(data) < HEADER_SIZE:
            raise HelmError("datagram of %d bytes is shorter than a header" % len(data))
        if data[0:4] != MAGIC:
            raise HelmError("bad magic")
        self.command = data[4]
        self.sequence = data[5]
        self.length = struct.unpack_from(">H", data, 6)[0]
        self.result = data[10] & 0x0F
        self.digest = bytes(data[DIGEST_OFFSET:DIGEST_OFFSET + DIGEST_SIZE])
        self.mac = bytes(data[MAC_OFFSET:MAC_OFFSET + 6])
        self.raw = bytes(data[:HEADER_SIZE])

    def digest_ok(self, data, password):
        return self.digest == digest(data, password)


# --- values ---------------------------------------------------------------

def encode_value(vtype, value):
    """A value (text, int or bytes) to its wire bytes."""
    if isinstance(value, (bytes, bytearray)):
        return bytes(value)
    if vtype in (BOOL8, BOOL16, BOOL32):
        width = _WIDTHS[vtype]
        on = value if isinstance(value, bool) else str(value) != "false"
        return (b"\x01" if on else b"\x00") + bytes(width - 1)
    if vtype in _INTEGERS:
        bits = 8 * _WIDTHS[vtype]
        n = int(value) & ((1 << bits) - 1)
        return n.to_bytes(_WIDTHS[vtype], "big")
    if vtype == IPADDRESS:
        return ip_bytes(str(value))
    if vtype == MACADDRESS:
        return mac_from_text(str(value))
    if vtype in (BITSTR, OCTETSTR):
        return bytes.fromhex(str(value).replace(" ", ""))
    if vtype == DISPLAYSTR:
        return str(value).encode("latin-1")
    raise ValueError("value type %d is not encoded by the devices" % vtype)


def decode_value(vtype, raw):
    """Wire bytes to the text form that the console shows."""
    width = _WIDTHS.get(vtype)
    if width is not None and len(raw) != width:
        raise HelmError("value of type %d has %d bytes, not %d" % (vtype, len(raw), width))
    if vtype in (BOOL8, BOOL16, BOOL32):
        return "true" if any(raw) else "false"
    if vtype in (INT8, INT16, INT32):
        return str(int.from_bytes(raw, "big", signed=True))
    if vtype in (UINT8, UINT16, UINT32, TIMETICKS):
        return str(int.from_bytes(raw, "big"))
    if vtype == IPADDRESS:
        return ip_text(raw)
    if vtype == MACADDRESS:
        return mac_text(raw)
    if vtype in (BITSTR, OCTETSTR):
        return raw.hex().upper()
    if vtype == DISPLAYSTR:
        return raw.split(b"\x00", 1)[0].decode("latin-1")
    return raw.hex().upper()


# --- entries ---------------------------------------------------------------

def request_entry(ident, value=None, product=0):
    """One request entry; value None gives a get entry (no value)."""
    raw = b"" if value is None else value
    if product:
        return struct.pack(">BBHH", 0xFF, product, ident, 6 + len(raw)) + raw
    return struct.pack(">BH", ident, 3 + len(raw)) + raw


def reply_entry(ident, raw, product=0):
    """One reply entry: the console takes length - 3 as the value length."""
    if product:
        return struct.pack(">BBHH", 0xFF, product, ident, 3 + len(raw)) + raw
    return struct.pack(">BH", ident, 3 + len(raw)) + raw


class Entry:
    __slots__ = ("product", "ident", "value")

    def __init__(self, product, ident, value):
        self.product = product
        self.ident = ident
        self.value = value

    def __repr__(self):
        return "Entry(%d, %d, %r)" % (self.product, self.ident, self.value)


def parse_request_entries(data, start=HEADER_SIZE):
    """Entries of a request (length fields count the whole entry)."""
    entries = []
    pos = start
    while pos < len(data):
        if data[pos] == 0xFF:
            if pos + 6 > len(data):
                raise HelmError("truncated extended entry at %d" % pos)
            _, product, ident, length = struct.unpack_from(">BBHH", data, pos)
            head = 6
        else:
            if pos + 3 > len(data):
                raise HelmError("truncated entry at %d" % pos)
            ident, length = struct.unpack_from(">BH", data, pos)
            product, head = 0, 3
        if length < head or pos + length > len(data):
            raise HelmError("entry at %d has a bad length %d" % (pos, length))
        entries.append(Entry(product, ident, bytes(data[pos + head:pos + length])))
        pos += length
    return entries


def parse_reply_entries(data, start=HEADER_SIZE):
    """Entries of a reply, read as the console reads them."""
    entries = []
    pos = start
    while pos < len(data):
        if data[pos] == 0xFF:
            if pos + 6 > len(data):
                raise HelmError("truncated extended entry at %d" % pos)
            _, product, ident, length = struct.unpack_from(">BBHH", data, pos)
            head = 4
        else:
            if pos + 3 > len(data):
                raise HelmError("truncated entry at %d" % pos)
            ident, length = struct.unpack_from(">BH", data, pos)
            product, head = 0, 1
        if length < 3 or pos + head + 2 + length - 3 > len(data):
            raise HelmError("entry at %d has a bad length %d" % (pos, length))
        n = length - 3
        entries.append(Entry(product, ident, bytes(data[pos + head + 2:pos + head + 2 + n])))
        pos += head + 2 + n
    return entries


def discovery_entries(product_code, model, mac, ip, netmask, firmware, name):
    values = {
        235: encode_value(UINT16, product_code),
        1: encode_value(DISPLAYSTR, model),
        2: bytes(mac),
        3: ip_bytes(ip),
        4: ip_bytes(netmask),
        12: encode_value(DISPLAYSTR, firmware),
        251: encode_value(DISPLAYSTR, name),
    }
    return b"".join(reply_entry(i, values[i]) for i in DISCOVERY_REPLY_IDS)


def decode_discovery(data):
    """A discovery reply to a dict of the seven texts, keyed by identifier."""
    entries = parse_reply_entries(data)
    if [e.ident for e in entries[:7]] != list(DISCOVERY_REPLY_IDS):
        raise HelmError("not a discovery reply: %r" % [e.ident for e in entries])
    return {e.ident: decode_value(PLAIN_TYPES[e.ident], e.value) for e in entries[:7]}
