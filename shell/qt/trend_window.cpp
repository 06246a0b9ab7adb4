#include "shell/qt/trend_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QPixmap>

#include "lang/lesson_texts.h"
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

QLabel* ColumnLabel(QWidget* parent, int line) {
  auto* label = new QLabel(parent);
  label->setGeometry(kColumnLeft, kMargin + line * kLineHeight, kColumnWidth, kLineHeight);
  return label;
}

}  // namespace

TrendWindow::TrendWindow(SharedState& s, TickDriver& driver,
                         std::function<void()> after_time_changed)
    : QWidget(nullptr, Qt::Window),
      s_(s),
      driver_(driver),
      picture_(kTrendWidth, kTrendHeight),
      view_(new QLabel(this)),
      state_(ColumnLabel(this, 0)),
      period_(ColumnLabel(this, 2)),
      doubling_(ColumnLabel(this, 3)),
      time_(ColumnLabel(this, 4)),
      sound_(new QPushButton(this)),
      pause_(new QPushButton(this)),
      step_(new QPushButton(this)) {
  setObjectName(QStringLiteral("Trend"));
  setAttribute(Qt::WA_QuitOnClose, false);
  SetAccessibleRole(this, QAccessible::Window);
  setFont(FontOf(layout::kWindowFont));
  setFixedSize(kWidth, kHeight);
  view_->setObjectName(QStringLiteral("TrendPicture"));
  view_->setGeometry(kMargin, kMargin, kTrendWidth, kTrendHeight);
  SetAccessibleRole(view_, QAccessible::Graphic);
  state_->setWordWrap(true);
  state_->setGeometry(kColumnLeft, kMargin, kColumnWidth, 2 * kLineHeight);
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
  Mirror();
}

void TrendWindow::Mirror() {
  const std::int64_t drawing = TrendDrawingTick(driver_.TicksRun(), driver_.Paused());
  const bool language_changed = drawn_in_ != s_.Form1.Accessible.LanguageTag;
  const bool due = drawn_at_ < 0 || drawing != drawn_at_;
  if ((due || language_changed) && (isVisible() || drawn_at_ < 0)) {
    drawn_at_ = drawing;
    drawn_in_ = s_.Form1.Accessible.LanguageTag;
    DrawTrend(picture_, driver_.Observer());
    LabelTrend(picture_, s_);
    view_->setPixmap(QPixmap::fromImage(ImageOf(picture_)));
  }
  const TrendWords words =
      TrendWordsOf(s_, driver_.Observer(), lesson::PeriodOf(driver_.Observer()));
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
  if (sound_->isChecked() != driver_.Sound().On())
    sound_->setChecked(driver_.Sound().On());
  const std::string step = LessonTextOf(s_, LessonWord::SingleStep);
  if (shown_.Changed(step_, step))
    step_->setText(QString::fromStdString(step));
  step_->setEnabled(CommandAvailable(driver_, RowOf(Command::SingleStep)));
  // The trend in words, the text alternative of its picture.
  if (due && (driver_.Paused() || !summary_since_.isValid() ||
              summary_since_.elapsed() >= kTrendWordsApartMs)) {
    summary_since_.start();
    view_->setAccessibleDescription(QString::fromStdString(words.summary));
  }
}

void TrendWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace ostrel
