#!/usr/bin/env python3
"""Sends one HELM discovery and prints each reply as a JSON line.

    helm_discover.py [--dest 255.255.255.255] [--port 64512] [--wait 2]
                     [--expect N]

Used by the namespace tests from inside the console's namespace, with the
simulator's own codec (not the console's).  Stops after --wait seconds, or
as soon as --expect replies have come."""

import argparse
import json
import os
import socket
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tools", "apsim"))
import helm  # noqa: E402


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dest", default="255.255.255.255")
    p.add_argument("--port", type=int, default=64512)
    p.add_argument("--wait", type=float, default=2.0)
    p.add_argument("--expect", type=int, default=0)
    args = p.parse_args()
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    s.bind(("0.0.0.0", 0))
    s.sendto(helm.build_datagram(helm.CMD_DISCOVER, 1, helm.BROADCAST_MAC),
             (args.dest, args.port))
    deadline = time.monotonic() + args.wait
    count = 0
    while time.monotonic() < deadline and (not args.expect or count < args.expect):
        s.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            data, peer = s.recvfrom(65536)
        except socket.timeout:
            break
        try:
            values = helm.decode_discovery(data)
        except helm.HelmError:
            continue
        count += 1
        print(json.dumps({"peer": "%s:%d" % peer, "mac": values[2], "ip": values[3],
                          "model": values[1]}), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
