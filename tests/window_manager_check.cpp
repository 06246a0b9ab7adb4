// The windows under a real window manager (openbox on Xvfb), worked with real X events: xdotool
// moves the pointer, presses the mouse and the keys through the X server, and switches desktops.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <functional>

#include "shell/control_table.h"
#include "shell/qt/spin_button.h"
#include "shell/tick.h"
#include "tests/support/neutrons.h"
#include "tests/support/windows.h"

namespace ostrel {

// Sees every event of the application before its receiver does, and lets each pass.
class EventWatch : public QObject {
 public:
  explicit EventWatch(std::function<void(QObject*, QEvent*)> seen) : seen_(std::move(seen)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    seen_(o, e);
    return false;
  }

 private:
  std::function<void(QObject*, QEvent*)> seen_;
};

class WindowManagerCheck : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> p_;
  Form1& f() { return *p_->form1; }
  SharedState& s() { return *p_->state; }

  // Runs a command to its end and lets the program handle what it caused.
  static QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    QTest::qWait(50);
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  static void Xdotool(const QStringList& arguments) { Run(QStringLiteral("xdotool"), arguments); }
  static void PointerTo(QWidget* w, QPoint at) {
    const QPoint p = w->mapToGlobal(at);
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
  }
  // Runs xdotool to its end without letting the program handle anything meanwhile: the X
  // server has done what it was told, and the events it sent have not been read yet.
  static void XdotoolNow(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
  }

  // Arms the circuit and holds the spin button's upper half down with the primary button.
  void ArmAndHoldTheUpperHalf() {
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    PointerTo(f().Control<SpinButton>("SpinButton1"), QPoint(48, 10));
    Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
  }
  static void ClickAt(QWidget* w, QPoint at, int button) {
    PointerTo(w, at);
    Xdotool({QStringLiteral("click"), QString::number(button)});
  }
  QPlainTextEdit* Memo() { return f().Control<QPlainTextEdit>("Memo1"); }

  // What stands on the clipboard and the primary selection when a paste is asked for, as another
  // program leaves them: nothing at all (a fresh session), text of another program's, or nothing
  // since the program that owned them has ended.
  enum class Clipboard { Empty, AnotherProgramsText, OwnerGone };
  static constexpr const char* kPasted = "pasted";
  std::vector<std::unique_ptr<QProcess>> owners_;  // the other programs that own the text

  void PutOnTheClipboard(Clipboard content) { PutOnTheClipboard(content, kPasted); }
  void PutOnTheClipboard(Clipboard content, const QByteArray& text) {
    // This program lets go of both, so that the X server has no owner for them.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    QTest::qWait(50);
    if (content == Clipboard::Empty)
      return;
    for (const char* selection : {"clipboard", "primary"}) {
      auto& xclip = owners_.emplace_back(std::make_unique<QProcess>());
      xclip->start(
          QStringLiteral("xclip"),
          {QStringLiteral("-selection"), QString::fromLatin1(selection), QStringLiteral("-quiet")});
      QVERIFY2(xclip->waitForStarted(10000), qPrintable(xclip->errorString()));
      xclip->write(text);
      xclip->closeWriteChannel();
      // xclip owns the selection once it has read its text; `-quiet` keeps it in the foreground.
      const QString name = QString::fromLatin1(selection);
      QTRY_VERIFY_WITH_TIMEOUT(
          Run(QStringLiteral("xclip"), {QStringLiteral("-selection"), name, QStringLiteral("-o")})
              .startsWith(QString::fromLatin1(text.left(64))),
          20000);
      if (content == Clipboard::OwnerGone) {
        xclip->kill();
        xclip->waitForFinished(10000);
      }
    }
  }

  static QString AllowedActions(QWidget* w) {
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                         QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
  }

