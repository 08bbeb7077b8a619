// Device rows: the field accessors as one table, the status and action
// writers, the two lookups, checked row handles and NetworkAddress (against
// Python's ipaddress).
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "app/DeviceList.h"
#include "platform/Exception.h"
#include "support/Fixtures.h"

namespace {

// Cells in list order: model, MAC address, IP address, netmask, firmware version, device name. The
// product code is not among them; it is the row's caption.
const std::vector<std::string> kSixCells = {"KXR-5640AP",    "00112233AABB", "10.0.0.2",
                                            "255.255.255.0", "1.2.3eu",      "lobby"};
// The same six followed by action, status and retry count. All nine values differ, which lets the
// field test find a changed cell by its old value.
const std::vector<std::string> kNineCells = {"KXR-5640AP",    "00112233AABB", "10.0.0.2",
                                             "255.255.255.0", "1.2.3eu",      "lobby",
                                             "Set IP",        "..",           "3"};

class RowsTest : public testing::Test {
 protected:
  // The list owns the row. The pointer is good until the row is deleted or the list cleared.
  TListItem* AddRow(const std::vector<std::string>& cells, const std::string& caption = "PC") {
    TListItem* row = list_.AddItem();
    row->SetCaption(caption);
    row->SetSubItems(cells);
    return row;
  }
  TListView list_{nullptr, "DeviceListView"};
};

struct FieldCase {
  const char* field;
  const char* onSix;   // nullptr: "Unknown Field!" and -1
  const char* onNine;  // nullptr: "Unknown Field!" and -1
};

// The ten names in place order, each also in a wrong letter case and with a
// trailing blank, neither of which may match.
const FieldCase kFieldCases[] = {
    {"Product Code", "PC", "PC"},
    {"Model Name", "KXR-5640AP", "KXR-5640AP"},
    {"Mac Address", "00112233AABB", "00112233AABB"},
    {"IP Address", "10.0.0.2", "10.0.0.2"},
    {"Netmask", "255.255.255.0", "255.255.255.0"},
    {"F/W Version", "1.2.3eu", "1.2.3eu"},
    {"Device Name", "lobby", "lobby"},
    {"Action", nullptr, "Set IP"},
    {"Status", nullptr, ".."},
    {"Retry", nullptr, "3"},
    {"status", nullptr, nullptr},
    {"MAC ADDRESS", nullptr, nullptr},
    {"Netmask ", nullptr, nullptr},
    {"F/W version", nullptr, nullptr},  // the discovery reply's spelling is not a field
    {"", nullptr, nullptr},
};

TEST_F(RowsTest, FieldsByNameOnSixAndNineCellRows) {
  // Each field name is tried on a fresh row of both shapes, since a successful SetRowField changes
  // the row. On six cells the last three fields do not exist yet and must be refused, not created.
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(std::string("field '") + c.field + "'");
    for (bool nine : {false, true}) {
      SCOPED_TRACE(nine ? "nine cells" : "six cells");
      const std::vector<std::string>& cells = nine ? kNineCells : kSixCells;
      const char* expected = nine ? c.onNine : c.onSix;
      TListItem* row = AddRow(cells);
      EXPECT_EQ(GetRowField(row, c.field), expected ? expected : kUnknownField);

      EXPECT_EQ(SetRowField(row, c.field, "new"), expected ? 0 : -1);
      // Starts as the untouched cells, so a refused name must leave the row exactly as it was. A
      // known one may change a single cell, or the caption in the case of "Product Code".
      std::vector<std::string> after = cells;
      std::string caption = "PC";
      if (expected) {
        EXPECT_EQ(GetRowField(row, c.field), "new");
        if (std::string(c.field) == "Product Code")
          caption = "new";
        else
          for (size_t i = 0; i < after.size(); ++i)
            if (after[i] == expected) after[i] = "new";
      }
      EXPECT_EQ(row->SubItems(), after) << "SetRowField never appends or moves cells";
      EXPECT_EQ(row->Caption(), caption);
    }
  }
  EXPECT_EQ(GetRowField(nullptr, "Model Name"), kUnknownField);
  EXPECT_EQ(SetRowField(nullptr, "Model Name", "x"), -1);
}

TEST_F(RowsTest, StatusAndActionReadPastTheCellsRaise) {
  TListItem* six = AddRow(kSixCells);
  // Unlike GetRowField, which answers kUnknownField, these two readers raise on a missing cell and
  // on a null row.
  for (auto read : {&GetRowStatus, &GetRowAction}) {
    EXPECT_THROW(read(six), Exception);
    EXPECT_THROW(read(nullptr), Exception);
  }
  try {
    // Indexes start at 0: six cells fill 0 to 5, action is 6, status 7 and retry 8, hence the 7 in
    // the message. The loop above has already proved that this call raises.
    GetRowStatus(six);
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (7)");
  }
  TListItem* nine = AddRow(kNineCells);
  EXPECT_EQ(GetRowStatus(nine), "..");
  EXPECT_EQ(GetRowAction(nine), "Set IP");
}

