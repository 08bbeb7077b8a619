#!/usr/bin/env python3
"""Access point simulator: plays a population of access points for the tests.

    apsim.py --devices devices.json --control /tmp/x/apsim.sock
             [--helm-port 64512] [--hub 127.0.0.1:64512 | --hub none]
             [--tftp-port 69] [--iface IFNAME]

Prints "READY" on its standard output once every socket is bound and the
control socket accepts connections; stops on SIGTERM, SIGINT or the control
command "quit".  See README.md.
"""

import argparse
import json
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sim  # noqa: E402


def address(text):
    host, _, port = text.rpartition(":")
    return host, int(port)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--devices", required=True, help="JSON description of the devices")
    p.add_argument("--control", required=True, help="path of the control socket")
    p.add_argument("--helm-port", type=int, help="the devices' HELM port (64512)")
    p.add_argument("--hub", help="ADDR:PORT of the socket for requests to all devices, "
                   "or 'none' (default 127.0.0.1:<helm port>)")
    p.add_argument("--tftp-port", type=int, help="port of the console's TFTP server (69)")
    p.add_argument("--iface", help="namespace mode: put the devices' addresses on this "
                   "interface (only ever inside a test's own network namespace)")
    args = p.parse_args(argv)
    with open(args.devices, encoding="utf-8") as f:
        description = json.load(f)
    helm_port = args.helm_port or int(description.get("helm_port", 64512))
    hub = args.hub or description.get("hub") or "127.0.0.1:%d" % helm_port
    hub = None if hub == "none" else address(hub)
    tftp_port = args.tftp_port or int(description.get("tftp_port", 69))
    s = sim.Simulator(description, args.control, helm_port=helm_port, hub=hub,
                      tftp_port=tftp_port, iface=args.iface)

    def stop(signum, frame):
        s.running = False
        s.wake_w.send(b"x")

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    s.start()
    print("READY", flush=True)
    s.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