 private slots:
  void init() {
    p_ = test_support::NewProgram();
    QVERIFY(test_support::ShowAndWait(&f()));
    QVERIFY(QTest::qWaitForWindowActive(&f()));
    f().Tick();
    f().Tick();
  }
  void cleanup() {
    for (auto& owner : owners_) {
      owner->kill();
      owner->waitForFinished(10000);
    }
    owners_.clear();
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    Xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")});
    p_.reset();
  }

  void theMainWindowsOuterSizeAndPlaceHoldWithTheManagersFrame() {
    QTRY_COMPARE(f().frameGeometry(), QRect(18, 12, 897, 643));
    QVERIFY(f().geometry().width() < 897);  // the manager's frame came off the client area
  }

  // Held with the circuit armed until the first repeats; then, as a user who switches desktops
  // at once, the desktop switched away and the button released there, and back after a second:
  // no step after the release, and none when the window comes back.
  void aHeldSpinButtonStopsWhenTheDesktopIsSwitchedAway() {
    s().Form1.Timer1.Enabled = true;  // ticking, as the program does
    f().Mirror();
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    QVERIFY(!s().Tripped);
    PointerTo(f().Control<SpinButton>("SpinButton1"), QPoint(48, 10));
    Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QTRY_VERIFY_WITH_TIMEOUT(s().RodPos <= s().RodMaxY - 10, 3000);  // the first repeat came
    QTest::qWait(30);                                                // some 430 ms after the press
    XdotoolNow({QStringLiteral("set_desktop"), QStringLiteral("1"), QStringLiteral("mouseup"),
                QStringLiteral("1")});
    const std::int32_t at_release = s().RodPos;
    QTest::qWait(1000);
    Xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")});
    QTRY_VERIFY(f().isVisible() && f().windowHandle()->isExposed());
    QTest::qWait(300);
    QCOMPARE(s().RodPos, at_release);
    QCOMPARE(f().Control<SpinButton>("SpinButton1")->Pressed(), SpinButton::Half::None);
  }

  // A repeat that falls due after the release but before its event has been read takes no
  // step: the button asks the X server whether it is still down.
  void aRepeatDueAfterTheReleaseTakesNoStep() {
    ArmAndHoldTheUpperHalf();
    QTRY_COMPARE(f().Control<SpinButton>("SpinButton1")->Pressed(), SpinButton::Half::Up);
    const std::int32_t pressed = s().RodPos;
    XdotoolNow({QStringLiteral("mouseup"), QStringLiteral("1")});
    f().Control<SpinButton>("SpinButton1")->RepeatWaitOver();
    QCOMPARE(s().RodPos, pressed);
    QCOMPARE(f().Control<SpinButton>("SpinButton1")->Pressed(), SpinButton::Half::None);
  }

