// The wizard's pages on the offscreen platform: its construction and
// bindings, the start, Next and Prev, every message of the page and field
// checks (by Next, by its accelerator, and when the focus leaves a field),
// the security choices and key controls, FormShow and Finish.
#include <gtest/gtest.h>

#include <QTest>

#include "WizardHost.h"
#include "support/ApSim.h"

namespace {

class WizardPages : public WizardFixture {
 protected:
  void SetUp() override {
    WizardFixture::SetUp();
    Start();
    wizard->activateWindow();
    // Keyboard focus works only in the active window. Without this wait the tests that check
    // Focused() or send accelerators would depend on timing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->isActiveWindow(); }, 5000));
    prompter.Clear();
  }

  // A new run on the wizard that stays shown (and active): FormShow, which
  // showing it again would run, resets the pages.
  void Restart(const std::string& deviceText = "KXR-5640AP\r\n") {
    Start(deviceText);
    wizard->FormShow();
    prompter.Clear();
  }
  int Page() const { return wizard->WizardControl->PageIndex(); }
  // Goes forward only, through the real Next button, so the checks of each page on the way run as
  // well. Values that a page would refuse must therefore be set after the call.
  void GoTo(int page) {
    while (Page() < page) {
      const int before = Page();
      wizard->btNext->Click();
      // A refused page would otherwise keep the loop running for ever. The ASSERT leaves GoTo
      // alone, and the calling test goes on.
      ASSERT_EQ(Page(), before + 1)
          << "refused on page " << before << ": " << (prompter.Count() ? prompter.Last().text : "");
    }
  }
  std::vector<std::string> Messages() const { return prompter.Texts(); }
  // Gives the value held in the binding line, which can differ from what the control shows until
  // the control is left or Finish stores it.
  std::string Bound(const std::string& key) const { return wizard->BindingList->Values(key); }
  // Lets posted focus requests and zero timers run.
  static void Settle() {
    // Handling one event can post another, such as the request that returns the focus to a refused
    // field, so the queue is run several times.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

TEST_F(WizardPages, ConstructionPagesAndBindings) {
  EXPECT_EQ(wizard->Caption(), "Wizard KXR-5640AP");
  ASSERT_EQ(wizard->WizardControl->PageCount(), 7);
  // The page order does not follow the sheet numbers. The indices used by the tests below come
  // from this list: 1 is the password, 2 and 3 the 802.11a connection and security, 4 and 5 the
  // same for 802.11g, and 6 the last page.
  const std::vector<TTabSheet*> pages = {wizard->TabSheet1, wizard->TabSheet2, wizard->TabSheet6,
                                         wizard->TabSheet7, wizard->TabSheet3, wizard->TabSheet4,
                                         wizard->TabSheet5};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(wizard->WizardControl->Page(i), pages[static_cast<size_t>(i)]);
    // With the tabs hidden, the user moves through the pages by Next and Prev and cannot skip a
    // page's checks.
    EXPECT_FALSE(pages[static_cast<size_t>(i)]->TabVisible());
  }
  // Each page's texts, in order.
  auto captions = [&](TTabSheet* page) {
    std::vector<std::string> out;
    // Direct children come back in the order they were added to the page, so the lists below check
    // the sequence of the labels as well as their texts.
    for (QObject* child : page->findChildren<QObject*>(Qt::FindDirectChildrenOnly))
      if (auto* label = dynamic_cast<TLabel*>(child)) out.push_back(label->Caption());
    return out;
  };
  EXPECT_EQ(captions(wizard->TabSheet1),
            (std::vector<std::string>{
                "Welcome to KXR-5640AP Setup Wizard.The Wizard will guide you     ",
                "through the four quick steps shown below. Begin by clicking  ", "Next .",
                "Step 1.Set your new password ", "Step 2.Set the SSID and Channel (802.11a)",
                "Step 3.Set Encryption (802.11a)", "Step 4.Set the SSID and Channel (802.11g)",
                "Step 5.Set Encryption (802.11g)", "Step 6.Restart "}));
  EXPECT_EQ(captions(wizard->TabSheet2),
            (std::vector<std::string>{"You may change the password by entering a new password .",
                                      "Verify the new password. ", "Click ", "Next ",
                                      "to continue ", "Password ", "Verify Password "}));
  EXPECT_EQ(captions(wizard->TabSheet3),
            (std::vector<std::string>{
                "Enter the SSID and Channel to be used for the Wireless LAN 802.11g ",
                "connection. Click ", "Next ", "to continue", "SSID:", "Channel:"}));
  EXPECT_EQ(captions(wizard->TabSheet7)[0],
            "If you wish to use encryption, enable it here and enter the  ");
  EXPECT_EQ(
      captions(wizard->TabSheet5),
      (std::vector<std::string>{"The Setup Wizard is complete! Click ", "Prev ", "to modify the ",
                                "previous settings. Click ", "Finish ",
                                " to save the current settings and ", "restart the KXR-5640AP."}));
  EXPECT_EQ(wizard->Find<TLabel>("TitleSecurity11g")->Caption(), "802.11g Secutiry Setting");
  EXPECT_EQ(wizard->Find<TLabel>("TitleSsid11a")->Caption(),
            "Set Wireless LAN 802.11a Connection ");
  // These controls are hidden but still at work: the WEP status follows the security choice, and
  // the list box receives the lines of the written file.
  EXPECT_FALSE(wizard->CBoxWepStatus11a->Visible());
  EXPECT_FALSE(wizard->CBoxKeyType11g->Visible());
  EXPECT_FALSE(wizard->LBoxCfgFile->Visible());
  EXPECT_EQ(wizard->EdPassword->PasswordChar(), '*');

  std::vector<std::string> keys;
  // A line's text is the whole "name=value", which is why the checks below cut it or take its name
  // with NameOf.
  for (const TBindingList::Line& l : wizard->BindingList->Lines()) keys.push_back(l.text);
  EXPECT_EQ(keys.size(), 15u);
  EXPECT_EQ(keys.front().substr(0, 15), "80211g_channel=");
  // The bindings stand in the order in which the writer puts out its lines, so moving one changes
  // the file that a device receives.
  EXPECT_EQ(TBindingList::NameOf(keys[3]), "80211g_wep_key1");
  EXPECT_EQ(TBindingList::NameOf(keys[14]), "password");
  // The line also holds its control. StoreAll hands that object to ExitControl to bring the value
  // up to date.
  EXPECT_EQ(wizard->BindingList->Objects(14), wizard->EdPassword);
  EXPECT_EQ(wizard->EdPassword->MaxLength(), 12);
  EXPECT_EQ(wizard->EdSSID11a->MaxLength(), 32);
  EXPECT_EQ(wizard->EdPassPhrase11g->MaxLength(), 63);
  // Seven digits are just enough for the upper limit of 9999999.
  EXPECT_EQ(wizard->Edupdateinterval11a->MaxLength(), 7);
  EXPECT_EQ(wizard->CBoxChannel11a->Style(), csDropDownList);
}

TEST_F(WizardPages, StartQueuesReadPauseAndLoad) {
  const std::string path = dir.Path() + "Config/Temp/" + kMac + ".RD";
  // The queue must keep this order: the read leaves the device's file in Config/Temp/, a pause
  // follows, and the load then opens that file.
  ASSERT_EQ(host.commands.size(), 3u);
  EXPECT_EQ(host.commands[0].op, 16);
  EXPECT_EQ(host.commands[0].row, row);
  EXPECT_EQ(host.commands[0].number, 3500);
  // The read and the load have to name the same path, or the load would look for a file that the
  // read never made.
  EXPECT_EQ(host.commands[0].params, (std::vector<std::string>{"pw", path}));
  EXPECT_EQ(host.commands[1].op, 1);
  EXPECT_EQ(host.commands[1].row, nullptr);
  EXPECT_EQ(host.commands[1].number, 100);
  EXPECT_TRUE(host.commands[1].params.empty());
  EXPECT_EQ(host.commands[2].op, 41);
  EXPECT_EQ(host.commands[2].row, row);
  EXPECT_EQ(host.commands[2].params, (std::vector<std::string>{path}));
  EXPECT_EQ(GetRowField(row, "Status"), "OK");
  // The wizard remembers the row it was started for. Finish compares it with the selection before
  // it writes.
  EXPECT_EQ(wizard->WizardRow.Get(), row);
  // The start leaves both radios on No Security with their controls off.
  EXPECT_TRUE(wizard->RB_nosecurity11a->Checked());
  EXPECT_FALSE(wizard->EdFirstKey11a->Enabled());
  EXPECT_FALSE(wizard->EdPassPhrase11g->Enabled());
  EXPECT_EQ(wizard->CBoxWepStatus11g->Text(), "Disable");
  EXPECT_EQ(wizard->CBoxKeySize11g->Text(), "64");
  EXPECT_EQ(wizard->CBciphertype11a->Text(), "TKIP");
}

TEST_F(WizardPages, NextAndPrevCaptionsAndStates) {
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(wizard->btPrev->Enabled());
  EXPECT_EQ(wizard->btNext->Caption(), "&Next");
  for (int page = 1; page <= 6; ++page) {
    wizard->btNext->Click();
    EXPECT_EQ(Page(), page);
    EXPECT_TRUE(wizard->btPrev->Enabled());
    // The caption changes on the last page alone, where the same button finishes the run.
    EXPECT_EQ(wizard->btNext->Caption(), page == 6 ? "&Finish" : "&Next");
  }
  wizard->btPrev->Click();
  EXPECT_EQ(Page(), 5);
  EXPECT_EQ(wizard->btNext->Caption(), "&Next");
  for (int page = 4; page >= 0; --page) wizard->btPrev->Click();
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(wizard->btPrev->Enabled());
  // The values left by the start pass each check, so a walk through all pages and back says
  // nothing and writes nothing.
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(host.Writes().empty());
}

TEST_F(WizardPages, EveryPageCheckOnNext) {
  using Setup = std::function<void(TWizardForm1930&)>;
  // Each row goes to a page, spoils one value and expects exactly one message. The rows with an
  // empty pass phrase must stay before those that fill it in, because a restart keeps the pass
  // phrases.
  const struct {
    const char* name;
    int page;
    Setup setup;
    std::string message;
    std::function<void(TWizardForm1930&)> after;
  } cases[] = {
      {"password not plain ASCII", 1,
       [](TWizardForm1930& w) {
         w.EdPassword->SetText("p\xE9");
         w.EdVfPassword->SetText("p\xE9");
       },
       "Invalid value in Password.",
       [](TWizardForm1930& w) {
         // A character that cannot be sent costs the user both entries, whereas the SSID rows
         // below get their former text back.
         EXPECT_EQ(w.EdPassword->Text(), "");
         EXPECT_EQ(w.EdVfPassword->Text(), "");
       }},
      {"password with a control character", 1,
       [](TWizardForm1930& w) {
         w.EdPassword->SetText("p\tw");
         w.EdVfPassword->SetText("p\tw");
       },
       "Invalid value in Password.", nullptr},
      {"password with =", 1,
       [](TWizardForm1930& w) {
         w.EdPassword->SetText("a=b");
         w.EdVfPassword->SetText("a=b");
       },
       "Password don't support ' = ' or ' \" '.", nullptr},
      {"password with a quote", 1,
       [](TWizardForm1930& w) {
         w.EdPassword->SetText("a\"b");
         w.EdVfPassword->SetText("a\"b");
       },
       "Password don't support ' = ' or ' \" '.", nullptr},
      {"password with a leading blank", 1,
       [](TWizardForm1930& w) {
         w.EdPassword->SetText(" pw");
         w.EdVfPassword->SetText(" pw");
       },
       "Password can't begin or end with a blank.", nullptr},
      {"password with a trailing blank", 1,
       [](TWizardForm1930& w) {
         w.EdPassword->SetText("pw ");
         w.EdVfPassword->SetText("pw ");
       },
       "Password can't begin or end with a blank.", nullptr},
      {"passwords differ", 1,
       [](TWizardForm1930& w) {
         // The two differ only in the case of the first letter, so this also shows that the
         // comparison is exact.
         w.EdPassword->SetText("secret");
         w.EdVfPassword->SetText("Secret");
       },
       "The two edit password not match,please try again", nullptr},
      {"11a SSID empty", 2, [](TWizardForm1930& w) { w.EdSSID11a->SetText(""); },
       "Please input SSID", nullptr},
      {"11a SSID leading blank", 2, [](TWizardForm1930& w) { w.EdSSID11a->SetText(" hall"); },
       "The first character can't be blank", nullptr},
      {"11a SSID not plain ASCII", 2, [](TWizardForm1930& w) { w.EdSSID11a->SetText("h\xE9"); },
       "Invalid value in 11a SSID.",
       [](TWizardForm1930& w) { EXPECT_EQ(w.EdSSID11a->Text(), "tarvel"); }},
      {"11a SSID with a quote", 2, [](TWizardForm1930& w) { w.EdSSID11a->SetText("a\"b"); },
       "Invalid value in 11a SSID.", nullptr},
      {"11g SSID with a control character", 4,
       [](TWizardForm1930& w) { w.EdSSID11g->SetText("a\x01"); }, "Invalid value in 11g SSID.",
       [](TWizardForm1930& w) { EXPECT_EQ(w.EdSSID11g->Text(), "tarvel"); }},
      {"11g SSID empty", 4, [](TWizardForm1930& w) { w.EdSSID11g->SetText(""); },
       "Please input SSID", nullptr},
      {"11a untouched WEP key", 3, [](TWizardForm1930& w) { w.RB_wep11a->SetChecked(true); },
       "Please fill in every digit of the First Key.", nullptr},
      {"11g half-typed WEP key", 5,
       [](TWizardForm1930& w) {
         w.RB_wep11g->SetChecked(true);
         // Nine of the ten digits of a 64-bit key.
         w.EdFirstKey11g->SetEditText("AB CD EF 01 2");
       },
       "Please fill in every digit of the First Key.", nullptr},
      {"11a empty pass phrase", 3, [](TWizardForm1930& w) { w.RB_wpapsk11a->SetChecked(true); },
       "The length of 11a 'Passphrase' must be 8 to 63", nullptr},
      {"11g empty pass phrase", 5, [](TWizardForm1930& w) { w.RB_wpapsk11g->SetChecked(true); },
       "The length of 11g'Passphrase' must be 8 to 63", nullptr},
      {"11a short pass phrase", 3,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11a->SetChecked(true);
         // Seven characters, one short of the minimum. An empty pass phrase has a message of its
         // own that names the radio.
         w.EdPassPhrase11a->SetText("1234567");
       },
       "The length of 'Passphrase' must be 8 to 63", nullptr},
      {"11g pass phrase of 64", 5,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11g->SetChecked(true);
         // One more than the maximum. SetText can place it although the edit's MaxLength is 63.
         w.EdPassPhrase11g->SetText(std::string(64, 'x'));
       },
       "The length of 'Passphrase' must be 8 to 63", nullptr},
      {"11a pass phrase not plain ASCII", 3,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11a->SetChecked(true);
         // Nine characters, so the length passes and the byte above ASCII alone is to blame.
         w.EdPassPhrase11a->SetText("pass\xE9word");
       },
       "Invalid value in 11a 'Passphrase'.", nullptr},
      {"11g pass phrase with a quote", 5,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11g->SetChecked(true);
         // The length is fine here too, and USEASCII is off, so the quotes would break the quoted
         // value in the line.
         w.EdPassPhrase11g->SetText("say \"hello\"");
       },
       "Invalid value in 11g 'Passphrase'.", nullptr},
      {"11a interval empty", 3,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11a->SetChecked(true);
         w.EdPassPhrase11a->SetText("12345678");
         // A lone blank counts as empty and gets the message for a missing value, not the one for
         // the range.
         w.Edupdateinterval11a->SetText(" ");
       },
       "Please input value ", nullptr},
      {"11a interval 299", 3,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11a->SetChecked(true);
         w.EdPassPhrase11a->SetText("12345678");
         w.Edupdateinterval11a->SetText("299");
       },
       "Please input value between 300 and 9999999!", nullptr},
      {"11g interval abc", 5,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11g->SetChecked(true);
         w.EdPassPhrase11g->SetText("12345678");
         // A text that is no number is answered with the range message.
         w.Edupdateinterval11g->SetText("abc");
       },
       "Please input value between 300 and 9999999!", nullptr},
      {"11g interval 10000000", 5,
       [](TWizardForm1930& w) {
         w.RB_wpapsk11g->SetChecked(true);
         w.EdPassPhrase11g->SetText("12345678");
         w.Edupdateinterval11g->SetText("10000000");
       },
       "Please input value between 300 and 9999999!", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings back page 0, No Security and matching passwords. Left as they were, the values of an
    // earlier row would stop GoTo on the way to this row's page.
    Restart();
    GoTo(c.page);
    // The bad value is set after GoTo, so the click below is the first check that sees it.
    c.setup(*wizard);
    prompter.Clear();
    wizard->btNext->Click();
    EXPECT_EQ(Messages(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(Page(), c.page);
    // A row with nullptr makes an empty function, which tests false here.
    if (c.after) c.after(*wizard);
  }
}

TEST_F(WizardPages, AcceptedValuesPass) {
  // A blank inside the password is accepted; the page objects only to one at either end.
  wizard->EdPassword->SetText("n3w pass");
  wizard->EdVfPassword->SetText("n3w pass");
  GoTo(2);
  WizardUseAscii = true;  // decimal codes carry a quote
  wizard->EdSSID11a->SetText("say \"hi\"");
  GoTo(3);
  wizard->RB_wep11a->SetChecked(true);
  wizard->EdFirstKey11a->SetEditText("00 11 22 33 44");
  GoTo(5);
  wizard->RB_wpapsk11g->SetChecked(true);
  wizard->EdPassPhrase11g->SetText(std::string(63, 'p'));
  // Both limits are inside the range, and a leading blank does not make the number invalid. Each
  // pass returns from page 6 to page 5 for the next value.
  for (const char* interval : {"300", "9999999", " 1800"}) {
    wizard->Edupdateinterval11g->SetText(interval);
    wizard->btNext->Click();
    EXPECT_EQ(Page(), 6) << interval;
    wizard->btPrev->Click();
  }
  // The streamed part is evaluated only on failure, when there is at least one message for front()
  // to return.
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  // An empty password passes and is written as an empty value.
  Restart();
  GoTo(6);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WizardPages, NextByItsAcceleratorChecksTheFieldThatKeepsTheFocus) {
  GoTo(1);
  wizard->EdPassword->SetFocus();
  ASSERT_TRUE(wizard->EdPassword->Focused());
  QTest::keyClicks(wizard->EdPassword, "pw=1");
  QTest::keyClicks(wizard->EdVfPassword, "pw=1");
  wizard->EdPassword->SetFocus();
  prompter.Clear();
  // Alt+N presses Next without moving the focus, so the password edit's exit check has not run.
  // Next itself has to check the field.
  QTest::keyClick(wizard.get(), Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(ApSim::PumpUntil([&] { return prompter.Count() > 0; }, 5000));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Password don't support ' = ' or ' \" '."}));
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Bound("password"), "") << "the refused password is never stored";
  // Corrected, the accelerator moves on.
  wizard->EdPassword->SetText("pw1");
  wizard->EdVfPassword->SetText("pw1");
  wizard->EdPassword->SetFocus();
  prompter.Clear();
  QTest::keyClick(wizard.get(), Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(ApSim::PumpUntil([&] { return Page() == 2; }, 5000));
  EXPECT_TRUE(Messages().empty());
  // On the 802.11a security page an out-of-range interval never gets by.
  GoTo(3);
  wizard->RB_wpapsk11a->SetChecked(true);
  // Eight characters, the minimum, so the interval is the one value left to refuse.
  wizard->EdPassPhrase11a->SetText("12345678");
  wizard->Edupdateinterval11a->SetFocus();
  // Typed keys are added to the text already there, so the edit is emptied first.
  wizard->Edupdateinterval11a->SetText("");
  QTest::keyClicks(wizard->Edupdateinterval11a, "299");
  QTest::keyClick(wizard.get(), Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(ApSim::PumpUntil([&] { return prompter.Count() > 0; }, 5000));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Please input value between 300 and 9999999!"}));
  EXPECT_EQ(Page(), 3);
  // The refused value must not have slipped into the binding line, from where the writer would
  // take it.
  EXPECT_NE(Bound("80211a_group_key_update_interval"), "299");
}

TEST_F(WizardPages, FieldChecksWhenTheFocusLeaves) {
  // "refocus" means that the field takes the focus back after its message, and "stored" that the
  // text reaches the binding line. Two rows stand apart: an empty interval is reported but lets
  // the focus go, and an accepted password is not stored on leaving.
  const struct {
    const char* name;
    int page;
    // A pointer to member names the edit without needing a wizard, so it can be applied to the
    // fixture's wizard inside the loop.
    TEdit* TWizardForm1930::*field;
    std::string text;
    std::string message;  // "" when accepted
    bool refocus;
    bool stored;
    std::string key;
  } cases[] = {
      {"SSID empty", 2, &TWizardForm1930::EdSSID11a, "", "Please input SSID", true, false,
       "80211a_ssid"},
      {"SSID leading blank", 4, &TWizardForm1930::EdSSID11g, " x",
       "The first character can't be blank", true, false, "80211g_ssid"},
      {"SSID accepted", 4, &TWizardForm1930::EdSSID11g, "hall", "", false, true, "80211g_ssid"},
      {"pass phrase short", 3, &TWizardForm1930::EdPassPhrase11a, "1234567",
       "The length of 'Passphrase' must be 8 to 63", true, false, "80211a_passphrase"},
      {"pass phrase accepted", 5, &TWizardForm1930::EdPassPhrase11g, "12345678", "", false, true,
       "80211g_passphrase"},
      {"interval empty", 3, &TWizardForm1930::Edupdateinterval11a, "", "Please input value ", false,
       false, "80211a_group_key_update_interval"},
      {"interval 299", 5, &TWizardForm1930::Edupdateinterval11g, "299",
       "Please input value between 300 and 9999999!", true, false,
       "80211g_group_key_update_interval"},
      {"interval abc", 3, &TWizardForm1930::Edupdateinterval11a, "abc",
       "Please input value between 300 and 9999999!", true, false,
       "80211a_group_key_update_interval"},
      {"interval accepted", 5, &TWizardForm1930::Edupdateinterval11g, "600", "", false, true,
       "80211g_group_key_update_interval"},
      {"password with =", 1, &TWizardForm1930::EdPassword, "a=b",
       "Password don't support ' = ' or ' \" '.", true, false, "password"},
      {"password accepted, stored only by Finish", 1, &TWizardForm1930::EdPassword, "ab", "", false,
       false, "password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GoTo(c.page);
    // The pass phrase and interval edits are disabled under No Security and could not take the
    // focus. This comes after GoTo, since page 3 would otherwise refuse an empty pass phrase.
    wizard->RB_wpapsk11a->SetChecked(true);
    wizard->RB_wpapsk11g->SetChecked(true);
    TEdit* field = (*wizard).*(c.field);
    TTabSheet* page = wizard->WizardControl->Page(c.page);
    TControl* other = nullptr;  // another field of the same page
    for (QWidget* w : page->findChildren<QWidget*>()) {
      // This c is the control and hides the table row of the same name until the end of the inner
      // loop.
      auto* c = dynamic_cast<TControl*>(w);
      const bool isField = dynamic_cast<TEdit*>(w) != nullptr || dynamic_cast<TComboBox*>(w);
      // The focus must go to a usable field of the same page. Leaving the page would bring in the
      // page's own check, such as the comparison of the two passwords.
      if (isField && c != field && c->Enabled() && c->Visible()) other = c;
    }
    ASSERT_NE(other, nullptr);
    // Restart can keep earlier values, so a refused text is compared with what the line held
    // before and not with an empty string.
    const std::string before = Bound(c.key);
    field->SetFocus();
    ASSERT_TRUE(field->Focused());
    field->SetText(c.text);
    if (field == wizard->EdPassword) wizard->EdVfPassword->SetText(c.text);
    prompter.Clear();
    other->SetFocus();
    // The return of the focus is posted and not immediate, so it must be let through before
    // Focused() is checked.
    Settle();
    EXPECT_EQ(Messages(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (c.refocus) {
      EXPECT_TRUE(field->Focused());
    } else if (!c.message.empty()) {
      EXPECT_TRUE(other->Focused());
    }
    EXPECT_EQ(Bound(c.key), c.stored ? c.text : before);
  }
}

TEST_F(WizardPages, LeavingThePasswordPageWithDifferentPasswords) {
  GoTo(1);
  wizard->EdPassword->SetFocus();
  QTest::keyClicks(wizard->EdPassword, "abc");
  QTest::keyClicks(wizard->EdVfPassword, "abd");
  prompter.Clear();
  // The click that takes the focus off the page: the exit check speaks once
  // and the click goes no further.
  QTest::mouseClick(wizard->btNext, Qt::LeftButton);
  Settle();
  // The exit check and Next both know this rule. Exactly one message shows that the click did not
  // run the check a second time.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"The two edit password not match,please try again"}));
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(wizard->EdPassword->Focused());
  // Corrected, the same click moves on.
  wizard->EdVfPassword->SetText("abc");
  prompter.Clear();
  QTest::mouseClick(wizard->btNext, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Page(), 2);
}

TEST_F(WizardPages, SecurityChoicePerRadio) {
  struct Want {
    bool keySize, key, passPhrase, interval;
    const char* wepStatus;
  };
  const struct {
    const char* name;
    TRadioButton* TWizardForm1930::*radio;
    Want want;
  } cases[] = {
      {"WEP", &TWizardForm1930::RB_wep11a, {true, true, false, false, "Enable"}},
      {"WPA-Personal", &TWizardForm1930::RB_wpapsk11a, {false, false, true, true, "Enable"}},
      {"No Security", &TWizardForm1930::RB_nosecurity11a, {false, false, false, false, "Disable"}},
  };
  // Index 2 is AES, so that the change to TKIP made by WPA-Personal can be seen.
  wizard->CBciphertype11a->SetItemIndex(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ((*wizard).*(c.radio))->SetChecked(true);
    EXPECT_EQ(wizard->CBoxKeySize11a->Enabled(), c.want.keySize);
    EXPECT_EQ(wizard->EdFirstKey11a->Enabled(), c.want.key);
    EXPECT_EQ(wizard->EdPassPhrase11a->Enabled(), c.want.passPhrase);
    EXPECT_EQ(wizard->Edupdateinterval11a->Enabled(), c.want.interval);
    EXPECT_FALSE(wizard->CBciphertype11a->Enabled());
    // The hidden status box follows the choice: "Enable" stands for WEP and WPA-Personal alike,
    // and the authentication type in the file tells them apart.
    EXPECT_EQ(wizard->CBoxWepStatus11a->Text(), c.want.wepStatus);
    // The other radio is untouched.
    EXPECT_FALSE(wizard->EdPassPhrase11g->Enabled());
    EXPECT_EQ(wizard->CBoxWepStatus11g->Text(), "Disable");
  }
  // WPA-Personal selected TKIP in the disabled box; the others leave it.
  EXPECT_EQ(wizard->CBciphertype11a->Text(), "TKIP");
  wizard->CBciphertype11g->SetItemIndex(2);
  // WEP does not touch the cipher box, so AES stays selected.
  wizard->RB_wep11g->SetChecked(true);
  EXPECT_EQ(wizard->CBciphertype11g->Text(), "AES");
}

TEST_F(WizardPages, KeySizeAndKeyTypeByTag) {
  wizard->RB_wep11a->SetChecked(true);
  wizard->RB_wep11g->SetChecked(true);
  // Typed before the 802.11a size changes, to show that emptying one radio's key leaves the
  // other's alone.
  wizard->EdFirstKey11g->SetEditText("AB CD EF 01 23");
  wizard->CBoxKeySize11a->ChooseByUser(1);  // 128 on the 802.11a box only
  EXPECT_EQ(wizard->EdFirstKey11a->EditText(), "00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(wizard->EdFirstKey11g->EditText(), "AB CD EF 01 23");
  EXPECT_EQ(Bound("80211a_wep_key1"), "00 00 00 00 00 00 00 00 00 00 00 00 00")
      << "the emptied key reaches its binding line at once";
  wizard->CBoxKeySize11g->ChooseByUser(2);
  // Size 152 takes 16 bytes, which is 32 digits and 15 blanks, 47 characters.
  EXPECT_EQ(wizard->EdFirstKey11g->EditText().size(), 47u);
  // The key type: one hex/ASCII mode for the whole form.
  wizard->CBoxKeyType11a->ChooseByUser(1);
  EXPECT_FALSE(wizard->EditConstraints->HexMode);
  EXPECT_EQ(wizard->EdFirstKey11a->EditMask(), TMaskEdit::ByteMask(13, bgAscii, ' '));
  // The form has a single HexMode, but the mask is set for the box that was changed, so the
  // 802.11g key keeps its hex mask while the mode is ASCII.
  EXPECT_EQ(wizard->EdFirstKey11g->EditMask(), TMaskEdit::ByteMask(16, bgHex, ' '));
  wizard->CBoxKeyType11g->ChooseByUser(0);
  EXPECT_TRUE(wizard->EditConstraints->HexMode);
  EXPECT_EQ(wizard->EdFirstKey11g->EditMask(), TMaskEdit::ByteMask(16, bgHex, ' '));
  // The hidden WEP status box, run by hand, governs the key controls.
  wizard->CBoxWepStatus11g->ChooseByUser(wizard->CBoxWepStatus11g->IndexOf("Disable"));
  EXPECT_FALSE(wizard->EdFirstKey11g->Enabled());
  EXPECT_FALSE(wizard->CBoxKeyType11g->Enabled());
  EXPECT_TRUE(wizard->EdFirstKey11a->Enabled());
}

TEST_F(WizardPages, FormShowResetsAndKeeps) {
  GoTo(5);
  wizard->RB_wpapsk11g->SetChecked(true);
  wizard->EdPassPhrase11g->SetText("kept phrase");
  wizard->Edupdateinterval11g->SetText("7200");
  wizard->EdSSID11g->SetText("hall");
  // Hiding the wizard makes the next start show it anew, which runs FormShow without the direct
  // call that Restart needs.
  wizard->btExitClick();
  EXPECT_FALSE(wizard->isVisible());
  // The next device offers short lists: 802.11g has no 6th item, so its box
  // keeps the loader's choice (the channel it had); 802.11a's 5th item is
  // taken.
  Start(
      "KXR-5640AP\r\n"
      "80211a_ap_mode = normal\r\n80211a_supera = disable\r\n"
      "80211a_channellist = 36,40,44,48,52,56\r\n"
      "80211g_ap_mode = normal\r\n80211g_superg = disable\r\n"
      "80211g_channellist = 1,6,11\r\n");
  // The fifth of 36, 40, 44, 48, 52 and 56.
  EXPECT_EQ(wizard->CBoxChannel11a->Text(), "52");
  EXPECT_EQ(wizard->CBoxChannel11g->Text(), "6");
  EXPECT_EQ(wizard->EdSSID11g->Text(), "tarvel");
  // The pass phrase and the interval outlive the reset, while the SSID returns to its default and
  // the security choice to No Security.
  EXPECT_EQ(wizard->EdPassPhrase11g->Text(), "kept phrase");
  EXPECT_EQ(wizard->Edupdateinterval11g->Text(), "7200");
  EXPECT_TRUE(wizard->RB_nosecurity11g->Checked());
  EXPECT_FALSE(wizard->RB_wpapsk11g->Checked());
  EXPECT_FALSE(wizard->EdPassPhrase11g->Enabled());
  EXPECT_EQ(Page(), 0);
  EXPECT_EQ(wizard->btNext->Caption(), "&Next");
}

TEST_F(WizardPages, FinishHidesWritesAndCloses) {
  wizard->EdPassword->SetText("n3w");
  wizard->EdVfPassword->SetText("n3w");
  GoTo(5);
  wizard->RB_wpapsk11g->SetChecked(true);
  wizard->EdPassPhrase11g->SetText("12345678");
  GoTo(6);
  // Starts as true so that the test also fails if the write never happens.
  bool visibleDuringWrite = true;
  host.onWriteConfig = [&](const std::string&) {
    visibleDuringWrite = wizard->isVisible();
    // The binding lines must already be filled when the host is asked to write, because the file
    // is made from them.
    EXPECT_EQ(Bound("password"), "n3w");
    EXPECT_EQ(Bound("80211g_passphrase"), "12345678");
    EXPECT_EQ(Bound("80211g_channel"), "6");
  };
  wizard->btNext->Click();
  EXPECT_EQ(host.Writes(), (std::vector<std::string>{"wizard"}));
  EXPECT_FALSE(visibleDuringWrite);
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WizardPages, FinishGoesToTheFirstFailingPage) {
  GoTo(6);
  // Values changed behind the pages (no exit check ran for them).
  wizard->RB_wpapsk11a->SetChecked(true);
  wizard->EdPassPhrase11a->SetText("12345678");
  wizard->Edupdateinterval11a->SetText("42");
  // A second fault, on page 4. Finish must report page 3 alone and stop there, so this one brings
  // no message.
  wizard->EdSSID11g->SetText("");
  wizard->btNext->Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Please input value between 300 and 9999999!"}));
  EXPECT_EQ(Page(), 3);
  // The jump back from the last page has to restore the button's caption and state as Prev would.
  EXPECT_EQ(wizard->btNext->Caption(), "&Next");
  EXPECT_TRUE(wizard->btPrev->Enabled());
  EXPECT_TRUE(host.Writes().empty());
  EXPECT_TRUE(wizard->isVisible());
  Settle();
  // The focus request is posted, hence the Settle before it. The user lands in the very field that
  // has to be corrected.
  EXPECT_TRUE(wizard->Edupdateinterval11a->Focused());
}

TEST_F(WizardPages, FinishWritesOnlyForTheDeviceItRead) {
  GoTo(6);
  // No row selected any more.
  row->SetSelected(false);
  wizard->btNext->Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"No device selected!"}));
  // Another device first in the selection.
  TListItem* other = list.AddItem();
  // Same model but another MAC address, so this row is a different device from the one that was
  // read.
  other->SetSubItems({"KXR-5640AP", "00A0C5000002", "127.0.0.3", "255.0.0.0", "2.0.1", "b"});
  other->SetSelected(true);
  prompter.Clear();
  wizard->btNext->Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The first selected AP is not the one the "
                                                  "Wizard read. Please start the Wizard again."}));
  EXPECT_TRUE(host.Writes().empty());
  EXPECT_TRUE(wizard->isVisible());
  // While another operation runs Finish starts nothing.
  row->SetSelected(true);
  host.operationRunning = true;
  prompter.Clear();
  wizard->btNext->Click();
  // Nothing is queued for later either: the write counted at the end comes from the click made
  // after the flag is cleared.
  EXPECT_TRUE(host.Writes().empty());
  host.operationRunning = false;
  wizard->btNext->Click();
  // The other device is still selected, but the row that was read stands before it in the list and
  // so is the first selected one again.
  EXPECT_EQ(host.Writes().size(), 1u);
}

}  // namespace
