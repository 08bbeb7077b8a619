#pragma once
// The System setting dialog: shows the timing settings, discovery options,
// auto refresh and the access password of section "System" of "system.ini"
// and writes them back on OK. Times are whole seconds here and in the file.
#include <memory>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Form.h"

class TMainForm;
class TvEditConstraint;

class TSystemForm : public TForm {
 public:
  // Owned by the main window, whose settings it shows and edits.
  explicit TSystemForm(TMainForm* mainForm);
  ~TSystemForm() override;

  TLabel* LbHelmPassword;
  TEdit* EdHelmPassword;
  TEdit* EdHelmSetTimeout;
  TEdit* EdRebootTime;
  TEdit* EdConfigUploadTime;
  TEdit* EdConfigDownloadTime;
  TEdit* EdConfigFlashUpdateTime;
  TEdit* EdFactoryResetTime;
  TEdit* EdFWDownloadTime;
  TEdit* EdFWFlashUpdateTime;
  TEdit* EdTimingTolerance;
  TEdit* EdDiscoveryTimeout;
  TEdit* EdDiscoveryRetry;
  TEdit* EdClientInfoGetTime;
  TEdit* EdSiteSurveyGetTime;
  TCheckBox* CheBoxAutoReresh;
  TEdit* EdInterval;
  TButton* BtnParamDefault;
  TButton* BtnParamOK;
  TButton* BtnParamCancel;

  void FormCreate(TControl* sender);
  void FormShow(TControl* sender);
  void BtnParamDefaultClick(TControl* sender);
  void BtnParamOKClick(TControl* sender);
  void EdHelmPasswordChange(TControl* sender);
  void CheBoxAutoRereshClick(TControl* sender);

 private:
  struct NumberField;
  void BuildControls();
  TEdit* AddRow(int row, const std::string& name, const std::string& label,
                const std::string& hint);
  // The fields OK writes, in the order it writes them, each with its key.
  std::vector<NumberField> NumberFields() const;
  // Reads every field OK will write; on the first that is no whole number
  // shows the failure, puts the focus there and returns false.
  bool ValidateFields(std::vector<int>* values);
  void WriteSettings(const std::vector<int>& values);

  TMainForm* main_;
  std::unique_ptr<TvEditConstraint> constraint_;
};

// The program-wide dialog, created on the first click of the System button.
extern TSystemForm* SystemForm;
