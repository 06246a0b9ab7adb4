#include "shell/qt/memo_box.h"

#include <QMimeData>

namespace ostrel {
namespace {

bool HoldsAnything(const QMimeData* source) {
  return source != nullptr && !source->formats().isEmpty();
}

}  // namespace

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool MemoBox::canInsertFromMimeData(const QMimeData* source) const {
  return HoldsAnything(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void MemoBox::insertFromMimeData(const QMimeData* source) {
  if (HoldsAnything(source))
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace ostrel
