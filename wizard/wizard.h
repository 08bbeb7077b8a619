#pragma once
// The setup wizard of the managed dual-band model. For now it carries the
// controls that the main window touches around starting it and the
// operations that the command queue and the write driver call; each call is
// recorded so that the callers' order can be checked.
#include <string>
#include <vector>

#include "config/Config.h"
#include "ui/Controls.h"

class TWizardForm1930 : public TConfig_Form {
 public:
  explicit TWizardForm1930(QWidget* owner = nullptr);

  // -1 when the file does not exist, else the result of loading it into
  // LBoxCfgFile (0 loaded, -1 unreadable; a plain device file is enciphered
  // in place on disk).
  virtual int LoadWizardConfigFile(const std::string& fileName);
  // Writes the wizard's settings for the device row as a plain configuration
  // file (for now the lines of LBoxCfgFile, which becomes CurrentConfigList);
  // 0 written, -1 failed.
  virtual int WriteWizardConfigFile(TListItem* deviceRow, const std::string& fileName);

  TPageControl* WizardControl;
  TButton* btPrev;
  TButton* btNext;
  TGroupBox* Group11g;
  TRadioButton* RB_nosecurity11g;
  TRadioButton* RB_wep11g;
  TRadioButton* RB_wpapsk11g;
  TGroupBox* Group11a;
  TRadioButton* RB_nosecurity11a;
  TRadioButton* RB_wep11a;
  TRadioButton* RB_wpapsk11a;
  TEdit* EdPassword;
  TEdit* EdVfPassword;
  TListBox* LBoxCfgFile;  // hidden; the wizard's configuration text

  std::vector<std::string> Calls;
};

// Reads the first selected device's configuration into the wizard through
// the command queue, without a progress form; returns when the queue is empty.
void StartWizard(TWizardForm1930* form);

// The single instance; null until the program entry creates it.
extern TWizardForm1930* WizardForm1930;
