#pragma once

// What assistive tools (a screen reader through AT-SPI) meet of the windows beyond Qt's own
// interfaces: the spin button as a spin box with the rod position as its value and one step per
// action, the gauges as a line of text with their percent, the split headings as one heading each,
// and alarms announced without moving the focus.

#include <QString>
#include <QWidget>
#include <cstdint>

#include "shell/qt/spaced_call.h"

namespace ostrel {

// Registers our accessible interfaces with Qt; call once, before the windows are created.
void InstallAccessibility();

// The role a plain widget or label takes for assistive tools, read by InstallAccessibility's
// factory: a heading, or nothing at all (a part of a text that another label reads whole).
void SetAccessibleRole(QWidget* w, int role);
inline constexpr int kIgnoredRole = -1;

// A text read out by assistive tools where the focus is: a notification that appears with each
// text (a screen reader speaks a notification as it appears) and stands, unseen by the eye, until
// the next or until cleared; cleared, nothing of it is left to read. The memo's alarms are
// announced so, and what a click changed in the control clicked.
class Announcement : public QWidget {
 public:
  // `name`: its object's name; `least_apart_ms`: a text that comes sooner after the last waits
  // that long, and only the latest is announced (0: each at once).
  Announcement(QWidget* parent, const QString& name, int least_apart_ms = 0);
  void Announce(const QString& text);
  void Clear();
  std::uint64_t Announced() const { return announced_; }  // texts announced or waiting

 private:
  void AnnounceNow();

  QString waiting_;  // the latest text asked for
  SpacedCall announce_;
  std::uint64_t announced_ = 0;
};

}  // namespace ostrel
