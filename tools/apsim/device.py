"""One simulated access point: its identity, its settings and what it does
with each HELM request.  No sockets here: `Device.handle` reads a datagram
and returns a `Plan` (the reply and the work to do), which the simulator
carries out."""

import hashlib
import time

import helm

# What each Action value makes a device do.  Transfers name the file that a
# device puts: its configuration text or one of its result files.
ACTION_RESTART = 1
ACTION_FACTORY_RESET = 2
ACTION_SAVE = 3           # with an address and netmask: Set IP
ACTION_FLASH = 4          # write the file fetched last to flash
ACTION_FETCH = 10         # fetch Remote File Name from Remote Server IP
ACTION_DETECT = 18        # rogue access point detection (no transfer)
PUT_ACTIONS = {
    13: "config",
    16: "site_survey",
    17: "client_info",
    19: "rogue_list",
    20: "ap_list",
    21: "system_log",
    27: "wds_site_survey_11a",
    28: "wds_site_survey_11g",
    29: "wds_info",
    30: "sntp_list",
}
RESULT_NAMES = tuple(sorted(set(PUT_ACTIONS.values()) - {"config"}))

# Fault switches and their neutral values.
FAULT_DEFAULTS = {
    "silent": False,       # answer nothing at all
    "delay": 0.0,          # seconds before every reply
    "late_ack": 0.0,       # further seconds before the reply to a set
    "duplicate": 0,        # extra copies of every reply
    "wrong_port": False,   # reply from another source port
    "wrong_mac": False,    # reply naming another MAC (header and entry)
    "result": None,        # answer every request in result_on with this code
    "result_on": ["set", "get"],
    "strict_discover": False,  # check a discover's digest like any other
    "tftp_drop_ack": [],   # fetch: block numbers whose ACK is lost once
    "tftp_drop_data": [],  # put: block numbers whose DATA is lost once
    "tftp_stop_after": None,  # abandon a transfer after this block
    "tftp_timeout": 1.0,   # seconds before the client sends again
    "tftp_retries": 5,
}
COMMAND_NAMES = {helm.CMD_DISCOVER: "discover", helm.CMD_SET: "set", helm.CMD_GET: "get"}


class Transfer:
    """One TFTP transfer that a set request asks for."""

    def __init__(self, kind, action, server, name, content=None):
        self.kind = kind        # "fetch" or the put's result name
        self.action = action
        self.server = server    # dotted text
        self.name = name
        self.content = content  # bytes to put
        self.stats = {}         # packets sent again and lost, once done


class Plan:
    """What the device does with one request."""

    def __init__(self, header, result=helm.RESULT_OK, entries=b""):
        self.command = header.command
        self.sequence = header.sequence
        self.result = result
        self.entries = entries
        self.transfers = []   # run one after another before the reply
        self.new_ip = None    # (address, netmask) taken after the reply
        self.restart = False  # silent for restart_time after the reply