TEST_F(RowsTest, FirstStatusOrActionAppendsTheOperationCells) {
  TListItem* a = AddRow(kSixCells);
  // The first write grows the row from 6 to 9 cells, with an empty action and the retry count "0"
  // beside the given status. The later SetRowAction finds the cells and writes in place.
  SetRowStatus(a, ".....");
  EXPECT_EQ(a->SubItemCount(), 9);
  EXPECT_EQ(GetRowAction(a), "");
  EXPECT_EQ(GetRowStatus(a), ".....");
  EXPECT_EQ(GetRowField(a, "Retry"), "0");
  SetRowAction(a, "Read Config");
  EXPECT_EQ(GetRowAction(a), "Read Config");
  EXPECT_EQ(GetRowStatus(a), ".....");
  EXPECT_EQ(a->SubItemCount(), 9);

  TListItem* b = AddRow(kSixCells);
  SetRowAction(b, "Set IP");
  EXPECT_EQ(GetRowAction(b), "Set IP");
  EXPECT_EQ(GetRowStatus(b), "");
  EXPECT_EQ(GetRowField(b, "Retry"), "0");
  SetRowStatus(b, "OK");
  EXPECT_EQ(GetRowAction(b), "Set IP");
  EXPECT_EQ(GetRowStatus(b), "OK");

  SetRowStatus(nullptr, "OK");  // nothing to write, nothing breaks
  SetRowAction(nullptr, "OK");
}

TEST_F(RowsTest, TimeoutInAnyLetterCaseShowsNoResponse) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"TIMEOUT!", "No Response!"}, {"Timeout!", "No Response!"},
      {"tImEoUt!", "No Response!"}, {"TIMEOUT", "TIMEOUT"},
      {"Timeout! ", "Timeout! "},   {"Password Error!", "Password Error!"},
  };
  // Each text goes to a nine-cell row, where it replaces a cell, and to a six-cell row, where the
  // cells are appended; both paths must translate it alike. The whole text has to match, so a
  // missing "!" or a trailing blank leaves it as given.
  for (const auto& c : cases) {
    TListItem* row = AddRow(kNineCells);
    SetRowStatus(row, c.text);
    EXPECT_EQ(GetRowStatus(row), c.shown) << c.text;
    TListItem* fresh = AddRow(kSixCells);
    SetRowStatus(fresh, c.text);
    EXPECT_EQ(GetRowStatus(fresh), c.shown) << c.text;
  }
}

TEST_F(RowsTest, FindByMacLooksAtSelectedRowsOnlyAndByIpAtAll) {
  list_.SetMultiSelect(true);
  TListItem* r0 = AddRow({"M", "AAAAAAAAAAAA", "10.0.0.1", "255.0.0.0", "v", "n"});
  TListItem* r1 = AddRow({"M", "BBBBBBBBBBBB", "10.0.0.2", "255.0.0.0", "v", "n"});
  TListItem* r2 = AddRow({"M", "BBBBBBBBBBBB", "10.0.0.2", "255.0.0.0", "v", "n"});
  TListItem* r3 = AddRow({"M", "bbbbbbbbbbbb", "10.0.0.3", "255.0.0.0", "v", "n"});

  EXPECT_EQ(FindRowByMac(&list_, "AAAAAAAAAAAA"), nullptr) << "not selected";
  // r2 is selected before r1, so finding r1 shows that list order decides and not the order of
  // selection.
  r2->SetSelected(true);
  r1->SetSelected(true);
  r3->SetSelected(true);
  EXPECT_EQ(FindRowByMac(&list_, "BBBBBBBBBBBB"), r1) << "first selected in list order";
  EXPECT_EQ(FindRowByMac(&list_, "bbbbbbbbbbbb"), r3) << "letter case counts";
  EXPECT_EQ(FindRowByMac(&list_, "AAAAAAAAAAAA"), nullptr);
  r0->SetSelected(true);
  EXPECT_EQ(FindRowByMac(&list_, "AAAAAAAAAAAA"), r0);

  // With nothing selected the address lookup still finds rows, which the MAC lookup would not.
  list_.ClearSelection();
  EXPECT_EQ(FindRowByIP(&list_, "10.0.0.2"), r1) << "the one nearer the top";
  EXPECT_EQ(FindRowByIP(&list_, "10.0.0.3"), r3);
  EXPECT_EQ(FindRowByIP(&list_, "10.0.0.30"), nullptr);
  EXPECT_EQ(FindRowByIP(&list_, ""), nullptr);
  EXPECT_EQ(FindRowByIP(nullptr, "10.0.0.2"), nullptr);
  EXPECT_EQ(FindRowByMac(nullptr, "AAAAAAAAAAAA"), nullptr);
}

