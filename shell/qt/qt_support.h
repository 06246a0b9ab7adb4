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
#include "shell/controls.h"

namespace ostrel {

inline QColor ToQColor(TColor c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Arial by its metric twin; pixel heights as the layout gives them.
QFont ArialFont(int pixels);
// The old bitmap face "MS Sans Serif" by the same sans-serif.
QFont SansSerifFont(int pixels);
// Tells the font system which installed faces stand for the layout's faces.
void InstallFontSubstitutes();

void SetBackground(QWidget* w, const QColor& color);
void Place(QWidget* w, const char* name, QRect place, const char* accessible_name = nullptr);

QLabel* NewLabel(QWidget* parent, const char* name, QRect place, const QFont& font);
QPushButton* NewButton(QWidget* parent, const char* name, QRect place);
QCheckBox* NewCheckBox(QWidget* parent, const char* name, QRect place);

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
void MirrorLabel(ShownTexts& shown, QLabel* label, const std::string& text);
void MirrorButton(ShownTexts& shown, QPushButton* button, const ButtonModel& model);
void MirrorCheckBox(ShownTexts& shown, QCheckBox* box, const CheckBoxModel& model);

}  // namespace ostrel
