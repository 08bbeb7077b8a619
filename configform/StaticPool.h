#pragma once
// The static pool dialog: one entry of the DHCP server's static pool (an
// address handed to the client of one MAC address), shown modally by the
// Add and Edit buttons of the configuration form's "DHCP Server" page.
//
// The configuration reader uses the same dialog, never shown, to take each
// static pool line of a device's configuration apart and put it together
// again (ReadStaticPoolEntry, StaticPoolEntries.h), so a loaded entry reads
// exactly as the dialog would write it.
//
// The entry text itself is parsed and formatted by the widget-free rules of
// config/PoolEntries.h; the dialog holds its fields in controls.
#include <memory>
#include <string>

#include "ui/Controls.h"
#include "ui/Form.h"

class TvEditConstraintExt;
struct StaticPoolEntry;

class TStaticPoolForm : public TForm {
 public:
  // The entry of a new row: all-zero MAC address, so it is no entry until a
  // MAC address is typed.
  static const char* const kDefaultEntry;

  // Parses entry into the controls, or the default entry when entry is
  // empty. decimalCodes: the configuration in use carries texts in the
  // decimal-code form (USEASCII), so the domain name travels coded.
  TStaticPoolForm(QWidget* owner, const std::string& entry, bool decimalCodes);
  ~TStaticPoolForm() override;

  // Takes the entry text from the left into the controls; a field the text
  // ends before keeps its value.
  void ParseEntry(const std::string& entry);
  // The entry made from the controls, or "" when the MAC address is all
  // zeros.
  std::string FormatEntry() const;
  // The MAC address as the edit shows it ("00:00:00:00:00:00" when empty).
  std::string MacText() const;

  TPanel* IP{};  // host address: first octet 1 to 223, last 1 to 255
  TMaskEdit* EdMac{};
  TPanel *SubMask{}, *Gateway{}, *Wins{}, *DNS{};  // octets 0 to 255
  TEdit* DomainName{};
  TComboBox* CBoxStatus{};  // "ON", "OFF"
  TButton *BtnOK{}, *BtnCancel{};

 private:
  void BuildControls();
  StaticPoolEntry Fields() const;
  void ShowFields(const StaticPoolEntry& entry);
  // Builds the octet edits of the panels and shapes the MAC edit; lives and
  // dies with the dialog.
  std::unique_ptr<TvEditConstraintExt> constraints_;
  bool decimalCodes_;
};
