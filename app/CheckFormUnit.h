#pragma once
// The hidden instance-marker form: never shown, its caption is the marker
// title that a second start of the program looks for. The lock that actually
// keeps a second instance out is SingleInstanceLock, held by the program
// entry for the whole run.
#include "ui/Form.h"

class TCheckForm : public TForm {
 public:
  explicit TCheckForm(QWidget* owner = nullptr);
};

extern TCheckForm* CheckForm;
