#!/usr/bin/env python3
"""Sends one HELM request and prints the result code of its reply.

    helm_request.py --mac 00A0C5000002 --command 3 --entries 5C0007...
                    [--password PW] [--dest 255.255.255.255] [--port 64512]
                    [--wait 10]

Used by the namespace tests from inside the console's namespace, with the
simulator's own codec.  Exits 1 when no reply comes within --wait seconds."""

import argparse
import os
import socket
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tools", "apsim"))
import helm  # noqa: E402


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--mac", required=True)
    p.add_argument("--command", type=int, default=helm.CMD_SET)
    p.add_argument("--entries", default="", help="the entries as hex")
    p.add_argument("--password", default="")
    p.add_argument("--dest", default="255.255.255.255")
    p.add_argument("--port", type=int, default=64512)
    p.add_argument("--wait", type=float, default=10.0)
    args = p.parse_args()
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    s.settimeout(args.wait)
    s.sendto(helm.build_datagram(args.command, 1, helm.mac_from_text(args.mac),
                                 bytes.fromhex(args.entries), args.password),
             (args.dest, args.port))
    try:
        data, _ = s.recvfrom(65536)
    except socket.timeout:
        return 1
    print(helm.Header(data).result)
    return 0


if __name__ == "__main__":
    sys.exit(main())
