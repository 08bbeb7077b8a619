// The device data views: the result files a device uploads into the work
// folder, read into their hidden list boxes and shown in their list views
// and the time-zone combos. The lines are read widget-free
// (config/ResultFiles.h); here they meet the controls, and the queue's load
// commands reach them through the load operations.
#include <optional>

#include "config/Envelope.h"
#include "config/ResultFiles.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"

namespace {

using F = TConfig_KXR_3460;
using RowReader = std::optional<ResultRow> (*)(std::string_view);

// The file's lines, as a list box loads them; false when it is missing or
// cannot be read.
bool ReadLines(const std::string& fileName, std::vector<std::string>* lines) {
  std::string bytes;
  if (!FileExists(fileName) || !ReadFile(fileName, &bytes)) return false;
  *lines = SplitTextLines(bytes);
  return true;
}

void AddRow(TListView* view, const ResultRow& cells) {
  TListItem* item = view->AddItem();
  item->SetCaption(cells.empty() ? std::string() : cells.front());
  item->SetSubItems(std::vector<std::string>(cells.begin() + (cells.empty() ? 0 : 1), cells.end()));
}

// Every list filler: the list box gets the file's lines (none when the file
// is missing), the view one row per line that qualifies.
int FillList(TListBox* lines, TListView* view, const std::string& fileName, RowReader read) {
  lines->Clear();
  std::vector<std::string> text;
  const int result = ReadLines(fileName, &text) ? 0 : -1;
  if (result == 0) lines->SetItems(text);
  view->Clear();
  for (const std::string& line : lines->Items()) {
    if (const std::optional<ResultRow> cells = read(line)) AddRow(view, *cells);
  }
  return result;
}

// What a base name of LoadSurveyFile fills.
struct SurveyTarget {
  const char* baseName;
  int (F::*filler)(TListBox*, TListView*, const std::string&);
  TListBox* F::*lines;
  TListView* F::*view;
};

// Compared exactly, letter case included, in this order.
const SurveyTarget kSurveyTargets[] = {
    {"aWdsSitesurvey", &F::LoadSiteSurveyList, &F::LBSiteSurey11a, &F::LVSiteSurvey11a},
    {"gWdsSitesurvey", &F::LoadSiteSurveyList, &F::LBSiteSurey11g, &F::LVSiteSurvey11g},
    {"rogueAP", &F::LoadRogueApList, &F::LBRogueAPList, &F::LVRogueAPList},
    {"addtoroguelist", &F::LoadApList, &F::LBAPList, &F::LVAPList},
    {"addfromrougeap", &F::LoadRogueApList, &F::LBRogueAPList, &F::LVRogueAPList},
    {"delfromaplist", &F::LoadApList, &F::LBAPList, &F::LVAPList},
    {"delfromrogueap", &F::LoadRogueApList, &F::LBRogueAPList, &F::LVRogueAPList},
};

// The text after the path's last '/'; a path without one has none, so it
// names no result file.
std::string SurveyBaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

}  // namespace

int F::LoadSiteSurveyList(TListBox* lines, TListView* view, const std::string& fileName) {
  return FillList(lines, view, fileName, &SiteSurveyRow);
}

int F::LoadClientInfoList(TListBox* lines, TListView* view, const std::string& fileName) {
  return FillList(lines, view, fileName, &ClientInfoRow);
}

int F::LoadWdsList(TListBox* lines, TListView* view, const std::string& fileName) {
  return FillList(lines, view, fileName, &WdsRow);
}

int F::LoadRogueApList(TListBox* lines, TListView* view, const std::string& fileName) {
  return FillList(lines, view, fileName, &RogueApRow);
}

int F::LoadApList(TListBox* lines, TListView* view, const std::string& fileName) {
  return FillList(lines, view, fileName, &RogueApRow);
}

int F::FillSntpZoneLists(TListBox* lines, TComboBox* zones, const std::string& fileName) {
  std::vector<std::string> text;
  const int result = ReadLines(fileName, &text) ? 0 : -1;
  if (result == 0) lines->SetItems(text);
  zones->ClearItems();
  const SntpZoneItems items = SntpZoneLists(lines->Items());
  zones->SetItems(items.whole);
  CBoxSNTPtimetoUser->SetItems(items.forUser);
  return result;
}

int F::LoadSntpZoneFile(const std::string& fileName) {
  return FillSntpZoneLists(LBSntpList, CBoxSNTPtime, fileName);
}

int F::LoadSurveyFile(const std::string& fileName) {
  const std::string base = SurveyBaseName(fileName);
  for (const SurveyTarget& t : kSurveyTargets) {
    if (base == t.baseName) return (this->*t.filler)(this->*t.lines, this->*t.view, fileName);
  }
  return -1;
}

int F::LoadClientInfoFile(const std::string& fileName) {
  return LoadClientInfoList(LBClientInfo, LVClientInfo, fileName);
}

int F::LoadWdsClientInfoFile(const std::string& fileName) {
  return LoadWdsList(LBWDS, LVWDS, fileName);
}

// A missing or unreadable log leaves both the list box and the view empty,
// as every other filler does.
int F::LoadLogFile(const std::string& fileName) {
  return FillList(LBLog, LVLog, fileName,
                  [](std::string_view line) { return std::optional<ResultRow>(LogRow(line)); });
}
