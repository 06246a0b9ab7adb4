#pragma once

// What assistive tools (a screen reader through AT-SPI) meet of the windows beyond Qt's own
// interfaces: the spin button as a spin box with the rod position as its value and one step per
// action, the gauges' percent as a value, the split headings as one heading each, and alarms
// announced without moving the focus.

#include <QString>
#include <QWidget>

namespace ostrel {

// Registers our accessible interfaces with Qt; call once, before the windows are created.
void InstallAccessibility();

// The role a plain widget or label takes for assistive tools, read by InstallAccessibility's
// factory: a heading, or nothing at all (a part of a text that another label reads whole).
void SetAccessibleRole(QWidget* w, int role);
inline constexpr int kIgnoredRole = -1;

// An alarm read out by assistive tools where the focus is: a notification that appears with each
// alarm (a screen reader speaks a notification as it appears) and stands, unseen by the eye,
// while its alarm stands in the memo; emptied, nothing of it is left to read.
class AlarmAnnouncement : public QWidget {
 public:
  explicit AlarmAnnouncement(QWidget* parent);
  void Announce(const QString& text);
  void Clear();
};

}  // namespace ostrel
