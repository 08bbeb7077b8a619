/*
 * Maps HELM codes to fixed texts and raises them as exceptions. Codes are turned into table rows
 * by arithmetic, so the order of the rows is part of the contract. The log templates lie past the
 * code range and are reached only by index through HelmMessageAt.
 */
#include "helm/HELMMessages.h"

#include "platform/Exception.h"

namespace {
// Row n holds the text of code -1000 - n for rows 0 to 27, so inserting or moving a row there
// changes the meaning of the codes after it.
const char* const kTable[kHelmMessageCount] = {
    "(TvHELM) Ok!",
    "(TvHELM) Fail to read HELM variables from file([FILENAME])!",
    "(TvHELM) Bad format at line([LINENO])in HELM variables file([FILENAME])!",
    "(TvHELM) Bad syntax at line([LINENO])in HELM variables file([FILENAME])!",
    "(TvHELM) Bad access type at line([LINENO])in HELM variables file([FILENAME])!",
    "(TvHELM) Bad variable ID!",
    "(TvHELM) Bad command type!",
    "(TvHELM) Bad value type!",
    "(TvHELM) Socket not ready!Please check if the network is ready.",
    "(TvHELM) Socket read/write error",
    "(TvHELM) Bad MAC address!",
    "(TvHELM) Password Error!",
    "(TvHELM) Not Done!",
    "(TvHELM) Bad packet!",
    "(TvHELM) Timeout!",
    "(TvHELM) Unknown error!",
    "(TvHELM) Bad HELM response variable index in the expression!",
    "(TvHELM) Bad HELM syntax in the expression!",
    "(TvHELM) Bad value of HELM variable's (partial) data!",
    "(TvHELM) Out of range about the starting byte index of the HELM variable's (partial) data "
    "related to a edit!",
    "(TvHELM) No reference option list for ComboBox or RadioGroup control!",
    "(TvHELM) Out of range about the bit index of the HELM variable's (partial) data related to "
    "a edit!",
    "(TvHELM) Bad syntax of the HELM variable's (partial) data which is no reference option list "
    "and related a checkbox!",
    "(TvHELM) Count of the edits is not enough to put the HELM variable's partial value on them!",
    "(TvHELM) Bad type of the VCL controls to be the edits related with a HELM variable's "
    "(partial) data!",
    "(TvHELM) The device is already running firmware rev 2.xx and cannot be downgraded to "
    "firmware rev 1.xx",
    "(TvHELM) When AP Domain supported is enabled. the device cannot be downgraded firmware",
    "(TvHELM) 11a/11g Radio has been turned off,the Rogue AP Detection will be invalid!",
    "Discover:[ERROR]Request:[VARLIST].Receive at [TIME].",
    "Get:[ERROR]Request:[VARLIST].Receive at [TIME].",
    "Set:[ERROR]Request:[VARLIST].Receive at [TIME].",
};
}  // namespace

const char* HelmMessageAt(int index) {
  // The texts are string literals: callers may keep the pointer and must not free it.
  return index >= 0 && index < kHelmMessageCount ? kTable[index] : "";
}

const char* HelmMessage(int code) {
  if (code == 0) return kTable[0];
  // Code -1014 gives row 14, the time-out text. Code -1000 shares row 0 with code 0.
  if (code <= -1000 && code >= -1027) return kTable[-1000 - code];
  return "";
}

// A code outside the table still throws, with an empty text but the code preserved for handlers
// that read the help context.
void RaiseHelmError(int code) { throw Exception(HelmMessage(code), code); }
