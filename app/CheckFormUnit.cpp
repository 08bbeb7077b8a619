/*
 * Builds the form that carries kInstanceMarkerTitle as its caption.
 */
#include "app/CheckFormUnit.h"

#include "app/SingleInstance.h"

TCheckForm* CheckForm = nullptr;

TCheckForm::TCheckForm(QWidget* owner) : TForm(owner, "CheckForm") {
  SetCaption(kInstanceMarkerTitle);
}
