// The trend window and time in the teacher's hand on the desktop: the buttons and keys of pause
// and single step, the rod by keyboard, the main window's menu of the commands and the keyboard's
// help, with nothing of the main window moved.

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "control/safety_circuit.h"
#include "lesson/operating_log.h"
#include "lesson/period.h"
#include "lesson/state_line.h"
#include "shell/commands.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/trend_window.h"
#include "shell/trend_picture.h"
#include "tests/support/windows.h"

namespace ostrel {

class TrendWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> p_;
  Form1& f() { return *p_->form1; }
  SharedState& s() { return *p_->state; }
  TrendWindow& trend() { return *p_->trend; }
  QPushButton* Button(const char* name) { return trend().findChild<QPushButton*>(name); }
  // The tests' programs start with Timer1 stopped; these run it.
  void StartTheTimer() {
    s().Form1.Timer1.Enabled = true;
    f().Mirror();
  }

 private slots:
  void init() { p_ = test_support::NewProgram(); }
  void cleanup() { p_.reset(); }

  // Pause stops the timer's ticks for as long as it lasts (2 s of the real timer here), the
  // button then reads Resume and Single step runs exactly one tick; Resume lets the timer on.
  void pauseStopsTheTimersTicksAndSingleStepRunsOne() {
    QVERIFY(test_support::ShowAndWait(&f()));
    StartTheTimer();
    QTRY_VERIFY(s().Form1.FramesShown >= 3);
    QCOMPARE(Button("Pause")->text(), QStringLiteral("Anhalten"));
    QVERIFY(!Button("SingleStep")->isEnabled());
    QTest::mouseClick(Button("Pause"), Qt::LeftButton);
    QVERIFY(f().Driver().Paused());
    QCOMPARE(Button("Pause")->text(), QStringLiteral("Weiter"));
    QVERIFY(Button("SingleStep")->isEnabled());
    const std::uint64_t frames = s().Form1.FramesShown;
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < 2000) {
      QTest::qWait(50);
      QCOMPARE(s().Form1.FramesShown, frames);
    }
    QTest::mouseClick(Button("SingleStep"), Qt::LeftButton);
    QCOMPARE(s().Form1.FramesShown, frames + 1);
    QTest::mouseClick(Button("Pause"), Qt::LeftButton);
    QVERIFY(!f().Driver().Paused());
    QTRY_VERIFY(s().Form1.FramesShown > frames + 3);
  }

  // The keys of the commands, in the main window: the pause, the step, the rod out and in
  // (with the spin button still out of the keyboard's round), the trend window.
  void theKeysRunTheCommandsAndTheRodStepsByKeyboard() {
    QVERIFY(test_support::ShowAndWait(&f()));
    QVERIFY(QTest::qWaitForWindowActive(&f()));
    QCOMPARE(QApplication::focusWidget(), f().Control<QPushButton>("Button3"));
    QTest::keyClick(&f(), Qt::Key_P);
    QVERIFY(f().Driver().Paused());
    const std::int64_t ticks = f().Driver().TicksRun();
    QTest::keyClick(&f(), Qt::Key_N);
    QCOMPARE(f().Driver().TicksRun(), ticks + 1);
    SCR_UPClick(s());
    const std::int32_t rod = s().RodPos;
    QTest::keyClick(&f(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(s().RodPos, rod - 5);
    QCOMPARE(s().Form1.CRPos.Caption, std::string("  2.9 %"));
    QTest::keyClick(&f(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(s().RodPos, rod);
    QCOMPARE(f().Driver().Observer().Events().Newest().kind, lesson::EventKind::RodStep);
    QCOMPARE(QApplication::focusWidget(), f().Control<QPushButton>("Button3"));
    QCOMPARE(f().Control("SpinButton1")->focusPolicy(), Qt::NoFocus);
    QVERIFY(!trend().isVisible());
    QTest::keyClick(&f(), Qt::Key_T);
    QVERIFY(trend().isVisible());
    QTest::keyClick(&f(), Qt::Key_P);
    QVERIFY(!f().Driver().Paused());
    // A letter typed into the memo is the memo's, not a command's.
    QTest::keyClicks(f().Control<QPlainTextEdit>("Memo1"), QStringLiteral("pnt"));
    QVERIFY(!f().Driver().Paused());
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->toPlainText().right(3), QStringLiteral("pnt"));
  }

  // Escape closes the trend window and each plot window, as the keyboard's help says, wherever
  // the window's focus is.
  void escapeClosesTheTrendAndThePlotWindows() {
    QVERIFY(test_support::ShowAndWait(&f()));
    QTest::keyClick(&f(), Qt::Key_T);
    f().Control<QPushButton>("Button1")->click();
    for (QWidget* w : std::initializer_list<QWidget*>{&trend(), p_->form2}) {
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w));
      QTest::keyClick(w, Qt::Key_Escape);
      QTRY_VERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
    QVERIFY(!s().Form2.Visible);
    QVERIFY(f().isVisible());
  }

  // The main window's menu lists every command with its key, in the current language, the
  // pause's as Resume while paused.
  void theMenuListsEveryCommandWithItsKey() {
    const std::vector<QAction*>& actions = f().CommandActions();
    QCOMPARE(actions.size(), std::size(kCommands));
    for (std::size_t i = 0; i < actions.size(); ++i) {
      QCOMPARE(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(kCommands[i].key)));
      QVERIFY2(!actions[i]->text().isEmpty(), kCommands[i].key);
    }
    const auto place = [](Command c) { return static_cast<std::size_t>(&RowOf(c) - kCommands); };
    const std::size_t pause = place(Command::PauseResume);
    QCOMPARE(actions[pause]->text(), QStringLiteral("Anhalten"));
    f().Run(Command::PauseResume);
    QCOMPARE(actions[pause]->text(), QStringLiteral("Weiter"));
    QTest::mouseClick(f().Control<QPushButton>("Language"), Qt::LeftButton);
    QCOMPARE(actions[pause]->text(), QStringLiteral("Resume"));
    QCOMPARE(actions[place(Command::TrendWindow)]->text(), QStringLiteral("Trend window"));
    QCOMPARE(trend().windowTitle(), QStringLiteral("Trend"));
  }

  // The keyboard's help lists every key of the program.
  void theKeyboardHelpListsEveryKey() {
    QVERIFY(test_support::ShowAndWait(&f()));
    QString shown;
    QTimer::singleShot(0, this, [&] {
      auto* help = f().findChild<QMessageBox*>(QStringLiteral("KeyboardHelp"));
      QVERIFY(help != nullptr);
      shown = help->text();
      help->accept();
    });
    f().Run(Command::KeyboardHelp);
    for (const CommandRow& row : kCommands)
      QVERIFY2(shown.contains(QString::fromLatin1(row.key) + ": "), row.key);
    QVERIFY(shown.contains(QStringLiteral("Tab")));
    QVERIFY(shown.contains(QStringLiteral("Escape")));
  }

  // The sound's switch is one state wherever it is worked (its key, the menu's checked item,
  // the trend window's button), off at start, told to assistive tools as it changes; the sound
  // is heard only while the main window is shown.
  void theSoundsSwitchIsOneStateWhereverItIsWorked() {
    auto* told = f().findChild<QWidget*>(QStringLiteral("SoundAnnouncement"));
    QVERIFY(told != nullptr);
    QAction* item = nullptr;
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
      if (kCommands[i].command == Command::Sound)
        item = f().CommandActions()[i];
    }
    QVERIFY(item != nullptr && item->isCheckable());
    QCOMPARE(Button("Sound")->text(), QStringLiteral("Ton"));
    const auto on_everywhere = [&](bool on) {
      return f().Driver().Sound().On() == on && item->isChecked() == on &&
             Button("Sound")->isChecked() == on;
    };
    QVERIFY(on_everywhere(false));
    QVERIFY(test_support::ShowAndWait(&f()));
    QTest::keyClick(&f(), Qt::Key_S);
    QVERIFY(on_everywhere(true));
    QCOMPARE(told->accessibleName(), QStringLiteral("Ton an"));
    QVERIFY(f().Driver().Sound().Playing());
    f().hide();
    QVERIFY(!f().Driver().Sound().Playing());
    QVERIFY(test_support::ShowAndWait(&f()));
    QVERIFY(f().Driver().Sound().Playing());
    QTest::mouseClick(Button("Sound"), Qt::LeftButton);
    QVERIFY(on_everywhere(false));
    QCOMPARE(told->accessibleName(), QStringLiteral("Ton aus"));
    item->trigger();
    QVERIFY(on_everywhere(true));
    QTest::mouseClick(f().Control<QPushButton>("Language"), Qt::LeftButton);
    QCOMPARE(Button("Sound")->text(), QStringLiteral("Sound"));
  }

  // Pause, resume and a step are told to assistive tools at once; the reactor's state when it
  // changes, with its period.
  void pauseStepAndTheStateAreTold() {
    auto* time = f().findChild<QWidget*>(QStringLiteral("TimeAnnouncement"));
    auto* told = f().findChild<QWidget*>(QStringLiteral("StateAnnouncement"));
    QVERIFY(time != nullptr && told != nullptr);
    f().Run(Command::PauseResume);
    QCOMPARE(time->accessibleName(), QStringLiteral("angehalten"));
    f().Run(Command::SingleStep);
    QCOMPARE(time->accessibleName(), QStringLiteral("Einzelschritt"));
    f().Run(Command::PauseResume);
    QCOMPARE(time->accessibleName(), QStringLiteral("läuft"));
    // The trend in words on demand, the trend window closed.
    f().Run(Command::TrendInWords);
    QCOMPARE(time->accessibleName().toStdString(),
             TrendWordsOf(s(), f().Driver().Observer(), lesson::PeriodOf(f().Driver().Observer()))
                 .summary);
    QVERIFY(time->accessibleName().contains(QStringLiteral("Neutronen: ")));
    // The source in with the rod in: after a minute, subcritical and multiplying its source.
    f().Tick();
    QTest::mouseClick(f().Control<QPushButton>("Sin"), Qt::LeftButton);
    const auto* announcement = static_cast<Announcement*>(told);
    const std::uint64_t before = announcement->Announced();
    for (int tick = 0; tick < 3500; ++tick)
      f().Tick();
    QCOMPARE(lesson::PeriodOf(f().Driver().Observer()).state,
             lesson::ReactorState::SubcriticalWithSource);
    QVERIFY(announcement->Announced() > before);
    QTRY_VERIFY(told->accessibleName().startsWith(
        QStringLiteral("unterkritisch, vervielfacht die Quelle. Periode: ")));
  }

  // The window shows the picture drawn for both shells, and says it in words for assistive tools.
  void theWindowShowsTheTrendAndItsWords() {
    QVERIFY(test_support::ShowAndWait(&trend()));
    StartTheTimer();
    QTRY_VERIFY(f().Driver().TicksRun() >= 20);
    f().Run(Command::PauseResume);
    QWidget* picture = trend().findChild<QWidget*>(QStringLiteral("TrendPicture"));
    QCOMPARE(picture->size(), QSize(kTrendWidth, kTrendHeight));
    Raster expected(kTrendWidth, kTrendHeight);
    DrawTrend(expected, f().Driver().Observer());
    LabelTrend(expected, s());
    QVERIFY(trend().Picture() == expected);
    const QImage shown = picture->grab().toImage();
    QCOMPARE(shown.pixelColor(kTrendWidth - 1, 0).rgb() & 0xFFFFFFu,
             QColor(RedOf(expected.Pixel(kTrendWidth - 1, 0)),
                    GreenOf(expected.Pixel(kTrendWidth - 1, 0)),
                    BlueOf(expected.Pixel(kTrendWidth - 1, 0)))
                     .rgb() &
                 0xFFFFFFu);
    QCOMPARE(trend().windowTitle(), QStringLiteral("Verlauf"));
    const QString summary = picture->accessibleDescription();
    QVERIFY2(summary.startsWith(QStringLiteral("noch nicht erkennbar.")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Neutronen: ")), qPrintable(summary));
  }

  // The operating log as a table: a row for each event and each reading noted by the button or
  // its key, the copy by its button or its key on the clipboard as the log's text, the rows and
  // the headings in the other language after the toggle; the state line beside it, told to
  // assistive tools when it changes.
  void theLogNotesCopiesAndFollowsTheToggleAndTheStateLineIsTold() {
    QVERIFY(test_support::ShowAndWait(&trend()));
    QVERIFY(test_support::ShowAndWait(&f()));
    auto* table = trend().findChild<QTableWidget*>(QStringLiteral("OperatingLog"));
    auto* line = trend().findChild<QLabel*>(QStringLiteral("StateLine"));
    auto* told = f().findChild<Announcement*>(QStringLiteral("StateLineAnnouncement"));
    QVERIFY(table != nullptr && line != nullptr && told != nullptr);
    auto shown_line = [&] {
      return QString::fromStdString(
          lesson::StateLineText(s(), lesson::StateLineOf(s(), f().Driver().Observer())));
    };
    f().Tick();
    QCOMPARE(line->text(), shown_line());
    QVERIFY(
        line->text().startsWith(QStringLiteral("Sicherheitskreis ausgelöst (beim Programmstart)")));
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    QVERIFY(line->text().startsWith(QStringLiteral("Sicherheitskreis scharf")));
    QTRY_COMPARE_WITH_TIMEOUT(told->accessibleName(), line->text(), 10000);
    for (int tick = 0; tick < 30; ++tick)
      f().Tick();
    QTest::keyClick(&f(), Qt::Key_M);
    QTest::mouseClick(Button("NoteReading"), Qt::LeftButton);
    struct Row {
      const char* german;
      const char* english;
    };
    const Row rows[] = {{"Scharf geschaltet", "Armed"},
                        {"Messwert notiert", "Reading noted"},
                        {"Messwert notiert", "Reading noted"}};
    auto expect_rows = [&](bool english) {
      QCOMPARE(table->rowCount(), static_cast<int>(std::size(rows)));
      QCOMPARE(table->horizontalHeaderItem(0)->text(),
               english ? QStringLiteral("Time (s)") : QStringLiteral("Zeit (s)"));
      for (int i = 0; i < table->rowCount(); ++i) {
        QCOMPARE(table->item(i, 1)->text(),
                 QString::fromUtf8(english ? rows[i].english : rows[i].german));
        const lesson::LogCells cells = lesson::LogCellsOf(s(), f().Driver().Log().Rows().At(i));
        for (int column = 0; column < lesson::kLogColumns; ++column)
          QCOMPARE(table->item(i, column)->text(), QString::fromStdString(cells[column]));
      }
    };
    expect_rows(false);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("0,62"));  // 31 ticks
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&f(), Qt::Key_L);
    const QString copied =
        QString::fromStdString(lesson::LogAsTabSeparated(s(), f().Driver().Log()));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    QVERIFY(copied.startsWith(QStringLiteral("Zeit (s)\tEreignis\t")));
    QTest::mouseClick(f().Control<QPushButton>("Language"), Qt::LeftButton);
    expect_rows(true);
    QCOMPARE(line->text(), shown_line());
    // The toggle alone is no change of the state to tell.
    const std::uint64_t told_before = told->Announced();
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Button("CopyLog"), Qt::LeftButton);
    QTRY_VERIFY(
        QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Time (s)\tEvent\t")));
    QCOMPARE(Button("NoteReading")->text(), QStringLiteral("Note reading"));
    QCOMPARE(Button("CopyLog")->text(), QStringLiteral("Copy"));
    QCOMPARE(told->Announced(), told_before);
    // A scram: the line names it at once, and assistive tools hear it.
    QTest::mouseClick(f().Control<QPushButton>("Scram"), Qt::LeftButton);
    QVERIFY(line->text().startsWith(
        QStringLiteral("Safety circuit tripped (Manually Triggered Scram)")));
    QTRY_COMPARE_WITH_TIMEOUT(told->accessibleName(), line->text(), 10000);
    QCOMPARE(table->rowCount(), static_cast<int>(std::size(rows)) + 1);
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::TrendWindowTest)
#include "trend_window_test.moc"
