#include "shell/qt/form1.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMoveEvent>

#include "lesson/state_line.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/plot_window.h"
#include "shell/qt/qt_support.h"
#include "shell/qt/sound_output.h"
#include "shell/qt/trend_window.h"
#include "shell/tick.h"
#include "shell/trend_picture.h"

namespace ostrel {

Form1::Form1(SharedState& state)
    : QWidget(nullptr),
      s_(state),
      driver_(std::make_unique<TickDriver>(state)),
      sound_output_(std::make_unique<SoundOutput>(driver_->Sound())),
      controls_(this, state.Form1, controls::kForm1, [this](controls::Handler h) { Forward(h); }) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(layout::kForm1Caption));
  setFont(FontOf(layout::kWindowFont));
  SetBackground(this, ToQColor(kButtonFace));
  SetAccessibleRole(this, QAccessible::Window);
  move(s_.Form1.Left, s_.Form1.Top);
  resize(layout::kForm1OuterWidth, layout::kForm1OuterHeight);
  state_told_ = new Announcement(this, QStringLiteral("StateAnnouncement"), kStateToldApartMs);
  time_told_ = new Announcement(this, QStringLiteral("TimeAnnouncement"));
  sound_told_ = new Announcement(this, QStringLiteral("SoundAnnouncement"));
  line_told_ = new Announcement(this, QStringLiteral("StateLineAnnouncement"),
                                lesson::kStateLineToldApartMs);
  // The commands' keys act in this window (and in the trend window, which takes the same actions).
  for (const CommandRow& row : kCommands) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(QString::fromLatin1(row.key)));
    action->setCheckable(IsSwitch(row.command));
    connect(action, &QAction::triggered, this, [this, command = row.command] { Run(command); });
    addAction(action);
    command_actions_.push_back(action);
  }
  driver_->Sound().SetHeard(false);  // until the window is shown
  Mirror();
  if (QWidget* first = controls_.FirstInTabOrder())
    first->setFocus();
}

Form1::~Form1() = default;

// The timer's event goes through the driver, which runs no tick while paused; every other
// handler runs as it is, and the lesson's observer notes what it changed.
void Form1::Forward(controls::Handler handler) {
  if (handler == &Timer1Timer) {
    driver_->TimerEvent();
  } else {
    handler(s_);
    driver_->AfterHandler();
  }
  Mirror();
}

void Form1::AttachTrendWindow(TrendWindow* trend) {
  trend_ = trend;
  trend_->addActions(QList<QAction*>(command_actions_.begin(), command_actions_.end()));
  Mirror();
}

void Form1::Run(Command command) {
  const bool ran = RunCommand(command, s_, *driver_);
  if (const std::string told = CommandTelling(command, s_, *driver_); !told.empty())
    time_told_->Announce(QString::fromStdString(told));
  else if (command == Command::NoteReading)
    time_told_->Announce(QString::fromUtf8(LessonTextOf(s_, LessonWord::EventReading)));
  if (!ran) {
    if (command == Command::TrendWindow && trend_ != nullptr) {
      trend_->setVisible(!trend_->isVisible());
      if (trend_->isVisible())
        trend_->raise();
    } else if (command == Command::CopyLog) {
      CopyLogToClipboard(s_, *driver_);
      time_told_->Announce(QString::fromUtf8(LessonTextOf(s_, LessonWord::LogCopied)));
    } else if (command == Command::KeyboardHelp) {
      ShowKeyboardHelp();
    }
  }
  Mirror();
}

void Form1::ShowKeyboardHelp() {
  QMessageBox help(QMessageBox::NoIcon,
                   QString::fromUtf8(LessonTextOf(s_, LessonWord::KeyboardHelpTitle)),
                   QString::fromStdString(KeyboardHelpText(s_, *driver_)), QMessageBox::Ok, this);
  help.setObjectName(QStringLiteral("KeyboardHelp"));
  help.exec();
}

// Each command's item reads its words, a tab, and its key, which Qt shows at the item's right.
void Form1::MirrorCommands() {
  for (std::size_t i = 0; i < command_actions_.size(); ++i) {
    const QString text = QString::fromStdString(CommandWords(s_, *driver_, kCommands[i]));
    if (command_actions_[i]->text() != text)
      command_actions_[i]->setText(text);
    const bool on = SwitchedOn(kCommands[i].command, *driver_);
    if (command_actions_[i]->isChecked() != on)
      command_actions_[i]->setChecked(on);
  }
}

