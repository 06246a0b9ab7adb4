#pragma once

// Small helpers that put a control at its place with its font and copy a model's text into it.

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <string>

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

// A label sizes itself to its text, its left and top staying; a word-wrapping one keeps its width.
void MirrorLabel(QLabel* label, const std::string& text);
void MirrorButton(QPushButton* button, const ButtonModel& model);
void MirrorCheckBox(QCheckBox* box, const CheckBoxModel& model);

}  // namespace ostrel
