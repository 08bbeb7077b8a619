#pragma once
// Colour changes on a widget's own palette, shared by the controls.
#include <QColor>
#include <QPalette>
#include <QWidget>

// Sets one colour role of the widget's palette and leaves the other roles
// (and the palette of other widgets) as they were.
inline void SetRoleColor(QWidget* w, QPalette::ColorRole role, QColor color) {
  QPalette p = w->palette();
  p.setColor(role, color);
  w->setPalette(p);
}
