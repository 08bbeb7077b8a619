// The wizard's page checks and field checks. The field checks run when the
// focus leaves a field and again on Next, because Next by its accelerator
// does not move the focus: a value that the exit check would refuse (a
// mistyped password, an interval out of range) must never reach a device.
#include <QTimer>

#include "common/TextUtil.h"
#include "config/Convert.h"
#include "ui/Prompter.h"
#include "wizard/wizard.h"

namespace {

constexpr const char* kTarvel = "tarvel";

// Pass phrases of WPA-Personal: 8 to 63 characters.
constexpr size_t kMinPassPhrase = 8;
constexpr size_t kMaxPassPhrase = 63;
// The group key update interval, in seconds.
constexpr int kMinInterval = 300;
constexpr int kMaxInterval = 9999999;

constexpr const char* kPasswordChars = "Password don't support ' = ' or ' \" '.";
constexpr const char* kPasswordBlanks = "Password can't begin or end with a blank.";
constexpr const char* kPasswordsDiffer = "The two edit password not match,please try again";
constexpr const char* kInvalidPassword = "Invalid value in Password.";
constexpr const char* kNoSsid = "Please input SSID";
constexpr const char* kSsidBlank = "The first character can't be blank";
constexpr const char* kPassPhraseLength = "The length of 'Passphrase' must be 8 to 63";
constexpr const char* kNoInterval = "Please input value ";
constexpr const char* kIntervalRange = "Please input value between 300 and 9999999!";
constexpr const char* kKeyUnfilled = "Please fill in every digit of the First Key.";

bool IsBlank(char c) { return c == ' '; }

}  // namespace

// ---- Field rules

std::string TWizardForm1930::PasswordRefusal() const {
  const std::string text = EdPassword->Text();
  if (text.find_first_of("=\"") != std::string::npos) return kPasswordChars;
  // The writer trims the value while the restart would be signed with the
  // text as typed: the device would not take it.
  if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()))) return kPasswordBlanks;
  return "";
}

std::string TWizardForm1930::PasswordsMatchRefusal() const {
  return EdVfPassword->Text() != EdPassword->Text() ? kPasswordsDiffer : "";
}

std::string TWizardForm1930::SsidRefusal(const TEdit* ssid) {
  const std::string text = ssid->Text();
  if (text.empty()) return kNoSsid;
  if (IsBlank(text.front())) return kSsidBlank;
  return "";
}

std::string TWizardForm1930::PassPhraseRefusal(const TEdit* passPhrase) {
  if (!passPhrase->Enabled()) return "";
  const size_t length = passPhrase->Text().size();
  return length < kMinPassPhrase || length > kMaxPassPhrase ? kPassPhraseLength : "";
}

std::string TWizardForm1930::IntervalRefusal(const TEdit* interval) {
  if (Trim(interval->Text()).empty()) return kNoInterval;
  const int value = ConfigStrToIntDef(interval->Text(), 0);
  return value < kMinInterval || value > kMaxInterval ? kIntervalRange : "";
}

std::string TWizardForm1930::KeyRefusal(const Band& band) const {
  // Unfilled positions show '0' but read as blanks: an untouched key would
  // enable an all-zero key on the device.
  if (!band.key->Enabled() || !band.key->IsMasked()) return "";
  const std::string shown = band.key->EditText();
  const std::string value = band.key->Text();
  for (size_t i = 0; i < shown.size() && i < value.size(); ++i)
    if (shown[i] != value[i]) return kKeyUnfilled;
  return "";
}

void TWizardForm1930::Refuse(TControl* field, const std::string& message, bool refocus) {
  ShowMessage(message);
  if (refocus) PostFocus(field);
}

void TWizardForm1930::FieldExit(TControl* field, const std::string& refusal, bool refocus,
                                bool store) {
  if (refusal.empty()) {
    if (store) ExitControl(field);
    return;
  }
  Refuse(field, refusal, refocus);
  refusalPending_ = true;
  QTimer::singleShot(0, this, [this] { refusalPending_ = false; });
}

// ---- Exit handlers

