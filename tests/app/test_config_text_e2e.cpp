// A device's configuration text end to end: the simulated device uploads its
// text through the real queue and TFTP server (operations 16 and 7) into the
// configuration form; an SSID is typed and left; the form writes the file
// for the device row and the device fetches and flashes it (operations 14
// and 19). The text the simulator flashed equals the hand-written expected
// text byte for byte.
#include "ConfigFormE2E.h"
#include "config/Envelope.h"

namespace {

std::string DataFile(const std::string& name) {
  return ReadText(SourceDir() + "/tests/configform/data/" + name);
}

class ConfigTextE2E : public ConfigFormE2E {};

TEST_F(ConfigTextE2E, DeviceTextThroughTheFormAndBack) {
  if (!StartWithText(DataFile("device_text.txt"))) return;

  // Operations 16 and 7: the device puts its text, the form loads it.
  ASSERT_NO_FATAL_FAILURE(ReadDevice());
  std::string plain;
  EXPECT_TRUE(OpenEnvelope(ReadText(RdPath()), &plain))
      << "the uploaded text is enciphered on disk";
  EXPECT_EQ(config->EdDeviceName->Text(), "hall");
  EXPECT_EQ(config->Ed11aSSid->Text(), "lab");
  EXPECT_EQ(config->LVMultiSSID11g->ItemCount(), 3);  // its Primary and two secondaries

  // The user types an 802.11a SSID and leaves the edit.
  ASSERT_NO_FATAL_FAILURE(ShowPage(config->TabShtWireless));
  ASSERT_NO_FATAL_FAILURE(Focus(config->Ed11aSSid));
  config->Ed11aSSid->SetText("new");
  ASSERT_NO_FATAL_FAILURE(Focus(config->Ed11aBconInterval));
  EXPECT_EQ(config->BindingList->Values("80211a_ssid"), "new");
  config->hide();

  // The file for the device row, fetched (14) and flashed (19).
  const std::string flashed = WriteDevice();

  // The hand-written text with the typed SSID in its decimal codes.
  std::string expected = DataFile("written_for_device.txt");
  const std::string before = "80211a_ssid =\"108 097 098 \"\r\n";
  const size_t at = expected.find(before);
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, before.size(), "80211a_ssid =\"110 101 119 \"\r\n");
  EXPECT_EQ(flashed, expected);
  EXPECT_TRUE(OpenEnvelope(ReadText(WrPath()), &plain)) << "enciphered once the device fetched it";
  EXPECT_EQ(plain, expected);
}

}  // namespace
