#pragma once

#include <QPlainTextEdit>

namespace ostrel {

// The alarm box: a plain multi-line text box that takes typing and pastes like any other. A
// paste of nothing inserts nothing: Qt on X11 hands the text control data of no format at all
// when nothing owns the clipboard or the selection (a fresh session, an owner that has gone), and
// the text control of Qt 6.4 reads the first format of that empty list.
class MemoBox : public QPlainTextEdit {
 public:
  explicit MemoBox(QWidget* parent);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace ostrel