void TWizardForm1930::TabSheet2Exit() {
  FieldExit(EdPassword, PasswordsMatchRefusal(), true, false);
}

void TWizardForm1930::EdPasswordExit() {
  // Finish stores the password; this handler never does.
  FieldExit(EdPassword, PasswordRefusal(), true, false);
}

void TWizardForm1930::EdSSID11aExit() { FieldExit(EdSSID11a, SsidRefusal(EdSSID11a), true, true); }

void TWizardForm1930::EdSSID11gExit() { FieldExit(EdSSID11g, SsidRefusal(EdSSID11g), true, true); }

void TWizardForm1930::EdPassPhrase11gExit(TControl* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (edit == nullptr || !edit->Enabled()) return;
  FieldExit(edit, PassPhraseRefusal(edit), true, true);
}

void TWizardForm1930::IntervalExit(TEdit* interval) {
  const std::string refusal = IntervalRefusal(interval);
  // An empty interval leaves the focus where the user put it; one out of
  // range takes it back and is not stored, so it never reaches a device.
  FieldExit(interval, refusal, refusal != kNoInterval, true);
}

void TWizardForm1930::Edupdateinterval11aExit() { IntervalExit(Edupdateinterval11a); }
void TWizardForm1930::Edupdateinterval11gExit() { IntervalExit(Edupdateinterval11g); }

// ---- Page checks

bool TWizardForm1930::CheckPage(int index) {
  switch (index) {
    case 1:
      return CheckPasswordPage();
    case 2:
      return CheckSsidPage(a_);
    case 3:
      return CheckSecurityPage(a_);
    case 4:
      return CheckSsidPage(g_);
    case 5:
      return CheckSecurityPage(g_);
    default:
      return true;
  }
}

bool TWizardForm1930::CheckPasswordPage() {
  for (const std::string& refusal : {PasswordRefusal(), PasswordsMatchRefusal()}) {
    if (!refusal.empty()) {
      Refuse(EdPassword, refusal, true);
      return false;
    }
  }
  // A control character would end the configuration line it goes into.
  const std::string password = EdPassword->Text();
  if (!IsPlainAscii(password) || HasControlChar(password)) {
    ShowMessage(kInvalidPassword);
    EdPassword->SetText("");
    EdVfPassword->SetText("");
    return false;
  }
  return true;
}

bool TWizardForm1930::CheckSsidPage(Band& band) {
  const std::string refusal = SsidRefusal(band.ssid);
  if (!refusal.empty()) {
    Refuse(band.ssid, refusal, true);
    return false;
  }
  if (IsQuotableConfigText(band.ssid->Text(), WizardUseAscii)) return true;
  const std::string message = std::string("Invalid value in 11") + band.name + " SSID.";
  if (band.name == 'g') band.ssid->SetText(kTarvel);
  ShowMessage(message);
  if (band.name == 'a') band.ssid->SetText(kTarvel);
  return false;
}

bool TWizardForm1930::CheckSecurityPage(Band& band) {
  std::string refusal = KeyRefusal(band);
  if (!refusal.empty()) {
    Refuse(band.key, refusal, true);
    return false;
  }
  if (band.passPhrase->Enabled()) {
    const std::string text = band.passPhrase->Text();
    if (text.empty()) {
      ShowMessage(band.name == 'a' ? "The length of 11a 'Passphrase' must be 8 to 63"
                                   : "The length of 11g'Passphrase' must be 8 to 63");
      return false;
    }
    refusal = PassPhraseRefusal(band.passPhrase);
    if (!refusal.empty()) {
      Refuse(band.passPhrase, refusal, true);
      return false;
    }
    if (!IsQuotableConfigText(text, WizardUseAscii)) {
      ShowMessage(std::string("Invalid value in 11") + band.name + " 'Passphrase'.");
      return false;
    }
  }
  if (band.interval->Enabled()) {
    refusal = IntervalRefusal(band.interval);
    if (!refusal.empty()) {
      Refuse(band.interval, refusal, true);
      return false;
    }
  }
  return true;
}
