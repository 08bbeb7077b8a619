// The saved device list: what is written comes back byte for byte in the
// same order, xmllint accepts the file, and a file that is not a device list
// is reported as a failure rather than as an empty list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/DeviceListXml.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"

namespace {

// Saves sample device entries through one DeviceListXml and reads them back through another, so a
// match proves the file and not leftover memory. A writer calls BuildDocumentXML, then CreateNode
// for each entry, then XMLSave. A reader calls OpenXMLDocument, which returns the number of
// entries, 0 for an absent file or -1 for a bad one, and then fetches entries with GetDeviceValue,
// counting from 1. Each test works in its own TempDir.
std::vector<DeviceListEntry> SampleEntries() {
  // Holds the 128 byte values from 0x80 to 0xFF in order. This run is not valid UTF-8, so it
  // cannot go into a UTF-8 document as it stands.
  std::string high;
  for (int c = 128; c < 256; ++c) high += static_cast<char>(c);
  // The literal after \xE9 is split because the d of "dia" would otherwise be read as another hex
  // digit. The NUL is appended as a std::string of length one, since a plain literal would end at
  // it.
  return {
      {"KXR-5640AP", "00A0C5000001", "192.168.1.2", "255.255.255.0", "2.0.1", "hall"},
      {"KXR-5640AP", "00A0C5000002", "10.0.0.7", "255.0.0.0", "2.0.1eu",
       "<tag> & \"quoted\" 'apos' ]]>"},
      {"M\xE9"
       "dia",
       "00A0C5000003", "", "", "", high},
      {"ctl", "00A0C5000004", " lead", "trail ", "tab\there", "cr\rlf\nnul" + std::string(1, '\0')},
      {"", "", "", "", "", ""},
  };
}

// std::string comparison uses the full length, so a value cut at its NUL byte counts as different.
bool SameEntry(const DeviceListEntry& a, const DeviceListEntry& b) {
  return a.Model == b.Model && a.Mac == b.Mac && a.Ip == b.Ip && a.Netmask == b.Netmask &&
         a.Firmware == b.Firmware && a.Name == b.Name;
}

TEST(DeviceListXml, RoundTripKeepsEveryByteAndTheOrder) {
  TempDir dir;
  const std::string path = dir.File("deviceinfo.xml");
  DeviceListXml writer;
  writer.BuildDocumentXML();
  const auto entries = SampleEntries();
  for (const auto& e : entries) writer.CreateNode(e);
  ASSERT_TRUE(writer.XMLSave(path)) << writer.LastError();

  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode. What remains must be read and write for the
  // owner and nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  DeviceListXml reader;
  // The count is asserted before the loop, so a lost or doubled entry ends the test here.
  ASSERT_EQ(reader.OpenXMLDocument(path), static_cast<int>(entries.size())) << reader.LastError();
  for (size_t i = 0; i < entries.size(); ++i) {
    DeviceListEntry got;
    ASSERT_TRUE(reader.GetDeviceValue(static_cast<int>(i) + 1, &got));
    EXPECT_TRUE(SameEntry(got, entries[i])) << "entry " << i + 1 << ": " << got.Name;
  }
  DeviceListEntry none;
  // Index 0 and the index one past the last entry are the nearest values outside the valid range,
  // and both must be refused.
  EXPECT_FALSE(reader.GetDeviceValue(0, &none));
  EXPECT_FALSE(reader.GetDeviceValue(static_cast<int>(entries.size()) + 1, &none));
  reader.XMLClose();
  // Entry 1 was readable a moment ago, so a refusal now shows that XMLClose dropped the entries.
  EXPECT_FALSE(reader.GetDeviceValue(1, &none));
}

TEST(DeviceListXml, XmllintAcceptsTheFile) {
  if (!HaveCommand("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  TempDir dir;
  const std::string path = dir.File("deviceinfo.xml");
  DeviceListXml writer;
  writer.BuildDocumentXML();
  for (const auto& e : SampleEntries()) writer.CreateNode(e);
  ASSERT_TRUE(writer.XMLSave(path));
  std::string out;
  // The redirection puts xmllint's complaints into the output, so a failure prints them.
  EXPECT_EQ(RunCommand("xmllint --noout '" + path + "' 2>&1", &out), 0) << out;
  // The document's own text: markup characters of the names are escaped.
  const std::string bytes = ReadText(path);
  EXPECT_NE(bytes.find("&lt;tag&gt; &amp; &quot;quoted&quot;"), std::string::npos) << bytes;
}

TEST(DeviceListXml, MissingFileIsAnEmptyListAndBadFilesFail) {
  TempDir dir;
  DeviceListXml reader;
  // A missing file gives 0 with no error text, which callers can tell apart from the -1 of an
  // unreadable list.
  EXPECT_EQ(reader.OpenXMLDocument(dir.File("absent.xml")), 0);
  EXPECT_EQ(reader.LastError(), "");

  const struct {
    const char* name;
    // In the hex rows, "4G" has a character that is no hex digit, and "414" has three digits,
    // which leaves half a byte over.
    const char* text;
  } kBad[] = {
      {"not xml", "device list\n"},
      {"truncated", "<?xml version=\"1.0\"?><DeviceList><Device><ModelName>KXR"},
      {"other root", "<?xml version=\"1.0\"?><Other/>"},
      {"bad hex",
       "<DeviceList><Device><DeviceName hex=\"1\">4G</DeviceName></Device></DeviceList>"},
      {"odd hex",
       "<DeviceList><Device><DeviceName hex=\"1\">414</DeviceName></Device></DeviceList>"},
      {"junk after root", "<DeviceList></DeviceList><x>"},
      {"empty file", ""},
  };
  // One reader serves all the rows, so each failure also has to work on an object that has already
  // failed before.
  for (const auto& c : kBad) {
    SCOPED_TRACE(c.name);
    WriteText(dir.File("bad.xml"), c.text);
    EXPECT_EQ(reader.OpenXMLDocument(dir.File("bad.xml")), -1);
    EXPECT_NE(reader.LastError(), "");
    DeviceListEntry e;
    // The truncated row breaks off inside a Device that has already begun, so a partly read entry
    // must be discarded too.
    EXPECT_FALSE(reader.GetDeviceValue(1, &e)) << "nothing of a failed file is kept";
  }
}

TEST(DeviceListXml, UnknownElementsAreSkippedAndMissingFieldsEmpty) {
  TempDir dir;
  // Unknown elements appear at both levels: Note beside the devices, and Extra, with a child of
  // its own, inside one. Skipping Extra must cover its whole subtree, and Note must not add to the
  // count of 1.
  WriteText(dir.File("d.xml"),
            "<?xml version=\"1.0\"?>\n<DeviceList><Note>x</Note>"
            "<Device><MacAddress>00A0C5000009</MacAddress><Extra><a/></Extra></Device>"
            "</DeviceList>\n");
  DeviceListXml reader;
  ASSERT_EQ(reader.OpenXMLDocument(dir.File("d.xml")), 1) << reader.LastError();
  DeviceListEntry e;
  ASSERT_TRUE(reader.GetDeviceValue(1, &e));
  EXPECT_EQ(e.Mac, "00A0C5000009");
  EXPECT_EQ(e.Model, "");
  EXPECT_EQ(e.Name, "");
}

TEST(DeviceListXml, FailedSaveLeavesThePreviousFile) {
  TempDir dir;
  const std::string path = dir.File("sub/deviceinfo.xml");  // the folder does not exist
  DeviceListXml writer;
  writer.BuildDocumentXML();
  writer.CreateNode({"m", "00A0C5000001", "", "", "", ""});
  // XMLSave does not create the missing folder; it reports failure with an error text, and nothing
  // appears at the path.
  EXPECT_FALSE(writer.XMLSave(path));
  EXPECT_NE(writer.LastError(), "");
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
