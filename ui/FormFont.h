#pragma once
// The one font of every form, and whole texts where a control is too small.
//
// The forms are laid out in fixed pixel geometry designed around a small
// 8-point system font at 96 dots per inch. Qt's default on Linux (a 9- to
// 10-point DejaVu Sans) is too wide for it, so the layer gives the whole
// application a narrow sans whose metrics are close to the design's. Every
// TForm makes sure of it when it is created, so each form, whenever it is
// built, and every message box and tip use the same font.
//
// Where a control still cannot hold its caption, the pointer resting on it
// shows the whole caption as a tip (unless the control has a hint of its
// own): a text is never cut without a way to read it.
#include <QFont>
#include <QString>

class QWidget;

// The family the forms are designed for (Debian package fonts-liberation),
// then the nearest ones found on Debian when it is missing.
extern const char* const kFormFontFamilies[];
// 11 pixels: 8 points at the design's 96 dots per inch, kept in pixels so
// that the texts scale with the pixel geometry of the forms.
constexpr int kFormFontPixelSize = 11;

QFont FormFont();

// Makes FormFont the application's font and installs the tips of cut
// captions, once; later calls do nothing. Needs the QApplication.
void UseFormFont();

// The width in pixels that the control gives one line of its caption or
// text: labels, buttons, check boxes, radio buttons, panels, edits and
// drop-down lists; -1 for other kinds.
int TextRoom(const QWidget* control);
// True when text, in the control's font, is wider than TextRoom.
bool TextCut(const QWidget* control, const QString& text);
// The caption the control shows (label, button, check box, radio button,
// panel, the chosen item of a drop-down list), or an empty text.
QString ShownCaption(const QWidget* control);
