// The configuration file operations on list boxes: opening plain and
// enciphered files, and protecting a written file in place.
#include "config/Envelope.h"

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "ui/StdControls.h"

bool LastLoadDeciphered = false;
TListBox* CurrentConfigList = nullptr;

namespace {

constexpr const char* kModelPrefix = "KXR";  // first line of a plain file

void FillList(TListBox* list, const std::vector<std::string>& lines) {
  if (list) list->SetItems(lines);
}

int OpenFile(TListBox* list, const std::string& fileName, bool mark) {
  LastLoadDeciphered = false;
  std::string bytes;
  if (!ReadFile(fileName, &bytes)) return -1;
  const std::vector<std::string> lines = SplitTextLines(bytes);
  FillList(list, lines);
  if (bytes.empty()) return -1;  // an empty file has no first line
  // An envelope whose digest matches is taken as one even when its bytes
  // happen to hold the prefix before the first line break; enciphering it
  // again as plain text would lose the configuration.
  std::string plain;
  if (OpenEnvelope(bytes, &plain)) {
    FillList(list, SplitTextLines(plain));
    if (mark) LastLoadDeciphered = true;
    return 0;
  }
  if (lines.empty() || lines.front().find(kModelPrefix) == std::string::npos) return -1;
  return WriteProtectedLines(fileName, lines) ? 0 : -1;
}

}  // namespace

int OpenProtectedFile(TListBox* list, const std::string& fileName) {
  return OpenFile(list, fileName, true);
}

int OpenProtectedFileUnmarked(TListBox* list, const std::string& fileName) {
  return OpenFile(list, fileName, false);
}

int SaveProtectedFile(const std::string& fileName) {
  if (LastLoadDeciphered) return 0;
  std::string bytes;
  if (!ReadFile(fileName, &bytes)) throw Exception("Cannot open file \"" + fileName + "\"");
  std::string plain;
  // Enciphering an envelope a second time would lose the configuration.
  if (OpenEnvelope(bytes, &plain)) {
    FillList(CurrentConfigList, SplitTextLines(plain));
    return 0;
  }
  const std::vector<std::string> lines = SplitTextLines(bytes);
  FillList(CurrentConfigList, lines);
  if (!WriteProtectedLines(fileName, lines)) {
    throw Exception("Cannot create file \"" + fileName + "\"");
  }
  return 0;
}
