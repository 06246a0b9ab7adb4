/*
 * Lays out a fixed-size window by hand around the trend picture and keeps it in step with the
 * simulation. The buttons for sound, pause, single step and noting a reading do not touch the
 * widgets' texts: they run a command on the shared state and the driver, then the caller's
 * callback, and the change comes back through Mirror. Mirror compares the present tick, language
 * and texts with stamps of what was last shown and redoes what differs; MirrorLog does the same
 * for the table and the approach picture. While the window is hidden those stamps stay behind, so
 * pictures and table catch up once it is mirrored while visible.
 */
#include "shell/qt/trend_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>

#include "lang/lesson_texts.h"
#include "lesson/state_line.h"
#include "shell/approach_picture.h"
#include "shell/commands.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/frame_view.h"
#include "shell/trend_picture.h"

namespace ostrel {
namespace {

// The picture at the left, the words and the buttons in a column beside it.
constexpr int kMargin = 8;
constexpr int kColumnLeft = kMargin + kTrendWidth + kMargin;
constexpr int kColumnWidth = TrendWindow::kWidth - kColumnLeft - kMargin;
constexpr int kLineHeight = 20;
constexpr int kButtonHeight = 25;

// Below the picture: the state line across, then the log at the left and the approach at the
// right, in the picture's and the column's widths.
constexpr int kStateLineTop = kMargin + kTrendHeight + kMargin;
constexpr int kStateLineHeight = 2 * kLineHeight;
constexpr int kLogTop = kStateLineTop + kStateLineHeight + kMargin;
constexpr int kLogHeight = TrendWindow::kHeight - kLogTop - kMargin;
constexpr int kCriticalTop = kLogTop + kApproachHeight + 2;
constexpr int kNoteTop = kCriticalTop + 2 * kLineHeight + 2;
constexpr int kCopyTop = kNoteTop + kButtonHeight + 4;
static_assert(kApproachWidth <= kColumnWidth, "the approach's picture fits the column");
static_assert(kCopyTop + kButtonHeight <= TrendWindow::kHeight - kMargin,
              "the log's buttons fit below the approach");

QLabel* ColumnLabel(QWidget* parent, int line) {
  auto* label = new QLabel(parent);
  label->setGeometry(kColumnLeft, kMargin + line * kLineHeight, kColumnWidth, kLineHeight);
  return label;
}

}  // namespace

// The window keeps references to the state and the driver, so both must outlive it. The two
// rasters are declared ahead of the views that take their addresses, so each exists before its
// view is made. The children belong to the window through Qt's parent link and need no deletion
// here.
TrendWindow::TrendWindow(SharedState& s, TickDriver& driver,
                         std::function<void()> after_time_changed)
    : QWidget(nullptr, Qt::Window),
      s_(s),
      driver_(driver),
      picture_(kTrendWidth, kTrendHeight),
      view_(new FrameView(this, &picture_)),
      state_(ColumnLabel(this, 0)),
      period_(ColumnLabel(this, 2)),
      doubling_(ColumnLabel(this, 3)),
      time_(ColumnLabel(this, 4)),
      sound_(new QPushButton(this)),
      pause_(new QPushButton(this)),
      step_(new QPushButton(this)),
      state_line_(new QLabel(this)),
      log_(new QTableWidget(0, lesson::kLogColumns, this)),
      approach_picture_(kApproachWidth, kApproachHeight),
      approach_view_(new FrameView(this, &approach_picture_)),
      critical_(new QLabel(this)),
      note_(new QPushButton(this)),
      copy_(new QPushButton(this)) {
  setObjectName(QStringLiteral("Trend"));
  // Qt leaves this window out when it decides whether the last window has closed, so an open trend
  // window does not keep the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  SetAccessibleRole(this, QAccessible::Window);
  setFont(FontOf(layout::kWindowFont));
  // The children have fixed places and no layout moves them, so the size must not change either.
  setFixedSize(kWidth, kHeight);
  CloseOnEscape(this);
  view_->setObjectName(QStringLiteral("TrendPicture"));
  view_->setGeometry(kMargin, kMargin, kTrendWidth, kTrendHeight);
  SetAccessibleRole(view_, QAccessible::Graphic);
  state_->setWordWrap(true);
  state_->setGeometry(kColumnLeft, kMargin, kColumnWidth, 2 * kLineHeight);
  // The buttons stack upwards from the picture's bottom edge: Single step ends level with it,
  // Pause stands 25 + 8 = 33 pixels higher and Sound 66 pixels higher.
  const int buttons_top = kMargin + kTrendHeight - kButtonHeight;
  pause_->setObjectName(QStringLiteral("Pause"));
  pause_->setGeometry(kColumnLeft, buttons_top - kButtonHeight - kMargin, kColumnWidth,
                      kButtonHeight);
  sound_->setObjectName(QStringLiteral("Sound"));
  sound_->setCheckable(true);
  sound_->setGeometry(kColumnLeft, buttons_top - 2 * (kButtonHeight + kMargin), kColumnWidth,
                      kButtonHeight);
  step_->setObjectName(QStringLiteral("SingleStep"));
  step_->setGeometry(kColumnLeft, buttons_top, kColumnWidth, kButtonHeight);
  state_line_->setObjectName(QStringLiteral("StateLine"));
  state_line_->setWordWrap(true);
  state_line_->setGeometry(kMargin, kStateLineTop, kWidth - 2 * kMargin, kStateLineHeight);
  log_->setObjectName(QStringLiteral("OperatingLog"));
  log_->setGeometry(kMargin, kLogTop, kTrendWidth, kLogHeight);
  log_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  log_->setSelectionBehavior(QAbstractItemView::SelectRows);
  log_->verticalHeader()->setVisible(false);
  log_->verticalHeader()->setDefaultSectionSize(kLineHeight + 2);
  log_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  approach_view_->setObjectName(QStringLiteral("Approach"));
  approach_view_->setGeometry(kColumnLeft, kLogTop, kApproachWidth, kApproachHeight);
  SetAccessibleRole(approach_view_, QAccessible::Graphic);
  critical_->setObjectName(QStringLiteral("CriticalPosition"));
  critical_->setWordWrap(true);
  critical_->setGeometry(kColumnLeft, kCriticalTop, kColumnWidth, 2 * kLineHeight);
  note_->setObjectName(QStringLiteral("NoteReading"));
  note_->setGeometry(kColumnLeft, kNoteTop, kColumnWidth, kButtonHeight);
  copy_->setObjectName(QStringLiteral("CopyLog"));
  copy_->setGeometry(kColumnLeft, kCopyTop, kColumnWidth, kButtonHeight);
  // The lambda holds its own copy of the callback, since the constructor's parameter is gone by
  // the time of a click. The command runs first, so that the callback mirrors its result.
  connect(note_, &QPushButton::clicked, this, [this, after_time_changed] {
    RunCommand(Command::NoteReading, s_, driver_);
    after_time_changed();
  });
  // Copying changes neither time nor sound, so no callback follows.
  connect(copy_, &QPushButton::clicked, this, [this] { CopyLogToClipboard(s_, driver_); });
  connect(pause_, &QPushButton::clicked, this, [this, after_time_changed] {
    RunCommand(Command::PauseResume, s_, driver_);
    after_time_changed();
  });
  connect(sound_, &QPushButton::clicked, this, [this, after_time_changed] {
    RunCommand(Command::Sound, s_, driver_);
    after_time_changed();
  });
  connect(step_, &QPushButton::clicked, this, [this, after_time_changed] {
    RunCommand(Command::SingleStep, s_, driver_);
    after_time_changed();
  });
  // Comes last because it fills the widgets made and placed above. The window is still hidden, but
  // drawn_at_ is -1, so the first picture is drawn all the same.
  Mirror();
}

void TrendWindow::Mirror() {
  // Ticks that share a drawing give the same number here, so a difference from a stamp means that
  // a new drawing is due.
  const std::int64_t drawing = TrendDrawingTick(driver_.TicksRun(), driver_.Paused());
  const bool language_changed = drawn_in_ != s_.Form1.Accessible.LanguageTag;
  // Worked out before drawn_at_ moves on below, because the summary at the end needs to know it
  // too.
  const bool due = drawn_at_ < 0 || drawing != drawn_at_;
  // A hidden window is drawn just once, at the start. After that its stamps keep their old values,
  // and the first call that finds it visible sees the difference and draws.
  if ((due || language_changed) && (isVisible() || drawn_at_ < 0)) {
    drawn_at_ = drawing;
    drawn_in_ = s_.Form1.Accessible.LanguageTag;
    DrawTrend(picture_, driver_.Observer());
    LabelTrend(picture_, s_);
    view_->update();
  }
  // The words have stamps of their own because they are renewed while the window is hidden too,
  // when drawn_at_ and drawn_in_ stand still.
  if (drawing != words_at_ || words_in_ != s_.Form1.Accessible.LanguageTag) {
    words_at_ = drawing;
    words_in_ = s_.Form1.Accessible.LanguageTag;
    words_ = TrendWordsOf(s_, driver_.Observer(), lesson::PeriodOf(driver_.Observer()));
  }
  const TrendWords& words = words_;
  if (shown_.Changed(this, words.title))
    setWindowTitle(QString::fromStdString(words.title));
  if (shown_.Changed(view_, words.title))
    view_->setAccessibleName(QString::fromStdString(words.title));
  MirrorLabel(shown_, state_, words.state);
  MirrorLabel(shown_, period_, words.period);
  MirrorLabel(shown_, doubling_, words.doubling);
  MirrorLabel(shown_, time_, driver_.Paused() ? LessonTextOf(s_, LessonWord::Paused) : "");
  const std::string pause =
      LessonTextOf(s_, driver_.Paused() ? LessonWord::Resume : LessonWord::Pause);
  if (shown_.Changed(pause_, pause))
    pause_->setText(QString::fromStdString(pause));
  const std::string sound = LessonTextOf(s_, LessonWord::Sound);
  if (shown_.Changed(sound_, sound))
    sound_->setText(QString::fromStdString(sound));
  // A click has already flipped the checkable button by itself; this brings it back to what the
  // driver says. setChecked does not emit clicked, so the command is not run again.
  if (sound_->isChecked() != driver_.Sound().On())
    sound_->setChecked(driver_.Sound().On());
  const std::string step = LessonTextOf(s_, LessonWord::SingleStep);
  if (shown_.Changed(step_, step))
    step_->setText(QString::fromStdString(step));
  step_->setEnabled(CommandAvailable(driver_, RowOf(Command::SingleStep)));
  MirrorLabel(shown_, state_line_,
              lesson::StateLineText(s_, lesson::StateLineOf(s_, driver_.Observer())));
  MirrorLog();
  const std::string note = LessonTextOf(s_, LessonWord::NoteReading);
  if (shown_.Changed(note_, note))
    note_->setText(QString::fromStdString(note));
  const std::string copy = LessonTextOf(s_, LessonWord::CopyLog);
  if (shown_.Changed(copy_, copy))
    copy_->setText(QString::fromStdString(copy));
  // The trend in words, the text alternative of its picture.
  if (due && (driver_.Paused() || !summary_since_.isValid() ||
              summary_since_.elapsed() >= kTrendWordsApartMs)) {
    // While time runs, a new summary waits until kTrendWordsApartMs have passed since the last;
    // while paused, a new drawing gives it at once, so a single step is described without delay.
    // The timer is not valid until its first start, which lets the first summary through.
    summary_since_.start();
    view_->setAccessibleDescription(QString::fromStdString(words.summary));
  }
}

// The table follows the log while the window is shown (its rows are widgets' items, up to the
// log's 1024): new rows appended, all of them anew when the language has changed or the oldest
// has gone; the approach is drawn anew with them.
void TrendWindow::MirrorLog() {
  if (!isVisible())
    return;
  const auto& rows = driver_.Log().Rows();
  const std::string& language = s_.Form1.Accessible.LanguageTag;
  // Rows are otherwise just added at the table's end, so when the log drops its oldest row the
  // table no longer matches from the top and is refilled.
  const bool anew = language != log_language_ || rows.Oldest() != log_oldest_;
  if (!anew && rows.Pushed() == log_pushed_)
    return;
  if (anew) {
    log_language_ = language;
    log_oldest_ = rows.Oldest();
    // Setting the count back to the oldest row makes the loop below refill the whole table: with
    // the oldest at 5 and 12 pushed, it adds rows 5 to 11, seven in all.
    log_pushed_ = rows.Oldest();
    log_->setRowCount(0);
    const lesson::LogCells headings = lesson::LogHeadings(s_);
    QStringList labels;
    for (const std::string& heading : headings)
      labels << QString::fromStdString(heading);
    log_->setHorizontalHeaderLabels(labels);
    const std::string name = LessonTextOf(s_, LessonWord::OperatingLog);
    log_->setAccessibleName(QString::fromStdString(name));
  }
  for (std::int64_t n = log_pushed_; n < rows.Pushed(); ++n) {
    const int row = log_->rowCount();
    log_->insertRow(row);
    const lesson::LogCells cells = lesson::LogCellsOf(s_, rows.At(n));
    // The table takes ownership of each item, and the setRowCount(0) of a later refill deletes
    // them.
    for (int column = 0; column < lesson::kLogColumns; ++column)
      log_->setItem(row, column, new QTableWidgetItem(QString::fromStdString(cells[column])));
  }
  log_pushed_ = rows.Pushed();
  log_->scrollToBottom();
  // Worked out from the whole log, not from the rows just added.
  const lesson::Approach approach = lesson::ApproachOf(driver_.Log());
  DrawApproach(approach_picture_, approach);
  approach_view_->update();
  approach_view_->setAccessibleName(
      QString::fromUtf8(LessonTextOf(s_, LessonWord::InverseMultiplication)));
  approach_view_->setAccessibleDescription(QString::fromStdString(ApproachSummary(s_, approach)));
  critical_->setText(QString::fromStdString(CriticalPositionText(s_, approach)));
}

// Takes the rows from the driver's log and not from the table, so the text is complete even if the
// table has not caught up.
void CopyLogToClipboard(const SharedState& s, const TickDriver& driver) {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(lesson::LogAsTabSeparated(s, driver.Log())));
}

// Refusing the event and hiding the window keeps the object with its widgets and stamps for the
// next showing. Once hidden, it is no longer visible to Mirror, which then leaves the picture and
// the table alone.
void TrendWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace ostrel
