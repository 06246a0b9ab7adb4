#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <string>

#include "platform/raster.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/qt_support.h"
#include "shell/tick_driver.h"
#include "shell/trend_picture.h"
#include "state/shared_state.h"

namespace ostrel {

// The trend window: the trend's picture as it is drawn for both shells, the period, the doubling
// time and the state beside it, the sound's switch, and the buttons of time, Pause (Resume while
// paused) and Single step; below them the state line, the operating log as a table, the approach
// to criticality's picture with the critical position, and the buttons "Messwert notieren" and
// "Kopieren". A window of its own, like the plot windows; closing it only hides it.
class TrendWindow : public QWidget {
 public:
  // `after_time_changed` mirrors every window after a button here has changed time or the sound.
  TrendWindow(SharedState& s, TickDriver& driver, std::function<void()> after_time_changed);

  // After every tick and handler: the words where they changed, the picture a few times a second
  // while time runs and after every single step.
  void Mirror();
  // The picture as last drawn, for the tests.
  const Raster& Picture() const { return picture_; }

  // Where it opens beside the main window, when the screen has room for both.
  static constexpr int kWidth = 720, kHeight = 468;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SharedState& s_;
  TickDriver& driver_;
  Raster picture_;
  // Drawn at its own pixels: on a high-density screen Qt enlarges it without smoothing, as the
  // page does, so that both shells show the same blocks.
  FrameView* view_;
  QLabel* state_;
  QLabel* period_;
  QLabel* doubling_;
  QLabel* time_;        // "paused" while paused, empty while running
  QPushButton* sound_;  // checked while the sound is on
  QPushButton* pause_;
  QPushButton* step_;
  QLabel* state_line_;
  QTableWidget* log_;
  Raster approach_picture_;
  FrameView* approach_view_;
  QLabel* critical_;
  QPushButton* note_;
  QPushButton* copy_;
  // The log's rows as the table shows them: from which row, up to which, in which language.
  std::int64_t log_oldest_ = -1, log_pushed_ = -1;
  std::string log_language_;
  void MirrorLog();
  std::int64_t drawn_at_ = -1;   // the tick the picture was drawn after
  std::string drawn_in_;         // the language its labels were drawn in
  QElapsedTimer summary_since_;  // since its words were last given to assistive tools
  // The words beside the picture, made anew for each drawing or language, as the page's are: the
  // period's fit is not made again on every tick while the window mirrors.
  TrendWords words_;
  std::int64_t words_at_ = -1;
  std::string words_in_;
  ShownTexts shown_;
};

// "Kopieren": the operating log as tab-separated text on the clipboard.
void CopyLogToClipboard(const SharedState& s, const TickDriver& driver);

}  // namespace ostrel
