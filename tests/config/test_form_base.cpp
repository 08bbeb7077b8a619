// The configuration form base: bindings and their exit handler, showing a
// bound value, editable combo boxes during a load, the list of live forms
// and the single-key reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/InstallSettings.h"
#include "config/Config.h"
#include "config/Envelope.h"
#include "platform/Exception.h"
#include "support/Fixtures.h"
#include "ui/Controls.h"

namespace {

// Exercises the form base with loose controls put on a bare form. A Bind call adds a line such as
// "ip=" to BindingList with the control as its object; ExitControl writes the control's value
// behind the key, and ShowBoundValue carries the stored value back into the control. The list is
// the state between these two directions, and the tests address its lines by the order of binding.
// Forms also enter themselves in the global ConfigForms, so the test of that list counts on no
// other form being alive.
class FormBaseTest : public ::testing::Test {
 protected:
  TConfig_Form form_{nullptr, "Config_Test"};
};

TEST_F(FormBaseTest, ConstructionMakesTheFourObjectsAndRegisters) {
  ASSERT_NE(ConfigForms, nullptr);
  EXPECT_NE(std::find(ConfigForms->begin(), ConfigForms->end(), &form_), ConfigForms->end());
  ASSERT_NE(form_.EditConstraints, nullptr);
  ASSERT_NE(form_.MacConstraints, nullptr);
  EXPECT_NE(form_.EditConstraints, form_.MacConstraints);
  EXPECT_TRUE(form_.EditConstraints->HexMode);
  EXPECT_EQ(form_.EditConstraints->OwnerForm(), &form_);
  EXPECT_TRUE(form_.EditConstraints->Remember());
  EXPECT_EQ(form_.BindingList->Count(), 0);
  EXPECT_EQ(form_.CheckGroups->Count(), 0);
  // Default bodies of the operations a form does not implement.
  EXPECT_EQ(form_.LoadConfigFile("x"), -1);
  EXPECT_EQ(form_.WriteConfigFile(nullptr, "x"), -1);
  EXPECT_EQ(form_.LoadSurveyFile("x"), -1);
  EXPECT_EQ(form_.LoadSntpZoneFile("x"), -1);
}

TEST(ConfigFormList, AddRemoveFree) {
  auto* a = new TConfig_Form;
  auto* b = new TConfig_Form;
  // The list exists by now because the first form created it, and new forms go to its end.
  const size_t before = ConfigForms->size();
  EXPECT_EQ(ConfigForms->back(), b);
  delete a;
  EXPECT_EQ(ConfigForms->size(), before - 1);
  // The destructor has already taken the form out, so a second removal finds nothing and must
  // leave the rest as it is.
  EXPECT_EQ(RemoveConfigForm(a), -1);
  EXPECT_EQ(ConfigForms->size(), before - 1);
  delete b;
  // Removing the last form empties the list but does not free it; that takes FreeConfigForms.
  // Without a list a removal gives -1 too.
  EXPECT_TRUE(ConfigForms->empty());
  FreeConfigForms();
  EXPECT_EQ(ConfigForms, nullptr);
  EXPECT_EQ(RemoveConfigForm(b), -1);
  TConfig_Form c;  // the first form creates the list again
  ASSERT_NE(ConfigForms, nullptr);
  EXPECT_EQ(ConfigForms->front(), &c);
}

TEST_F(FormBaseTest, BindingsAndExitValues) {
  auto* name = new TEdit(&form_, "EdDeviceName");
  auto* own = new TEdit(&form_, "EdOwnExit");
  int ownCalls = 0;
  // Set before binding on purpose: BindEdit may install ExitControl only where no handler exists
  // yet.
  own->OnExit = [&](TControl*) { ++ownCalls; };
  auto* mac = new TMaskEdit(&form_, "EdMac");
  auto* key = new TMaskEdit(&form_, "EdKey");
  auto* box = new TComboBox(&form_, "CBoxStatus", csDropDown);
  box->SetItems({"Enable", "Disable"});
  auto* ip = new TPanel(&form_, "PL_IP");

  form_.BindEdit("device_name=", name, 32);
  form_.BindEdit("own=", own, 0);
  form_.BindMaskEdit("mac=", mac, ':', 6);
  form_.BindMaskEdit("wep=", key, ' ', 5);
  form_.BindComboBox("status=", box);
  form_.BindAddressPanel("ip=", ip);
  // Binding stores keys alone. Values arrive when a control is left or a test sets the line.
  ASSERT_EQ(form_.BindingList->Texts(),
            (std::vector<std::string>{"device_name=", "own=", "mac=", "wep=", "status=", "ip="}));
  EXPECT_EQ(form_.BindingList->Objects(0), name);
  EXPECT_EQ(form_.BindingList->Objects(5), ip);
  EXPECT_EQ(name->MaxLength(), 32);
  EXPECT_EQ(box->Style(), csDropDownList);
  // Six bytes give six groups of two places. The > turns letters to upper case, the 1 keeps the
  // separators in the text and the 0 fills empty places.
  EXPECT_EQ(mac->EditMask(), ">aa:aa:aa:aa:aa:aa;1;0");

  // The handler a control had before binding stays.
  own->OnExit(own);
  EXPECT_EQ(ownCalls, 1);
  // The line stays empty because the control's own handler ran in place of ExitControl.
  EXPECT_EQ(form_.BindingList->Strings(1), "own=");

  name->SetText("ap one");
  // Calling the handler by hand stands for the focus leaving the control.
  name->OnExit(name);
  box->SetItemIndex(1);
  box->OnExit(box);
  // Mask edits never typed into store their displayed zeros.
  mac->OnExit(mac);
  key->OnExit(key);
  form_.EditConstraints->SetPanelAddress(ip, "10.0.0.2");
  ip->OnExit(ip);
  EXPECT_EQ(form_.BindingList->Texts(),
            (std::vector<std::string>{"device_name=ap one", "own=", "mac=00:00:00:00:00:00",
                                      "wep=00 00 00 00 00", "status=Disable", "ip=10.0.0.2"}));
  // No value is checked.
  name->SetText("x=y \"z\"");
  form_.ExitControl(name);
  // The first equals sign ends the key, so later ones and quotes simply belong to the value.
  EXPECT_EQ(form_.BindingList->Strings(0), "device_name=x=y \"z\"");
}

TEST_F(FormBaseTest, UnboundAndUnknownControls) {
  auto* loose = new TEdit(&form_, "EdLoose");
  loose->SetText("x");
  form_.ExitControl(loose);
  form_.ShowBoundValue(loose);
  // A control without a line is passed over in both directions: no line is added and its text
  // stays.
  EXPECT_EQ(form_.BindingList->Count(), 0);
  EXPECT_EQ(loose->Text(), "x");

  auto* label = new TLabel(&form_, "LbBound");
  // Added to the list directly, since a label has no Bind function. ExitControl and ShowBoundValue
  // have to find a line first, and only then meet a class they cannot handle.
  form_.BindingList->Add("label=v", label);
  // Both methods have the same signature, so a member pointer runs them through one set of checks.
  for (auto call : {&TConfig_Form::ExitControl, &TConfig_Form::ShowBoundValue}) {
    try {
      (form_.*call)(label);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Unknown Control class!");
      EXPECT_EQ(e.HelpContext(), 0);
    }
  }
  EXPECT_EQ(form_.BindingList->Strings(0), "label=v");
}

TEST_F(FormBaseTest, KeyBoundTwiceShowsAndUpdatesTheFirstLine) {
  auto* a = new TEdit(&form_, "EdSsidA");
  auto* b = new TEdit(&form_, "EdSsidB");
  form_.BindEdit("ssid=", a, 0);
  form_.BindEdit("SSID=", b, 0);
  form_.BindingList->SetStrings(0, "ssid=first");
  form_.BindingList->SetStrings(1, "SSID=second");
  // Showing looks the value up by key, letter case aside, and takes the first line that has it, so
  // b shows "first" and not its own "second".
  form_.ShowBoundValue(b);
  EXPECT_EQ(b->Text(), "first");
  b->SetText("typed");
  form_.ExitControl(b);
  EXPECT_EQ(form_.BindingList->Texts(), (std::vector<std::string>{"ssid=first", "SSID=typed"}));
}

TEST_F(FormBaseTest, ShowBoundValueByClass) {
  auto* edit = new TEdit(&form_, "EdName");
  auto* mac = new TMaskEdit(&form_, "EdMac");
  auto* panel = new TPanel(&form_, "PL_Mask");
  form_.BindEdit("name=", edit, 0);
  form_.BindMaskEdit("mac=", mac, ':', 6);
  form_.BindMaskPanel("mask=", panel);
  form_.BindingList->SetStrings(0, "name=hall");
  form_.BindingList->SetStrings(1, "mac=00:1a:2B:3c:4D:5e");
  form_.BindingList->SetStrings(2, "mask=255.255.255.0");
  form_.ShowBoundValue(edit);
  form_.ShowBoundValue(mac);
  form_.ShowBoundValue(panel);
  EXPECT_EQ(edit->Text(), "hall");
  // The stored address has mixed case; the edit's mask turns it to upper case on the way in.
  EXPECT_EQ(mac->EditText(), "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(panel->Text(), "255.255.255.0");
  std::vector<std::string> octets;
  // The panel shows its address in four edits, and the order of PanelOctets is that of the
  // address, from the left.
  for (TEdit* e : PanelOctets(panel)) octets.push_back(e->Text());
  EXPECT_EQ(octets, (std::vector<std::string>{"255", "255", "255", "0"}));
}

TEST_F(FormBaseTest, ComboMadeEditableAndRestored) {
  auto* box = new TComboBox(&form_, "CBoxStatus");
  box->SetItems({"Enable", "Disable"});
  auto* plain = new TComboBox(&form_, "CBoxUnbound");
  form_.BindComboBox("status=", box);
  form_.BindingList->SetStrings(0, "status=Auto");

  // A drop-down list shows only its items.
  form_.ShowBoundValue(box);
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->Text(), "");

  // The order is fixed: make the boxes editable, show the values, then restore. An editable box
  // can hold a text outside its items, which a drop-down list cannot.
  form_.MakeCombosEditable();
  EXPECT_EQ(box->Style(), csDropDown);
  EXPECT_EQ(plain->Style(), csDropDownList);  // not bound
  form_.ShowBoundValue(box);
  EXPECT_EQ(box->Text(), "Auto");
  form_.RestoreComboLists();
  EXPECT_EQ(box->Style(), csDropDownList);
  // "Auto" is no item, so going back to the list style leaves nothing selected. BindingList still
  // has the value until the control is left.
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->Text(), "");

