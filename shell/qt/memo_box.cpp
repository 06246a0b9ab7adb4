#include "shell/qt/memo_box.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "state/controls.h"

namespace ostrel {
namespace {

bool HoldsAnything(const QMimeData* source) {
  return source != nullptr && !source->formats().isEmpty();
}

// Longer than any line of the box holds: a word this long is broken anywhere.
constexpr int kLongestWord = 200;

bool HasLongWord(const QString& text) {
  int word = 0;
  for (const QChar c : text) {
    word = c.isSpace() ? 0 : word + 1;
    if (word > kLongestWord)
      return true;
  }
  return false;
}

// The characters the document holds, without the end of its last paragraph.
int Characters(const QTextDocument& document) {
  return document.characterCount() - 1;
}

}  // namespace

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent) {
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { CutToTheBound(position, added); });
  connect(this, &QPlainTextEdit::textChanged, this, [this] { WrapToFit(toPlainText()); });
}

bool MemoBox::canInsertFromMimeData(const QMimeData* source) const {
  return HoldsAnything(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void MemoBox::insertFromMimeData(const QMimeData* source) {
  if (!HoldsAnything(source))
    return;
  const QString text = source->text();
  WrapToFit(toPlainText() + text);  // before the paste is laid out
  if (text.size() <= Room())
    return QPlainTextEdit::insertFromMimeData(source);
  // Cut before the text control sees it: laid out whole first, a long text would stall.
  QMimeData cut;
  QString kept = text.left(Room());
  if (!kept.isEmpty() && kept.back().isHighSurrogate())
    kept.chop(1);  // half a character is none
  cut.setText(kept);
  QPlainTextEdit::insertFromMimeData(&cut);
}

int MemoBox::Room() const {
  const QTextCursor cursor = textCursor();
  const int selected = cursor.selectionEnd() - cursor.selectionStart();
  return std::max(0, MemoModel::kMostCharacters - (Characters(*document()) - selected));
}

// What went beyond the bound is taken back from the end of what was just added.
void MemoBox::CutToTheBound(int position, int added) {
  const int beyond = Characters(*document()) - MemoModel::kMostCharacters;
  if (beyond <= 0 || added <= 0)
    return;
  QTextCursor cursor(document());
  const int end = position + added;
  cursor.setPosition(std::max(position, end - beyond));
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

void MemoBox::WrapToFit(const QString& text) {
  const QTextOption::WrapMode fitting =
      HasLongWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (wordWrapMode() != fitting)
    setWordWrapMode(fitting);
}

}  // namespace ostrel
