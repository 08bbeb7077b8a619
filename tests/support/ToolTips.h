#pragma once
// The tip a resting pointer brings up, as a user would see it.
#include <QPoint>
#include <string>

class QWidget;

// The tip that a pointer resting at pos (w's coordinates) on w brings up,
// or "" when none. An earlier tip is gone first (Qt hides a tip only after a
// short delay), waiting at most 2 s.
std::string TipAt(QWidget* w, QPoint pos);
