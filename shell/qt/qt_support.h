#pragma once

// Small helpers that put a control at its place with its font and copy a model's text into it.

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <string>
#include <unordered_map>

#include "platform/color.h"
#include "shell/layout.h"
#include "state/controls.h"

namespace ostrel {

inline QColor ToQColor(TColor c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// A font of the layout: Arial by its metric twin, the old bitmap face "MS Sans Serif" by the same
// sans-serif, each at its pixel height.
QFont FontOf(layout::Font font);
// Tells the font system which installed faces stand for the layout's faces.
void InstallFontSubstitutes();

void SetBackground(QWidget* w, const QColor& color);

// Escape closes the window, wherever its focus is, as it closes the page's windows.
void CloseOnEscape(QWidget* window);
// The control's name, place and font as the layout gives them.
void Place(QWidget* w, const layout::Control& control, const char* accessible_name = nullptr);

QLabel* NewLabel(QWidget* parent, const layout::Control& control);
QPushButton* NewButton(QWidget* parent, const layout::Control& control);
// The colour a button's caption is painted in (a model's FontColor, not the palette's).
QColor ButtonTextColor(const QPushButton* button);
QCheckBox* NewCheckBox(QWidget* parent, const layout::Control& control);

// The text last copied into each control, so that mirroring a model in which nothing changed
// neither converts nor allocates a string: a tick mirrors every control.
class ShownTexts {
 public:
  // True (and remembered) when `text` differs from what `control` was last given.
  bool Changed(const QObject* control, const std::string& text);

 private:
  std::unordered_map<const QObject*, std::string> shown_;
};

// A label sizes itself to its text, its left and top staying; a word-wrapping one keeps its width.
// Whether the text changed.
bool MirrorLabel(ShownTexts& shown, QLabel* label, const std::string& text);
void MirrorButton(ShownTexts& shown, QPushButton* button, const ButtonModel& model);
void MirrorCheckBox(ShownTexts& shown, QCheckBox* box, const CheckBoxModel& model);

}  // namespace ostrel
