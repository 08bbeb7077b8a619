// The Security page's rules through the real configuration reader and
// writer: a key the device reports "empty" never ends a load, keys read
// from a device arrive as HEX keys whose visible edits can be left as they
// are, and a secret of the edit's full length arrives and goes back whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Guard.h"
#include "platform/Paths.h"
#include "platform/Wait.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

using Lines = std::vector<std::string>;

void Settle() {
  // Repeated because handling one message may post the next, as when an exit check asks for the
  // focus back.
  for (int i = 0; i < 20; ++i) ProcessMessages();
}

class SecurityLoadTest : public ::testing::Test {
 protected:
  // Runs after the form has been built, so the directory is in place for loads and writes but not
  // for the form's construction.
  void SetUp() override { host.exeDir = dir.Path(); }
  void TearDown() override { SetExceptionDisplay(previousDisplay); }

  // Puts the text through a real file, written anew under the same name each time, and returns the
  // reader's result, which the tests expect to be 0.
  int Load(const std::string& text) {
    const std::string path = dir.File("00A0C5000001.RD");
    WriteText(path, text);
    return form.LoadConfigFile(path);
  }
  // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; after a
  // failed write the test still goes on to read the file.
  Lines Written() {
    const std::string path = dir.File("out.WR");
    EXPECT_EQ(form.WriteConfigFile(nullptr, path), 0);
    return SplitTextLines(ReadText(path));
  }
  // Compares whole lines, so expected texts need the blank that the writer puts before "=", as in
  // "80211a_wep64_key =".
  static bool Has(const Lines& lines, const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  void Focus(TControl* c) {
    c->SetFocus();
    Settle();
  }

  // A handler's exception fails the test instead of going to stderr.
  ExceptionDisplay previousDisplay =
      SetExceptionDisplay([](const std::string& m) { ADD_FAILURE() << "a handler raised: " << m; });
  // The directory and recorders are declared ahead of the form, so they outlive it.
  TempDir dir;
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TConfig_KXR_3460 form;
};

// Thirteen bytes, as a 128-bit key needs. The digits in lower case let the tests see that they are
// shown in upper case.
const char kKey128[] = "0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0a 0x0b 0x0c 0x0d";

TEST_F(SecurityLoadTest, AnEmptySlotBeforeA128BitSlotLoadsToTheLastLine) {
  for (const char* band : {"80211a", "80211g"}) {
    SCOPED_TRACE(band);
    // The file names keys by size and the form by slot: the first key line read fills key 1 and
    // the next fills key 2, so "_wep64_key" is checked below as "_wep_key1".
    const std::string b = band;
    // A size chosen before, so the "empty" slot is left without one.
    ASSERT_EQ(Load("KXR-5640AP\n" + b + "_wep64_key=empty 0x00 0x00 0x00 0x00\n" + b +
                   "_wep128_key=" + kKey128 + "\ndevice_name=\"last\"\n"),
              0);
    EXPECT_EQ(form.EdDeviceName->Text(), "last") << "the line after the keys was read";
    const bool is11a = b == "80211a";
    TComboBox* size1 = is11a ? form.CBox11aWepKeyLen1 : form.CBox11gWepKeyLen1;
    TComboBox* size2 = is11a ? form.CBox11aWepKeyLen2 : form.CBox11gWepKeyLen2;
    TEdit* visible2 = is11a ? form.Ed11aWepKey2toUser : form.Ed11gWepKey2toUser;
    EXPECT_EQ(size1->ItemIndex(), -1);
    EXPECT_EQ(size2->Text(), "128");
    // The "0x" marks and blanks are gone and "0x0a" has become "0A", which leaves 13 times 2
    // characters, exactly the limit of 26.
    EXPECT_EQ(visible2->Text(), "0102030405060708090A0B0C0D");
    EXPECT_EQ(visible2->MaxLength(), 26);
    EXPECT_EQ(form.BindingList->Values(b + "_wep_key1"), "empty");
    // The line goes back whole, including the four bytes after "empty", although the binding value
    // holds just that word.
    EXPECT_TRUE(Has(Written(), b + "_wep64_key =empty 0x00 0x00 0x00 0x00"));
  }
  EXPECT_EQ(prompter.Texts(), Lines{});
}

TEST_F(SecurityLoadTest, LoadedKeysArriveHexAndTheirEditsCanBeLeftAsTheyAre) {
  // An ASCII choice made before the load does not carry over.
  form.CBox11aWepKeyAH2->SelectByText("ASCII");
  // The boxes are set without running their handlers, so the load has to correct the choice
  // itself.
  form.CBox11gWepKeyAH1->SelectByText("ASCII");
  ASSERT_EQ(Load("KXR-5640AP\n80211a_auth_type=open\n80211a_wep_status=enable\n"
                 "80211a_active_key_index=2\n"
                 "80211a_wep64_key=0x11 0x22 0x33 0x44 0x55\n"
                 "80211a_wep152_key=0xa0 0xa1 0xa2 0xa3 0xa4 0xa5 0xa6 0xa7 0xa8 0xa9 0xaa 0xab "
                 "0xac 0xad 0xae 0xaf\n"
                 "80211g_auth_type=shared\n80211g_wep_status=enable\n"
                 "80211g_active_key_index=1\n"
                 "80211g_wep128_key=" +
                 std::string(kKey128) + "\n"),
            0);
  for (TComboBox* type : {form.CBox11aWepKeyAH1, form.CBox11aWepKeyAH2, form.CBox11gWepKeyAH1}) {
    EXPECT_EQ(type->Text(), "HEX") << type->Name();
  }
  // The file's active index is 2, so the 152-bit key, second of its radio, is the editable one.
  EXPECT_TRUE(form.Ed11aWepKey2toUser->Enabled());
  EXPECT_FALSE(form.Ed11aWepKey1toUser->Enabled()) << "only the active key";
  EXPECT_TRUE(form.Ed11gWepKey1toUser->Enabled()) << "\"Shared\" keys stay editable";

  form.Show();
  form.activateWindow();
  Settle();
  form.PageConfig->SetActivePage(form.TabShtSecurity);
  form.PageControl1->SetPageIndex(0);
  Settle();
  // Going to the second edit leaves the first. If that exit were refused the focus would return,
  // and the check on the second edit would fail.
  for (TEdit* visible : {form.Ed11aWepKey2toUser, form.Ed11gWepKey1toUser}) {
    Focus(visible);
    ASSERT_TRUE(visible->Focused()) << visible->Name();
  }
  // Leaves the second edit as well, so both loaded keys have been through the exit check.
  Focus(form.CBox11aKeyIdx);
  EXPECT_EQ(prompter.Texts(), Lines{}) << "no length demanded of a loaded key";
  EXPECT_EQ(form.Ed11aWepKey2->EditText(), "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF");
  EXPECT_EQ(form.Ed11aWepKey2toUser->Text(), "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
  EXPECT_EQ(form.Ed11gWepKey1->EditText(), "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D");
  // Written after the edits were visited, so this also shows that the visit left the keys intact.
  // The bytes go out in upper case, "0xa0" as "0xA0".
  const Lines written = Written();
  EXPECT_TRUE(Has(written, "80211a_wep64_key =0x11 0x22 0x33 0x44 0x55"));
  EXPECT_TRUE(Has(written,
                  "80211a_wep152_key =0xA0 0xA1 0xA2 0xA3 0xA4 0xA5 0xA6 0xA7 0xA8 0xA9 0xAA "
                  "0xAB 0xAC 0xAD 0xAE 0xAF"));
  EXPECT_TRUE(Has(written,
                  "80211g_wep128_key =0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A 0x0B "
                  "0x0C 0x0D"));
  form.Hide();
}

TEST_F(SecurityLoadTest, ASecretOfSixtyFourCharactersArrivesWhole) {
  const std::string secret = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#";
  // Guards the literal above: a shorter one would no longer test the full length.
  ASSERT_EQ(secret.size(), 64u);
  ASSERT_EQ(Load("KXR-5640AP\n80211g_auth_type=wpa2-eap\n80211g_radius_secret=\"" + secret +
                 "\"\n80211g_passphrase=\"a pass phrase\"\n"),
            0);
  EXPECT_EQ(form.Ed11gRadiusSecret->Text(), secret);
  // The value is checked in the edit and in the captured settings, as a cut could happen in
  // either.
  EXPECT_EQ(form.Captured.RadiusSecret, secret);
  EXPECT_TRUE(form.TabSecServer->TabVisible()) << "an Enterprise type shows the server";
  EXPECT_TRUE(form.Ed11gRadiusSecret->Enabled());
  EXPECT_EQ(form.Ed11gPassPhrase->Text(), "a pass phrase");
  // The quotes are not part of the value on the form, so the writer has to put them back.
  const Lines written = Written();
  EXPECT_TRUE(Has(written, "80211g_radius_secret =\"" + secret + "\""));
  EXPECT_TRUE(Has(written, "80211g_passphrase =\"a pass phrase\""));
}

}  // namespace