  // A value that is one of the items is selected, letter case aside.
  form_.BindingList->SetStrings(0, "status=disable");
  form_.MakeCombosEditable();
  form_.ShowBoundValue(box);
  form_.RestoreComboLists();
  EXPECT_EQ(box->Style(), csDropDownList);
  // "disable" matches the second item, and the box then shows that item's own spelling.
  EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_EQ(box->Text(), "Disable");
}

TEST(ReadFileValue, KeysValuesAndTheEnvelope) {
  const InstallKeys& k = DefaultInstallKeys();
  // No fixture here, so the test installs the keys itself and resets them at the end; otherwise
  // later tests would run with the altered key.
  SetEnvelopeKeys(k.envelopeKey, k.envelopeIv);
  TempDir dir;
  const std::string text =
      "KXR-5640AP\r\n"
      "ip\r\n"
      "IP = \"10.0.0.2\"\r\n"
      "ip=10.9.9.9\r\n"
      "device_name =ap one \r\n"
      "\tquoted\t= \"\r\n"
      "inner=\"a\"b\"\r\n"
      "empty=\r\n"
      "=nameless\r\n"
      "ssid=\"\xE9t\xE9\"\r\n";
  struct Case {
    const char* key;
    std::string value;
  } cases[] = {
      {"ip", "10.0.0.2"},     {"IP ", "10.0.0.2"}, {"device_name ", "ap one"},
      {"\tip\r", "10.0.0.2"}, {"quoted", ""},      {"inner", "a\"b"},
      {"empty", ""},          {"missing", ""},     {"ssid", "\xE9t\xE9"},
      {"KXR-5640AP", ""},
  };
  WriteText(dir.File("plain.RD"), text);
  WriteText(dir.File("sealed.RD"), SealEnvelope(text));
  for (const char* file : {"plain.RD", "sealed.RD"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file) + " " + c.key);
      EXPECT_EQ(TConfig_Form::ReadFileValue(dir.File(file), c.key), c.value);
    }
  }
  // A missing file gives the same empty text as a missing key or an empty value, so a caller
  // cannot tell them apart.
  EXPECT_EQ(TConfig_Form::ReadFileValue(dir.File("missing.RD"), "ip"), "");
  // An envelope under other key material is no configuration text.
  EnvelopeBlock other = k.envelopeKey;
  other[7] ^= 0x02;  // not the parity bit, which DES ignores
  SetEnvelopeKeys(other, k.envelopeIv);
  EXPECT_EQ(TConfig_Form::ReadFileValue(dir.File("sealed.RD"), "ip"), "");
  ResetEnvelopeKeys();
}

}  // namespace