TEST_F(RowsTest, RowHandleGoesNullWhenItsRowLeavesTheList) {
  TListItem* a = AddRow(kSixCells);
  TListItem* b = AddRow(kSixCells);
  RowHandle ha(a), hb(b), none;
  EXPECT_EQ(ha.Get(), a);
  EXPECT_FALSE(none);
  EXPECT_EQ(RowHandle(a), ha);

  list_.DeleteItem(a);
  EXPECT_EQ(ha.Get(), nullptr);
  EXPECT_EQ(hb.Get(), b);

  // A new row may take the freed address; the handle still refuses it.
  for (int i = 0; i < 50; ++i) AddRow(kSixCells);
  EXPECT_EQ(ha.Get(), nullptr);

  // Clearing the list empties handles just as deleting a single row does.
  list_.Clear();
  EXPECT_EQ(hb.Get(), nullptr);
}

TEST(NetworkAddress, CasesOfTheRowModel) {
  const struct {
    const char* address;
    const char* mask;
    const char* network;
  } cases[] = {
      {"192.168.1.77", "255.255.255.192", "192.168.1.64"},
      {"10.1.2.3", "", "0.0.0.0"},
      {"300.1.1.1", "255.255.255.255", "44.1.1.1"},  // only the low 8 bits count
      {"10.1.2", "255.255.255.255", "10.1.2.0"},     // a missing piece is 0
      {"10.x.2.3", "255.255.255.255", "10.0.2.3"},   // not a number is 0
      {"10.1.2.3.4.5", "255.255.255.255", "10.1.2.3"},
      {"-1.0.0.0", "255.0.0.0", "255.0.0.0"},
      {"99999999999.1.1.1", "255.255.255.255", "0.1.1.1"},  // beyond 32 bits: not a number
      {"...", "...", "0.0.0.0"},
      {"10.1.2.3", "255.0.255.0", "10.0.2.0"},  // a mask need not be contiguous
  };
  // Each piece is cut to its low 8 bits and then masked: 77 & 192 = 64, 300 - 256 = 44, and -1
  // becomes 255. An empty mask counts as four zeros, which gives 0.0.0.0.
  for (const auto& c : cases)
    EXPECT_EQ(NetworkAddress(c.address, c.mask), c.network) << c.address << " / " << c.mask;
}

std::string PrefixMask(int prefix) {
  // Prefix 0 is handled apart because shifting a 32-bit value by 32 is undefined in C++. Prefix 26
  // shifts by 6 and gives 255.255.255.192.
  uint32_t m = prefix == 0 ? 0 : ~uint32_t{0} << (32 - prefix);
  std::ostringstream s;
  s << (m >> 24) << '.' << ((m >> 16) & 255) << '.' << ((m >> 8) & 255) << '.' << (m & 255);
  return s.str();
}

TEST(NetworkAddress, AgreesWithPythonIpaddress) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "python3 not installed";
  // The fixed seed gives the same 400 addresses on each run, so a failing case number can be
  // looked up again.
  std::mt19937 rng(20061110);
  std::ostringstream input;
  std::vector<std::string> ours;
  for (int i = 0; i < 400; ++i) {
    std::ostringstream addr;
    addr << rng() % 256 << '.' << rng() % 256 << '.' << rng() % 256 << '.' << rng() % 256;
    // Modulo 33 yields 0 to 32, both ends included.
    int prefix = static_cast<int>(rng() % 33);
    input << addr.str() << ' ' << prefix << '\n';
    ours.push_back(NetworkAddress(addr.str(), PrefixMask(prefix)));
  }
  TempDir dir;
  WriteText(dir.File("in.txt"), input.str());
  std::string out;
  // One Python process answers all lines in order, so output line i belongs to ours[i].
  // strict=False is needed because the addresses carry host bits, which ip_network otherwise
  // rejects.
  ASSERT_EQ(RunCommand("python3 -c 'import ipaddress,sys\n"
                       "for l in open(sys.argv[1]):\n"
                       "  a,p=l.split()\n"
                       "  print(ipaddress.ip_network(a+\"/\"+p,strict=False).network_address)' " +
                           dir.File("in.txt"),
                       &out),
            0);
  std::istringstream lines(out);
  std::string line;
  for (size_t i = 0; i < ours.size(); ++i) {
    // Fatal, since after a failed read there is no line left to compare with.
    ASSERT_TRUE(std::getline(lines, line)) << "python gave fewer lines";
    EXPECT_EQ(ours[i], line) << "case " << i;
  }
}

}  // namespace
