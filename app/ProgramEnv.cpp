/*
 * Lets environment variables replace the program folder, the HELM destination and the TFTP port.
 * ApplyProgramEnvironment writes the overrides into one static object, and Endpoints hands out
 * that same object, so it must run before code that takes a port or address from there.
 */
#include "app/ProgramEnv.h"

#include <cstdlib>

#include "platform/Paths.h"
#include "platform/UdpSocket.h"

const char* const kExeDirEnv = "NORVANE_EXE_DIR";
const char* const kHelmAddressEnv = "NORVANE_HELM_ADDRESS";
const char* const kHelmPortEnv = "NORVANE_HELM_PORT";
const char* const kTftpPortEnv = "NORVANE_TFTP_PORT";
const char* const kPromptLogEnv = "NORVANE_TEST_PROMPT_LOG";

namespace {

ProgramEndpoints& Current() {
  static ProgramEndpoints endpoints;
  return endpoints;
}

std::string Env(const char* name) {
  // An unset variable and an empty one look the same to the callers.
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A port is 1 to 65535 in plain decimal digits; anything else is ignored.
bool ParsePort(const std::string& text, uint16_t* port) {
  // Five digits at most keep v at 99999 or less, so the sum cannot overflow. "00069" gives 69,
  // "000069" is refused.
  if (text.empty() || text.size() > 5) return false;
  unsigned long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned long>(c - '0');
  }
  if (v == 0 || v > 65535) return false;
  *port = static_cast<uint16_t>(v);
  return true;
}

}  // namespace

const ProgramEndpoints& Endpoints() { return Current(); }

void SetEndpointsForTesting(const ProgramEndpoints& endpoints) { Current() = endpoints; }

void ApplyProgramEnvironment() {
  if (std::string dir = Env(kExeDirEnv); !dir.empty()) SetExeDirForTesting(dir);
  if (std::string addr = Env(kHelmAddressEnv); !addr.empty()) {
    uint32_t ip;
    if (ParseIPv4(addr, &ip)) Current().HelmAddress = addr;
  }
  // ParsePort writes only on success, so its result can be dropped: bad text leaves the port as it
  // was.
  ParsePort(Env(kHelmPortEnv), &Current().HelmPort);
  ParsePort(Env(kTftpPortEnv), &Current().TftpPort);
}

std::string PromptLogPath() { return Env(kPromptLogEnv); }