// A right click on the window's background or the core view: the commands with their keys. A
// right click on another control (the spin button above all, where a second button may come
// while the first holds the rod) reaches this window too, as the control leaves it unhandled, and
// opens nothing; the menu key opens it wherever the focus is.
void Form1::contextMenuEvent(QContextMenuEvent* event) {
  QWidget* under = childAt(event->pos());
  if (event->reason() == QContextMenuEvent::Mouse && under != nullptr &&
      under != Control("Image1")) {
    event->ignore();
    return;
  }
  // Popped up, not run in a loop of its own, as Qt's own context menus are: the handler returns
  // at once, and the menu goes when it closes.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("Commands"));
  menu->addActions(QList<QAction*>(command_actions_.begin(), command_actions_.end()));
  menu->popup(event->globalPos());
}

void Form1::AttachPlotWindows(PlotWindow* form2, PlotWindow* form3) {
  form2_ = form2;
  form3_ = form3;
  Mirror();
}

void Form1::Tick() {
  controls_.FireTimers();
}

void Form1::Mirror() {
  controls_.Mirror();
  // The program's locale is its texts' language: assistive tools ask the program for it.
  const std::string& language = s_.Form1.Accessible.LanguageTag;
  if (language != shown_language_) {
    shown_language_ = language;
    QLocale::setDefault(QLocale(QString::fromStdString(language)));
  }
  if (form2_ != nullptr)
    form2_->Mirror();
  if (form3_ != nullptr)
    form3_->Mirror();
  if (trend_ != nullptr)
    trend_->Mirror();
  MirrorCommands();
  TellTheLesson();
  // The sound's switch, from a key, the menu or the trend window: told, then followed.
  if (driver_->Sound().On() != told_sound_on_) {
    told_sound_on_ = driver_->Sound().On();
    sound_told_->Announce(QString::fromUtf8(
        LessonTextOf(s_, told_sound_on_ ? LessonWord::SoundOn : LessonWord::SoundOff)));
  }
  sound_output_->Follow();
}

void Form1::HearWhileShown() {
  const bool heard = isVisible() && !isMinimized();
  if (driver_->Sound().Heard() == heard)
    return;
  driver_->Sound().SetHeard(heard);
  sound_output_->Follow();
}

// The state and the period, told where the state has changed since it was last told; the state
// line, told whenever it changes (at most every 3 s, the latest), but not for the language alone.
void Form1::TellTheLesson() {
  const lesson::StateLine line = lesson::StateLineOf(s_, driver_->Observer());
  // A change of language alone is no change to tell: the toggle's own result is heard.
  if (!told_line_ || !(line == *told_line_)) {
    told_line_ = line;
    line_told_->Announce(QString::fromStdString(lesson::StateLineText(s_, line)));
  }
  const std::int64_t ticks = driver_->TicksRun();
  if (ticks == state_read_at_ || ticks % kTicksBetweenStateReadings != 0)
    return;
  state_read_at_ = ticks;
  const lesson::Period period = lesson::PeriodOf(driver_->Observer());
  if (period.state == told_state_)
    return;
  told_state_ = period.state;
  const TrendWords words = TrendWordsOf(s_, driver_->Observer(), period);
  state_told_->Announce(QString::fromStdString(words.told));
}

// The outer size is fixed, frame and caption included; the client area is what the frame leaves.
// The window manager may report its frame only after the window is shown, and again later, so
// the size is made good whenever the frame changes, and at no other time: a user may resize.
void Form1::FitOuterSize() {
  if (!isVisible())
    return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame == fitted_frame_)
    return;
  fitted_frame_ = frame;
  resize(layout::kForm1OuterWidth - frame.width(), layout::kForm1OuterHeight - frame.height());
}

bool Form1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
      FitOuterSize();
      HearWhileShown();
      break;
    case QEvent::Hide:
      HearWhileShown();
      break;
    default:
      break;
  }
  return handled;
}

// The program ends with its main window, whatever other windows are open. Exit, not quit: a
// quit first asks every window to close, and a plot window answers a close by hiding, which
// would cancel the quit.
void Form1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted())
    QCoreApplication::exit(0);
}

void Form1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  s_.Form1.Left = frameGeometry().left();
  s_.Form1.Top = frameGeometry().top();
}

}  // namespace ostrel