class Device:
    def __init__(self, desc):
        self.mac = helm.mac_from_text(desc["mac"])
        self.ip = desc["ip"]
        self.netmask = desc.get("netmask", "255.255.255.0")
        helm.ip_bytes(self.ip)
        helm.ip_bytes(self.netmask)
        self.model = desc.get("model", "KXR-5640AP")
        self.firmware = desc.get("firmware", "1.0.0")
        self.name = desc.get("name", "AP-" + helm.mac_text(self.mac)[-6:])
        self.password = desc.get("password", "")
        self.product_code = int(desc.get("product_code", 1))
        self.config = _bytes(desc.get("config", ""))
        self.results = {k: _bytes(v) for k, v in desc.get("results", {}).items()}
        self.restart_time = float(desc.get("restart_time", 3.0))  # seconds
        self.flash_firmware = desc.get("flash_firmware")  # version after a flash
        self.tftp_port = desc.get("tftp_port")
        self.factory_config = self.config
        self.faults = dict(FAULT_DEFAULTS)
        self.set_faults(desc.get("faults", {}))
        self.settings = {}     # (product, id) -> raw value of settings that were set
        self.fetched = []      # {"name", "server", "ok", "size", "md5", "error"}
        self.fetched_data = {}  # name -> bytes of the last good fetch
        self.last_fetch = None
        self.puts = []
        self.flashed = []
        self.silent_until = 0.0

    @property
    def mac_text(self):
        return helm.mac_text(self.mac)

    def set_faults(self, faults):
        for key, value in faults.items():
            if key not in FAULT_DEFAULTS:
                raise ValueError("unknown fault switch %r" % key)
            self.faults[key] = FAULT_DEFAULTS[key] if value is None else value

    def update(self, fields):
        for key, value in fields.items():
            if key == "config":
                self.config = _bytes(value)
            elif key == "results":
                self.results.update({k: _bytes(v) for k, v in value.items()})
            elif key in ("firmware", "name", "model", "password", "flash_firmware"):
                setattr(self, key, value)
            elif key in ("restart_time",):
                setattr(self, key, float(value))
            elif key == "product_code":
                self.product_code = int(value)
            else:
                raise ValueError("field %r cannot be changed" % key)

    def restarting(self, now=None):
        return (now or time.monotonic()) < self.silent_until

    def reply_mac(self):
        if self.faults["wrong_mac"]:
            return self.mac[:5] + bytes([self.mac[5] ^ 0x01])
        return self.mac

    def discovery_entries(self):
        return helm.discovery_entries(self.product_code, self.model, self.reply_mac(),
                                      self.ip, self.netmask, self.firmware, self.name)

    def state(self):
        return {
            "mac": self.mac_text,
            "ip": self.ip,
            "netmask": self.netmask,
            "model": self.model,
            "firmware": self.firmware,
            "name": self.name,
            "config_md5": hashlib.md5(self.config).hexdigest(),
            "config": self.config.decode("latin-1"),
            "fetched": list(self.fetched),
            "puts": list(self.puts),
            "flashed": list(self.flashed),
            "settings": {"%d/%d" % k: v.hex().upper() for k, v in self.settings.items()},
            "restarting": self.restarting(),
            "faults": dict(self.faults),
        }

    # --- requests ---------------------------------------------------------

    def accepts(self, header, own_socket):
        """Whether this device takes a request at all (before any check)."""
        if header.mac == self.mac:
            return True
        # Every device answers a discovery for all; a presence probe (a
        # discovery for all sent to one address) reaches only that device.
        return header.mac == helm.BROADCAST_MAC and header.command == helm.CMD_DISCOVER

    def handle(self, data, header):
        """The plan for a request that this device accepts."""
        name = COMMAND_NAMES.get(header.command)
        if name is None:
            return Plan(header, helm.RESULT_BAD_COMMAND)
        checked = header.command != helm.CMD_DISCOVER or self.faults["strict_discover"]
        if checked and not header.digest_ok(data, self.password):
            return Plan(header, helm.RESULT_PASSWORD_ERROR)
        forced = self.faults["result"]
        if forced is not None and name in self.faults["result_on"]:
            return Plan(header, int(forced))
        if header.command == helm.CMD_DISCOVER:
            return Plan(header, entries=self.discovery_entries())
        try:
            entries = helm.parse_request_entries(data)
        except helm.HelmError:
            return Plan(header, helm.RESULT_NOT_DONE)
        if header.command == helm.CMD_GET:
            return self._get(header, entries)
        return self._set(header, entries)

    def _get(self, header, entries):
        out = b""
        for e in entries:
            if e.product:
                raw = self.settings.get((e.product, e.ident), b"\x00")
                out += helm.reply_entry(e.ident, raw, e.product)
            elif e.ident == helm.DISCOVERY_ID:
                out += self.discovery_entries()
            elif e.ident in helm.PLAIN_TYPES:
                out += helm.reply_entry(e.ident, self._plain_value(e.ident))
            else:
                return Plan(header, helm.RESULT_NOT_DONE)
        return Plan(header, entries=out)

    def _plain_value(self, ident):
        values = {
            1: helm.encode_value(helm.DISPLAYSTR, self.model),
            2: self.reply_mac(),
            3: helm.ip_bytes(self.ip),
            4: helm.ip_bytes(self.netmask),
            12: helm.encode_value(helm.DISPLAYSTR, self.firmware),
            235: helm.encode_value(helm.UINT16, self.product_code),
            251: helm.encode_value(helm.DISPLAYSTR, self.name),
        }
        return values.get(ident, self.settings.get((0, ident), b""))

    def _set(self, header, entries):
        plan = Plan(header)
        server = name = None
        address = netmask = None
        actions = []
        for e in entries:
            if e.product:
                self.settings[(e.product, e.ident)] = e.value
                continue
            if e.ident in (3, 4, 92) and len(e.value) != 4:
                plan.result = helm.RESULT_NOT_DONE
                return plan
            if e.ident == 3:
                address = helm.ip_text(e.value)
            elif e.ident == 4:
                netmask = helm.ip_text(e.value)
            elif e.ident == 92:
                server = helm.ip_text(e.value)
            elif e.ident == 93:
                name = helm.decode_value(helm.DISPLAYSTR, e.value)
            elif e.ident == 5 and len(e.value) == 1:
                actions.append((int.from_bytes(e.value, "big", signed=True), server, name))
            else:
                self.settings[(0, e.ident)] = e.value
        if address is not None or netmask is not None:
            plan.new_ip = (address or self.ip, netmask or self.netmask)
        for action, server, name in actions:
            if not self._action(plan, action, server, name):
                plan.result = helm.RESULT_NOT_DONE
                plan.transfers = []
                plan.restart = False
                return plan
        return plan

    def _action(self, plan, action, server, name):
        if action == ACTION_FETCH or action in PUT_ACTIONS:
            if not server or not name:
                return False
            if action == ACTION_FETCH:
                plan.transfers.append(Transfer("fetch", action, server, name))
                return True
            kind = PUT_ACTIONS[action]
            content = self.config if kind == "config" else self.results.get(kind)
            if content is None:
                return False
            plan.transfers.append(Transfer(kind, action, server, name, content))
            return True
        if action == ACTION_FLASH:
            return self._flash()
        if action in (ACTION_RESTART, ACTION_FACTORY_RESET):
            if action == ACTION_FACTORY_RESET:
                self.config = self.factory_config
            plan.restart = True
            return True
        return action in (ACTION_SAVE, ACTION_DETECT)

    def _flash(self):
        """Writes the file fetched last: a configuration (".WR") becomes the
        device's configuration text, anything else is a firmware image."""
        if self.last_fetch is None:
            return False
        name, data = self.last_fetch
        if name.upper().endswith(".WR"):
            self.config = data
            self._take_password(data)
            kind = "config"
        else:
            kind = "firmware"
            if self.flash_firmware:
                self.firmware = self.flash_firmware
        self.flashed.append({"name": name, "kind": kind,
                             "md5": hashlib.md5(data).hexdigest()})
        return True

    def _take_password(self, text):
        """A flashed configuration with a "password" line gives the device that
        access password (the last such line counts; an empty value is no
        password); without one the password stays."""
        for line in text.replace(b"\r\n", b"\n").split(b"\n"):
            name, eq, value = line.partition(b"=")
            if eq and name.strip() == b"password":
                self.password = value.strip().decode("latin-1")

    def record_fetch(self, transfer, data, error):
        entry = {"name": transfer.name, "server": transfer.server, "ok": error is None,
                 "size": len(data) if data is not None else 0,
                 "md5": hashlib.md5(data).hexdigest() if data is not None else "",
                 "error": error or ""}
        self.fetched.append(entry)
        if error is None:
            self.fetched_data[transfer.name] = data
            self.last_fetch = (transfer.name, data)
        return entry

    def record_put(self, transfer, error):
        entry = {"name": transfer.name, "server": transfer.server, "content": transfer.kind,
                 "ok": error is None, "size": len(transfer.content),
                 "md5": hashlib.md5(transfer.content).hexdigest(), "error": error or ""}
        self.puts.append(entry)
        return entry


def _bytes(text):
    """Configuration and result texts are byte strings; JSON gives them as
    text whose code points 0-255 are the bytes."""
    return text.encode("latin-1") if isinstance(text, str) else bytes(text)