  // A paste into the alarm box in every way a user has, whatever stands on the clipboard: the
  // program goes on, and text pastes as typing does.
  void aPasteIntoTheAlarmBoxNeverEndsTheProgram_data() {
    QTest::addColumn<Clipboard>("content");
    QTest::addColumn<QString>("way");
    for (const auto& [content, name] :
         {std::pair{Clipboard::Empty, "nothing on the clipboard"},
          std::pair{Clipboard::AnotherProgramsText, "another program's text"},
          std::pair{Clipboard::OwnerGone, "its owner gone"}}) {
      for (const char* way : {"middle click", "ctrl+v", "shift+Insert", "context menu"})
        QTest::addRow("%s, %s", way, name) << content << QString::fromLatin1(way);
    }
  }
  void aPasteIntoTheAlarmBoxNeverEndsTheProgram() {
    QFETCH(Clipboard, content);
    QFETCH(QString, way);
    PutOnTheClipboard(content);
    ClickAt(Memo(), QPoint(60, 20), 1);
    QTRY_VERIFY(Memo()->hasFocus());
    if (way == QStringLiteral("middle click")) {
      ClickAt(Memo(), QPoint(60, 20), 2);
    } else if (way == QStringLiteral("context menu")) {
      ClickAt(Memo(), QPoint(60, 20), 3);
      QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QAction* paste = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste"))
          paste = action;
      }
      QVERIFY(paste != nullptr);
      QCOMPARE(paste->isEnabled(), content == Clipboard::AnotherProgramsText);
      ClickAt(menu, menu->actionGeometry(paste).center(), 1);
      if (QApplication::activePopupWidget() != nullptr)  // a disabled entry keeps it open
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    } else {
      Xdotool({QStringLiteral("key"), way});
    }
    QTest::qWait(300);  // the paste's answer from the X server, where one comes
    const bool text_expected = content == Clipboard::AnotherProgramsText;
    if (text_expected)
      QTRY_VERIFY_WITH_TIMEOUT(Memo()->toPlainText().contains(QString::fromLatin1(kPasted)), 10000);
    else
      QVERIFY2(!Memo()->toPlainText().contains(QString::fromLatin1(kPasted)),
               qPrintable(Memo()->toPlainText()));
    QCOMPARE(s().Form1.Memo1.Text, Memo()->toPlainText().toStdString());
    f().Tick();  // and the program goes on
  }

  // A long paste by Ctrl+V, with the reactor's timer running: the alarm box takes it cut to its
  // bound, and the ticks go on meanwhile. Qt reads the clipboard from its owner (xclip here)
  // while the ticks wait, as for any paste, which for a long text or on a loaded machine takes
  // some ticks' time of its own (timed here by a read of the same text); the box's own work is
  // a tick's time (before: a 128 KiB word stopped the ticks for seconds). A short paste first,
  // so that what a first paste sets up is not counted.
  void aLongPasteIntoTheAlarmBoxKeepsTheTicksGoing_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("spaced");
    QTest::newRow("32767 unbroken") << 32767 << false;
    QTest::newRow("32767 spaced") << 32767 << true;
    QTest::newRow("128 KiB unbroken") << 131072 << false;
    QTest::newRow("1 MiB unbroken") << 1048576 << false;
    QTest::newRow("1 MiB spaced") << 1048576 << true;
  }
  void aLongPasteIntoTheAlarmBoxKeepsTheTicksGoing() {
    QFETCH(int, length);
    QFETCH(bool, spaced);
    const QByteArray text = QByteArray(spaced ? "ab " : "a").repeated(length).left(length);
    ClickAt(Memo(), QPoint(60, 20), 1);
    QTRY_VERIFY(Memo()->hasFocus());
    PutOnTheClipboard(Clipboard::AnotherProgramsText);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    QTRY_VERIFY(Memo()->toPlainText().contains(QString::fromLatin1(kPasted)));
    auto* timer = f().findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer != nullptr);
    // A busy stretch of a loaded machine can stop the ticks as long as a slow paste would; a
    // paste that is slow is slow every time: up to three tries, of which one must keep to it.
    // What the sanitizer build on a machine of five processes a core adds to the paste (up to
    // 200 ms at 32767 characters): a word laid out at its boundaries took more at 32767
    // characters, seconds at 128 KiB and minutes at 1 MiB. That the box breaks such a word
    // anywhere, form1_test holds.
    constexpr qint64 kLoadedMachineMs = 10 * kTickMs;
    for (int attempt = 1;; ++attempt) {
      Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
      PutOnTheClipboard(Clipboard::AnotherProgramsText, text);
      // How long Qt's own read of it from the clipboard's owner takes, which the paste makes too.
      QElapsedTimer reading;
      reading.start();
      QCOMPARE(QGuiApplication::clipboard()->text().size(), length);
      const qint64 read_ms = reading.elapsed();
      // The times of the ticks, from the timer the program ticks by.
      QElapsedTimer clock;
      clock.start();
      std::vector<qint64> ticks;
      const auto connection =
          connect(timer, &QTimer::timeout, this, [&] { ticks.push_back(clock.elapsed()); });
      s().Form1.Timer1.Enabled = true;
      f().Mirror();
      QTest::qWait(500);
      const qint64 pasted = clock.elapsed();
      Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
      const int expected = std::min(length, MemoModel::kMostCharacters);
      QTRY_COMPARE_WITH_TIMEOUT(Memo()->toPlainText().size(), expected, 60000);
      QTest::qWait(300);
      // As long again without a paste, for what the machine's load alone does to the ticks.
      const qint64 settled = clock.elapsed();
      QTest::qWait(static_cast<int>(settled - pasted));
      disconnect(connection);
      s().Form1.Timer1.Enabled = false;
      f().Mirror();
      QCOMPARE(s().Form1.Memo1.Text, Memo()->toPlainText().toStdString());
      const auto longest_gap = [&](qint64 from, qint64 to) {
        qint64 longest = 0;
        for (std::size_t i = 1; i < ticks.size(); ++i) {
          if (ticks[i - 1] >= from && ticks[i] <= to)
            longest = std::max(longest, ticks[i] - ticks[i - 1]);
        }
        return longest;
      };
      const qint64 before = std::max(longest_gap(0, pasted), longest_gap(settled, clock.elapsed()));
      const qint64 during = longest_gap(pasted - kTickMs, settled);
      qInfo(
          "a paste of %d characters, %s: %lld shown; the longest time between ticks %lld ms "
          "without it, %lld ms with it; Qt's read of the clipboard %lld ms",
          length, spaced ? "spaced" : "unbroken",
          static_cast<long long>(Memo()->toPlainText().size()), static_cast<long long>(before),
          static_cast<long long>(during), static_cast<long long>(read_ms));
      if (during <= std::max<qint64>(before, 2 * kTickMs) + read_ms + kLoadedMachineMs)
        break;
      QVERIFY2(attempt < 3, qPrintable(QStringLiteral("%1 ms without a tick").arg(during)));
    }
  }

  // A right click on each control of the main window, then one on the core view: the commands'
  // menu comes up for the core view's click alone. The X server hands the clicks over in order, so
  // when the core view's menu stands, the control's click has been handled. (The alarm box has
  // its own edit menu.)
  void aRightClickShowsTheCommandsOverTheCoreViewAlone() {
    int shown = 0;
    EventWatch counter([&](QObject* o, QEvent* e) {
      if (e->type() == QEvent::Show && o->objectName() == QStringLiteral("Commands"))
        ++shown;
    });
    qApp->installEventFilter(&counter);
    QWidget* core_view = f().Control("Image1");
    int clicks = 0;
    for (const auto& row : controls::kForm1) {
      QWidget* w = f().Control(row.name);
      if (w == nullptr || !w->isVisible() || w == Memo() || w == core_view)
        continue;
      ClickAt(w, w->rect().center(), 3);
      ClickAt(core_view, QPoint(20, 20), 3);
      ++clicks;
      QTRY_VERIFY2(QApplication::activePopupWidget() != nullptr &&
                       QApplication::activePopupWidget()->objectName() == "Commands",
                   row.name);
      Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
      QTRY_VERIFY2(QApplication::activePopupWidget() == nullptr, row.name);
      QVERIFY2(shown == clicks, row.name);
    }
    qApp->removeEventFilter(&counter);
    QVERIFY(clicks > 10);
  }

  // A middle click, the selection's paste, on any control, with nothing selected anywhere.
  void aMiddleClickOnAnyControlWithNothingSelectedIsHarmless() {
    PutOnTheClipboard(Clipboard::Empty);
    const std::int32_t rod = s().RodPos;
    const bool tripped = s().Tripped;
    for (const auto& row : controls::kForm1) {
      QWidget* w = f().Control(row.name);
      if (w == nullptr || !w->isVisible())
        continue;
      ClickAt(w, w->rect().center(), 2);
      QVERIFY2(QApplication::activePopupWidget() == nullptr, row.name);
    }
    QCOMPARE(s().RodPos, rod);
    QCOMPARE(s().Tripped, tripped);
    f().Tick();
  }

  // Held with the pointer still, the window moved away under it: the rod stops stepping at the
  // next repeat, and goes on when the window is back under the pointer, until the release.
  void aHeldSpinButtonStopsWhenItsWindowMovesAwayUnderAStillPointer() {
    ArmAndHoldTheUpperHalf();
    auto* spin = f().Control<SpinButton>("SpinButton1");
    QTRY_VERIFY_WITH_TIMEOUT(s().RodPos <= s().RodMaxY - 10, 3000);  // the repeat is under way
    const QPoint place = f().frameGeometry().topLeft();
    const QString id = QString::number(f().winId());
    Xdotool({QStringLiteral("windowmove"), id, QString::number(place.x() + 300),
             QString::number(place.y() + 200)});
    QTRY_VERIFY_WITH_TIMEOUT(f().frameGeometry().topLeft() != place, 10000);
    QTest::qWait(2 * SpinButton::kRepeatMs);  // a repeat that was due as the window moved
    const std::int32_t moved_away = s().RodPos;
    QTest::qWait(8 * SpinButton::kRepeatMs);
    QCOMPARE(s().RodPos, moved_away);
    QCOMPARE(spin->Pressed(), SpinButton::Half::Up);  // paused, still held
    // Where xdotool's place of a window puts its frame, the manager decides: back by the same.
    const QPoint back = place - (f().frameGeometry().topLeft() - (place + QPoint(300, 200)));
    Xdotool(
        {QStringLiteral("windowmove"), id, QString::number(back.x()), QString::number(back.y())});
    QTRY_COMPARE_WITH_TIMEOUT(f().frameGeometry().topLeft(), place, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s().RodPos < moved_away, 10000);  // back under the pointer
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTRY_COMPARE(spin->Pressed(), SpinButton::Half::None);
    const std::int32_t released = s().RodPos;
    QTest::qWait(8 * SpinButton::kRepeatMs);
    QCOMPARE(s().RodPos, released);
  }

  // Only the primary button presses it, and its release ends the press whatever the others do.
  void aSecondButtonDoesNotKeepTheRodMoving() {
    ArmAndHoldTheUpperHalf();
    Xdotool({QStringLiteral("mousedown"), QStringLiteral("3")});
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const std::int32_t released = s().RodPos;
    QCOMPARE(f().Control<SpinButton>("SpinButton1")->Pressed(), SpinButton::Half::None);
    QTest::qWait(700);  // longer than the first wait of the repeat
    QCOMPARE(s().RodPos, released);
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("3")});
    QCOMPARE(s().RodPos, released);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);  // no menu opened over it
  }

  // Held, then the pointer dragged off the button and released outside.
  void aHeldSpinButtonPausesOffItsHalfAndStopsWhenReleasedOutside() {
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    PointerTo(f().Control<SpinButton>("SpinButton1"), QPoint(48, 45));
    QTest::mouseClick(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {},
                      QPoint(48, 10));  // rod out a step
    const std::int32_t start = s().RodPos;
    Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});  // on the lower half: in
    QCOMPARE(s().RodPos, start + 5);
    PointerTo(f().Control<SpinButton>("SpinButton1"),
              QPoint(300, 45));  // off the button, still held
    QTest::qWait(700);
    QCOMPARE(s().RodPos, start + 5);  // paused: no repeat off the pressed half
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(300);
    QCOMPARE(s().RodPos, start + 5);
    QCOMPARE(f().Control<SpinButton>("SpinButton1")->Pressed(), SpinButton::Half::None);
  }

  void aTripLeavesTheFocusOnScramAndSpaceDoesNotReArm() {
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    f().Control<QPushButton>("Scram")->setFocus();
    test_support::AddStandingNeutrons(s(), 95);
    f().Tick();
    QVERIFY(s().Tripped);
    QVERIFY(f().Control<QPushButton>("Scram")->hasFocus());
    Xdotool({QStringLiteral("key"), QStringLiteral("space")});
    QVERIFY(s().Tripped);
    QCOMPARE(s().Form1.Memo1.Text, s().MsgHighDensity);
  }

  void enterPressesTheFocusedButton() {
    f().Control<QPushButton>("Button3")->setFocus();
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QTRY_COMPARE(s().RangeExponent, 3);
  }

  // The sound is silent while the main window is minimised by the window manager, and back when
  // it is shown again.
  void theSoundIsSilentWhileTheMainWindowIsMinimised() {
    f().Run(Command::Sound);
    QVERIFY(f().Driver().Sound().Playing());
    Xdotool({QStringLiteral("windowminimize"), QString::number(f().winId())});
    QTRY_VERIFY(f().isMinimized());
    QTRY_VERIFY(!f().Driver().Sound().Playing());
    Xdotool({QStringLiteral("windowactivate"), QString::number(f().winId())});
    QTRY_VERIFY(!f().isMinimized());
    QTRY_VERIFY(f().Driver().Sound().Playing());
  }

  void thePlotWindowsAreFixedDialogsWithACloseButtonOnly() {
    QTest::mouseClick(f().Control<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    QTRY_VERIFY(AllowedActions(p_->form2).contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
    const QString actions = AllowedActions(p_->form2);
    QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE")), qPrintable(actions));
    QVERIFY2(!actions.contains(QStringLiteral("RESIZE")), qPrintable(actions));
    // Minimised anyway, from outside: the main window stays, and the button brings it back.
    Xdotool({QStringLiteral("windowminimize"), QString::number(p_->form2->winId())});
    QTRY_VERIFY(p_->form2->isMinimized() || !p_->form2->isVisible() ||
                !p_->form2->isActiveWindow());
    QVERIFY(!f().isMinimized());
    QTest::mouseClick(f().Control<QPushButton>("Button1"), Qt::LeftButton);
    QTRY_VERIFY(!p_->form2->isMinimized() && p_->form2->isVisible());
    QTRY_VERIFY(p_->form2->isActiveWindow());
  }

  // Destroyed from outside, a plot window counts as closed; its button brings up a new one.
  void aPlotWindowDestroyedFromOutsideComesBackByItsButton() {
    QTest::mouseClick(f().Control<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    const WId destroyed = p_->form2->winId();
    Xdotool({QStringLiteral("windowclose"), QString::number(destroyed)});
    QTRY_VERIFY(!p_->form2->isVisible());
    QVERIFY(!s().Form2.Visible);
    QTest::mouseClick(f().Control<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(p_->form2));
    QVERIFY(p_->form2->winId() != destroyed);
    const QString state = Run(QStringLiteral("xwininfo"),
                              {QStringLiteral("-id"), QString::number(p_->form2->winId())});
    QVERIFY2(state.contains(QStringLiteral("IsViewable")), qPrintable(state));
  }

  void theLongestAlarmStandsWholeInTheMemo() {
    QTest::mouseClick(f().Control<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"),
                      Qt::LeftButton);  // refused outside the lowest range
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->toPlainText(),
             QStringLiteral("Neutronendetektor ist nicht im untersten Messbereich!"));
    const QTextBlock block = f().Control<QPlainTextEdit>("Memo1")->document()->firstBlock();
    const QRectF box = block.layout()->boundingRect().translated(block.layout()->position());
    QVERIFY(box.bottom() <= f().Control<QPlainTextEdit>("Memo1")->viewport()->height());
    const QImage shot = f().grab().toImage();
    shot.save(QStringLiteral(OSTREL_BINARY_DIR "/window-manager-check.png"));
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::WindowManagerCheck)
#include "window_manager_check.moc"
