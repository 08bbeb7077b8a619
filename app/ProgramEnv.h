#pragma once
// Environment variables through which tests start the program against a
// fixture folder and simulated devices. Unset, the program behaves as
// installed: program folder of the executable, HELM broadcast to
// 255.255.255.255 port 64512, TFTP on port 69.
//
//   NORVANE_EXE_DIR          program folder (system.ini, bmp/, Config/, ...)
//   NORVANE_LOCK_DIR         folder of the single-instance lock file
//   NORVANE_HELM_ADDRESS     destination of HELM requests (dotted IPv4)
//   NORVANE_HELM_PORT        destination port of HELM requests
//   NORVANE_TFTP_PORT        port of the built-in TFTP server
//   NORVANE_TEST_PROMPT_LOG  file to which every message box is appended
//                            instead of being shown; it answers with its
//                            default button (for tests of the real program)
#include <cstdint>
#include <string>

extern const char* const kExeDirEnv;
extern const char* const kHelmAddressEnv;
extern const char* const kHelmPortEnv;
extern const char* const kTftpPortEnv;
extern const char* const kPromptLogEnv;

struct ProgramEndpoints {
  std::string HelmAddress = "255.255.255.255";
  uint16_t HelmPort = 64512;
  uint16_t TftpPort = 69;
};

// The endpoints in force: the defaults above unless ApplyProgramEnvironment
// found an override.
const ProgramEndpoints& Endpoints();
void SetEndpointsForTesting(const ProgramEndpoints& endpoints);

// Reads the variables above once at start: the program folder override and
// the endpoints. An address or port that does not parse is ignored.
void ApplyProgramEnvironment();

// The prompt log file named by NORVANE_TEST_PROMPT_LOG, or "".
std::string PromptLogPath();
