#pragma once

#include <QPlainTextEdit>

namespace ostrel {

// The alarm box: a plain multi-line text box that takes typing and pastes like any other, up to
// MemoModel::kMostCharacters: a paste is cut to the room left before it is laid out, and whatever
// else would go beyond (typing, an input method) is taken back to the bound. Its lines break at
// word boundaries, as the alarms read; a text with a word longer than any line could hold breaks
// anywhere: Qt's layout looks for a word's end before it breaks the word, for every line anew,
// which took a 32767-character word 80 to 170 ms (a 128 KiB one seconds, 1 MiB minutes), and the
// ticks with it; broken anywhere, 4 to 8 ms.
//
// A paste of nothing inserts nothing: Qt on X11 hands the text control data of no format at all
// when nothing owns the clipboard or the selection (a fresh session, an owner that has gone), and
// the text control of Qt 6.4 reads the first format of that empty list.
class MemoBox : public QPlainTextEdit {
 public:
  explicit MemoBox(QWidget* parent);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The characters a paste may add in place of the selection.
  int Room() const;
  void CutToTheBound(int position, int added);
  // Breaks the lines anywhere where `text` has a word longer than a line, at words elsewhere.
  void WrapToFit(const QString& text);
};

}  // namespace ostrel
