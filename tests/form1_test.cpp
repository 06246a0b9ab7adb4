// The main window on the offscreen platform: layout, start-up, focus, the gauge widget, the spin
// button, the language and what the buttons do to the view.

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "control/safety_circuit.h"
#include "shell/control_table.h"
#include "shell/pictures.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/gauge_widget.h"
#include "shell/qt/spin_button.h"
#include "shell/version.h"
#include "tests/support/neutrons.h"
#include "tests/support/windows.h"

namespace ostrel {

class Form1Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> p_;
  Form1& f() { return *p_->form1; }
  SharedState& s() { return *p_->state; }
  QImage ViewImage() {
    return f().Control<FrameView>("Image1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QRgb Rgb(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

 private slots:
  void init() { p_ = test_support::NewProgram(); }
  void cleanup() { p_.reset(); }

  // Every control of the table stands at its row's box: labels and pictures that size
  // themselves to their content at its left and top.
  void everyControlStandsAtItsRowsBox() {
    for (const controls::Row<MainWindowModel>& row : controls::kForm1) {
      if (row.kind() == controls::Kind::Timer)
        continue;
      QWidget* w = f().Control(row.name);
      QVERIFY2(w != nullptr, row.name);
      const QRect box(row.box.left, row.box.top, row.box.width, row.box.height);
      if (row.kind() == controls::Kind::Label || row.auto_size)
        QCOMPARE(w->pos(), box.topLeft());
      else
        QCOMPARE(w->geometry(), box);
    }
    QCOMPARE(f().Control<FrameView>("Image1")->geometry().bottom(),
             531);  // touching the legend at 532
    QCOMPARE(f().Control<QLabel>("Label10")->width(), 50);
    QVERIFY(f().Control<QLabel>("Label10")->height() >=
            2 * QFontMetrics(f().Control<QLabel>("Label10")->font()).height());
  }

  // The table holds the window's published places, written here on their own.
  void theTableHoldsThePublishedPlaces() {
    struct Place {
      const char* name;
      QRect rect;
    };
    const Place fixed[] = {
        {"Gauge1", {568, 56, 25, 185}},   {"Power", {680, 88, 25, 153}},
        {"Power1", {680, 56, 25, 33}},    {"Gauge2", {856, 392, 25, 153}},
        {"Image2", {16, 532, 524, 49}},   {"Button3", {600, 144, 41, 25}},
        {"Button4", {600, 216, 41, 25}},  {"Burnout", {728, 552, 65, 17}},
        {"Sin", {744, 312, 97, 25}},      {"Sout", {744, 344, 97, 25}},
        {"Scram", {576, 456, 137, 49}},   {"SCR_UP", {576, 416, 137, 33}},
        {"Slowmo", {648, 552, 81, 17}},   {"SpinButton1", {576, 312, 97, 57}},
        {"Language", {576, 552, 57, 17}}, {"Button1", {744, 56, 97, 25}},
        {"Button2", {744, 88, 97, 25}},   {"Memo1", {728, 456, 121, 49}},
    };
    const auto box_of = [](const char* name) {
      const auto* row = controls::RowNamed(controls::kForm1, name);
      return row == nullptr ? QRect()
                            : QRect(row->box.left, row->box.top, row->box.width, row->box.height);
    };
    for (const Place& place : fixed)
      QCOMPARE(box_of(place.name), place.rect);
    // Labels size themselves to their text and the core view to its picture: their left and top.
    const std::pair<const char*, QPoint> labels[] = {
        {"Image1", {16, 8}},     {"Label1", {576, 280}}, {"Label2", {560, 0}},
        {"Label3", {576, 520}},  {"Label4", {664, 24}},  {"Label5", {624, 48}},
        {"Label6", {600, 56}},   {"Label7", {728, 280}}, {"Label8", {576, 384}},
        {"Label9", {232, 584}},  {"Label10", {600, 96}}, {"Label11", {560, 24}},
        {"Label12", {744, 0}},   {"Label13", {744, 24}}, {"Label14", {688, 248}},
        {"Label15", {560, 248}}, {"CRPos", {674, 328}},  {"Label16", {632, 600}}};
    for (auto [name, pos] : labels)
      QCOMPARE(box_of(name).topLeft(), pos);
  }

  void fontsColoursAndSpecialProperties() {
    const std::pair<QWidget*, int> sizes[] = {
        {f().Control<QLabel>("Label1"), 19},       {f().Control<QLabel>("Label4"), 19},
        {f().Control<QLabel>("Label5"), 16},       {f().Control<QLabel>("Label9"), 24},
        {f().Control<QLabel>("Label14"), 13},      {f().Control<QLabel>("Label15"), 13},
        {f().Control<QLabel>("CRPos"), 16},        {f().Control<QPushButton>("Scram"), 19},
        {f().Control<QPushButton>("Button3"), 11}, {f().Control<QPlainTextEdit>("Memo1"), 11}};
    for (auto [w, pixels] : sizes) {
      QCOMPARE(w->font().pixelSize(), pixels);
      QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
    }
    QCOMPARE(ButtonTextColor(f().Control<QPushButton>("Scram")), QColor(Qt::black));
    QVERIFY(!f().Control<GaugeWidget>("Gauge2")->isVisibleTo(&f()));
    QVERIFY(!f().Control<QCheckBox>("Burnout")->isVisibleTo(&f()));
    QVERIFY(!f().Control<QCheckBox>("Burnout")->isEnabled());
    QCOMPARE(f().Control<SpinButton>("SpinButton1")->focusPolicy(), Qt::NoFocus);
    // The name, then the project's web address as the build set it, in parentheses.
    QCOMPARE(f().windowTitle(),
             QStringLiteral("Tavorin Ostrel (%1)").arg(QString::fromUtf8(kHomepage)));
    QCOMPARE(f().size(), QSize(897, 643));
    QVERIFY(!p_->form2->isVisible());
    QVERIFY(!p_->form3->isVisible());
    // The frames as designed, drawn into the windows' pictures: grey top left, white bottom right.
    const QImage form2 = p_->form2->grab().toImage();
    QCOMPARE(form2.pixel(8, 8), qRgb(160, 160, 160));
    QCOMPARE(form2.pixel(8 + 336, 8 + 64), qRgb(255, 255, 255));
    QCOMPARE(p_->form2->Control<QLabel>("Label1")->text(), QStringLiteral("red - Fast Neutrons"));
    QCOMPARE(p_->form2->Control<QLabel>("Label1")->palette().color(QPalette::WindowText),
             QColor(Qt::red));
    const QImage form3 = p_->form3->grab().toImage();
    QCOMPARE(form3.pixel(56, 16), qRgb(160, 160, 160));
    QCOMPARE(form3.pixel(56 + 72, 16 + 40), qRgb(255, 255, 255));
  }

  void startUpIsGermanTrippedAndWhite() {
    QCOMPARE(f().Control<QPushButton>("Language")->text(), QStringLiteral("English"));
    QCOMPARE(f().Control<QLabel>("Label1")->text(), QStringLiteral("Steuerstäbe"));
    QCOMPARE(f().Control<QPushButton>("Button3")->text(), QStringLiteral("höher"));
    QCOMPARE(f().Control<QPushButton>("Scram")->text(), QStringLiteral("RESA"));
    QCOMPARE(f().Control<QCheckBox>("Slowmo")->text(), QStringLiteral("Zeitlupe"));
    QCOMPARE(f().Control<QLabel>("Label5")->text(), QStringLiteral("2"));
    QCOMPARE(f().Control<QLabel>("Label14")->text(), QStringLiteral("Label14"));
    QCOMPARE(f().Control<QLabel>("CRPos")->text(), QStringLiteral("  0.0 %"));
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->palette().color(QPalette::Base),
             QColor(Qt::white));
    QVERIFY(s().Tripped);
    QCOMPARE(s().Form1.Gauge1.MaxValue(), 100);
    QCOMPARE(p_->form2->windowTitle(), QStringLiteral("Neutronendichteverteilung horizontal"));
    QCOMPARE(p_->form3->windowTitle(), QStringLiteral("NDV vertikal"));
  }

  void theViewIsWhiteOnTheFirstTickAndShowsTheCoreFromTheSecond() {
    QVERIFY(test_support::ShowAndWait(&f()));
    f().Tick();
    QImage view = ViewImage();
    QCOMPARE(view.size(), QSize(524, 524));
    for (int y = 0; y < 524; y += 7) {
      for (int x = 0; x < 524; x += 7)
        QCOMPARE(view.pixel(x, y), qRgb(255, 255, 255));
    }
    f().Tick();
    view = ViewImage();
    int same = 0;
    for (int y = 0; y < 524; ++y) {
      for (int x = 0; x < 524; ++x)
        same += view.pixel(x, y) == Rgb(s().MapBitmap.Pixel(x, y));
    }
    QVERIFY(same >= 524 * 524 - 9 * (s().NextFree - 1));
    // The view paints our frame's memory as it is.
    QCOMPARE(ImageOf(s().Form1.Image1).constBits(),
             reinterpret_cast<const uchar*>(s().Form1.Image1.Bits()));
  }

  // Tab visits the table's Tab places in order, passing over the controls that cannot take the
  // focus (hidden or disabled), and starts again; the order is the one the window publishes.
  void tabbingVisitsTheControlsInOrder() {
    QVERIFY(test_support::ShowAndWait(&f()));
    QVERIFY(QTest::qWaitForWindowActive(&f()));
    std::vector<const controls::Row<MainWindowModel>*> rows;
    for (const auto& row : controls::kForm1) {
      if (row.tab > 0 && f().Control(row.name)->isVisible() && f().Control(row.name)->isEnabled())
        rows.push_back(&row);
    }
    std::ranges::sort(rows, {}, [](const auto* row) { return row->tab; });
    QStringList order;
    for (const auto* row : rows)
      order << QString::fromLatin1(row->name);
    QCOMPARE(order, (QStringList{"Button3", "Button4", "Sin", "Sout", "Scram", "SCR_UP", "Slowmo",
                                 "Language", "Button1", "Button2", "Memo1"}));
    QCOMPARE(QApplication::focusWidget(), f().Control(order.front().toStdString()));
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    order.append(order.takeFirst());  // round to the start again
    QCOMPARE(visited, order);
    // A click on the spin button leaves the focus where it was.
    QTest::mouseClick(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(QApplication::focusWidget(), f().Control<QPushButton>("Button3"));
  }

  void gaugeDrawsByTheRulesWithInvertedText() {
    QVERIFY(test_support::ShowAndWait(&f()));
    Gauge& g = s().Form1.Gauge1;
    g.SetProgress(57);
    f().Mirror();
    const QImage drawn =
        f().Control<GaugeWidget>("Gauge1")->Rendered().convertToFormat(QImage::Format_RGB32);
    Raster plain(25, 185);
    DrawVerticalGauge(g, plain);
    int inverted = 0;
    for (int y = 0; y < 185; ++y) {
      for (int x = 0; x < 25; ++x) {
        const QRgb want = Rgb(plain.Pixel(x, y));
        const QRgb got = drawn.pixel(x, y);
        if (got == want)
          continue;
        QCOMPARE(got, Rgb(~plain.Pixel(x, y) & 0xFFFFFF));
        QVERIFY(x >= 1 && x < 24 && y >= 1 && y < 184);  // the text stays inside the frame
        ++inverted;
      }
    }
    QVERIFY(inverted > 20);  // "57%" is there
    // The bar: 57 % of 184 rows is 104 rows standing on row 183.
    QCOMPARE(drawn.pixel(12, 183), qRgb(0, 0, 0));
    QCOMPARE(drawn.pixel(2, 184 - 104), qRgb(0, 0, 0));
    QCOMPARE(drawn.pixel(2, 184 - 105), qRgb(255, 255, 255));
  }

  void gaugeRepaintsOnlyWhenItsPercentOrAColourChanges() {
    QVERIFY(test_support::ShowAndWait(&f()));
    QApplication::processEvents();
    Gauge& g = s().Form1.Gauge1;
    g.SetMaxValue(1000);
    f().Mirror();
    QTest::qWait(20);
    const auto before = f().Control<GaugeWidget>("Gauge1")->Paints();
    const auto renders = f().Control<GaugeWidget>("Gauge1")->Renders();
    for (int count = 1; count <= 9; ++count) {  // all 0 %
      g.SetProgress(count);
      f().Mirror();
      QApplication::processEvents();
    }
    QCOMPARE(f().Control<GaugeWidget>("Gauge1")->Paints(), before);
    g.SetProgress(20);
    f().Mirror();
    QTRY_COMPARE(f().Control<GaugeWidget>("Gauge1")->Paints(), before + 1);
    QCOMPARE(f().Control<GaugeWidget>("Gauge1")->Renders(), renders + 1);
    // A paint the window system asks for only copies the image.
    f().Control<GaugeWidget>("Gauge1")->repaint();
    QCOMPARE(f().Control<GaugeWidget>("Gauge1")->Paints(), before + 2);
    QCOMPARE(f().Control<GaugeWidget>("Gauge1")->Renders(), renders + 1);
    g.SetForeColor(kRed);
    f().Mirror();
    QTRY_COMPARE(f().Control<GaugeWidget>("Gauge1")->Paints(), before + 3);
  }

  void spinButtonRepeatsAfter400ThenEvery100Milliseconds() {
    std::vector<int> waits;  // the waits begun, in ms; -1 for a stop
    QWidget parent;
    SpinButton spin(&parent, {[&](int ms) { waits.push_back(ms); }, [&] { waits.push_back(-1); }});
    spin.setGeometry(0, 0, 97, 57);
    QSignalSpy up(&spin, &SpinButton::UpClick);
    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(48, 10));
    QCOMPARE(up.count(), 1);
    QCOMPARE(waits, (std::vector<int>{400}));
    spin.RepeatWaitOver();
    spin.RepeatWaitOver();
    QCOMPARE(up.count(), 3);
    QCOMPARE(waits, (std::vector<int>{400, 100, 100}));
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(48, 10));
    QCOMPARE(waits.back(), -1);
    spin.RepeatWaitOver();  // a wait that ends after the release clicks no more
    QCOMPARE(up.count(), 3);
  }

  // A repeat step first asks whether the button is still down and where the pointer is: a button
  // that is up ends the press, though no event has said so, and a pointer that is off the pressed
  // half now (the button moved away under it, with no move event) pauses it until it is back;
  // where the platform cannot tell, the press's events decide.
  void spinButtonRepeatStepsOnlyWhileHeldOnThePressedHalfNow() {
    std::optional<PointerNow> now = PointerNow{true, QPointF(48, 10)};
    int stops = 0;
    QWidget parent;
    SpinButton spin(&parent, {[](int) {}, [&] { ++stops; }}, [&](const QWidget&) { return now; });
    spin.setGeometry(0, 0, 97, 57);
    QSignalSpy up(&spin, &SpinButton::UpClick);
    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(48, 10));
    spin.RepeatWaitOver();
    QCOMPARE(up.count(), 2);
    for (const QPointF off :
         {QPointF(48, 45), QPointF(48, -1), QPointF(97, 10), QPointF(300, 10)}) {
      now = PointerNow{true, off};
      spin.RepeatWaitOver();
      QCOMPARE(up.count(), 2);
      QCOMPARE(spin.Pressed(), SpinButton::Half::Up);  // held still: paused, not ended
    }
    now = PointerNow{true, QPointF(96.5, 27.5)};  // back, at the half's last pixel
    spin.RepeatWaitOver();
    QCOMPARE(up.count(), 3);
    now = std::nullopt;
    spin.RepeatWaitOver();
    QCOMPARE(up.count(), 4);
    now = PointerNow{false, QPointF(48, 10)};
    spin.RepeatWaitOver();
    QCOMPARE(up.count(), 4);
    QCOMPARE(spin.Pressed(), SpinButton::Half::None);
    QVERIFY(stops >= 1);
  }

  // Every way a press can end stops the repeat; none leaves the button clicking on its own.
  void spinButtonRepeatEndsHoweverThePressEnds_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("released outside") << 0;
    QTest::newRow("window deactivated") << 1;
    QTest::newRow("window hidden") << 2;
    QTest::newRow("mouse grab lost") << 3;
  }
  void spinButtonRepeatEndsHoweverThePressEnds() {
    QFETCH(int, way);
    int waits_begun = 0, stops = 0;  // outlive the window, whose end ends the press too
    QWidget window;
    auto* spin = new SpinButton(&window, {[&](int) { ++waits_begun; }, [&] { ++stops; }});
    spin->setGeometry(10, 10, 97, 57);
    QVERIFY(test_support::ShowAndWait(&window));
    QSignalSpy down(spin, &SpinButton::DownClick);
    QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(48, 45));
    spin->RepeatWaitOver();
    QCOMPARE(down.count(), 2);
    switch (way) {
      case 0:
        QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(300, 300));
        break;
      case 1: {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(spin, &deactivate);
        break;
      }
      case 2:
        window.hide();
        break;
      default: {
        QEvent ungrab(QEvent::UngrabMouse);
        QApplication::sendEvent(spin, &ungrab);
        break;
      }
    }
    QCOMPARE(spin->Pressed(), SpinButton::Half::None);
    QVERIFY(stops >= 1);
    spin->RepeatWaitOver();  // a wait already under way when the press ended
    QCOMPARE(down.count(), 2);
  }

  void spinButtonPausesWhileThePointerIsOffThePressedHalf() {
    QWidget window;
    auto* spin = new SpinButton(&window, {[](int) {}, [] {}});
    spin->setGeometry(0, 0, 97, 57);
    QSignalSpy up(spin, &SpinButton::UpClick);
    QSignalSpy down(spin, &SpinButton::DownClick);
    QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(48, 10));
    QTest::mouseMove(spin, QPoint(48, 45));  // onto the other half, still held
    spin->RepeatWaitOver();
    spin->RepeatWaitOver();
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 0);
    QTest::mouseMove(spin, QPoint(48, 12));  // back
    spin->RepeatWaitOver();
    QCOMPARE(up.count(), 2);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(48, 12));
  }

  void spinButtonFacesFillBothHalvesToTheLastPixel() {
    const QImage face = f().Control<SpinButton>("SpinButton1")
                            ->grab()
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(face.size(), QSize(97, 57));
    const QRgb dark = qRgb(105, 105, 105);
    QCOMPARE(face.pixel(96, 10), dark);  // the right edge of the upper face
    QCOMPARE(face.pixel(96, 40), dark);  // and of the lower face
    QCOMPARE(face.pixel(40, 56), dark);  // the bottom edge of the lower face
    QCOMPARE(face.pixel(40, 27), dark);  // the bottom edge of the upper face (28 rows)
  }

  void aTripLeavesTheKeyboardFocusOnScram() {
    QVERIFY(test_support::ShowAndWait(&f()));
    f().Tick();
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    f().Control<QPushButton>("Scram")->setFocus();
    QVERIFY(f().Control<QPushButton>("Scram")->hasFocus());
    test_support::AddStandingNeutrons(s(), 95);  // past 90 % of the lowest range
    f().Tick();
    QVERIFY(s().Tripped);
    QCOMPARE(s().Form1.Scram.HiddenAndShown, 1);
    QVERIFY(f().Control<QPushButton>("Scram")->hasFocus());
    // The operator's next Space presses Scram (ignored while tripped), not SCR_UP.
    QTest::keyClick(f().Control<QPushButton>("Scram"), Qt::Key_Space);
    QVERIFY(s().Tripped);
  }

  void enterPressesTheFocusedButtonAsSpaceDoes() {
    QVERIFY(test_support::ShowAndWait(&f()));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      const QString before = f().Control<QLabel>("Label5")->text();
      f().Control<QPushButton>("Button3")->setFocus();
      QTest::keyClick(f().Control<QPushButton>("Button3"), key,
                      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      QTRY_VERIFY(f().Control<QLabel>("Label5")->text() != before);  // the range went up by one
    }
    QCOMPARE(f().Control<QLabel>("Label5")->text(), QStringLiteral("4"));
  }

  // The alarm box shows every message of both languages whole: no scroll bar, nothing cut off.
  void everyAlarmTextStandsWholeInTheMemo() {
    QVERIFY(test_support::ShowAndWait(&f()));
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->verticalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOff);
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->size(), QSize(121, 49));
    for (int language = 0; language < 2; ++language) {
      for (const std::string* text : {&s().MsgHighDensity, &s().MsgLowDensity, &s().MsgPowerHigh,
                                      &s().MsgManualScram, &s().MsgNotLowestRange}) {
        f().Control<QPlainTextEdit>("Memo1")->setPlainText(QString::fromStdString(*text));
        QApplication::processEvents();
        const QTextBlock block = f().Control<QPlainTextEdit>("Memo1")->document()->firstBlock();
        const QRectF box = block.layout()->boundingRect().translated(block.layout()->position());
        const int lines = block.layout()->lineCount();
        QVERIFY2(box.bottom() <= f().Control<QPlainTextEdit>("Memo1")->viewport()->height(),
                 qPrintable(QStringLiteral("%1: %2 lines, %3 of %4 pixels")
                                .arg(QString::fromStdString(*text))
                                .arg(lines)
                                .arg(box.bottom())
                                .arg(f().Control<QPlainTextEdit>("Memo1")->viewport()->height())));
        // Wrapped at the box's width, never wider.
        QVERIFY(block.layout()->boundingRect().width() <=
                f().Control<QPlainTextEdit>("Memo1")->viewport()->width());
      }
      f().Control<QPushButton>("Language")->click();
    }
  }

  void spinButtonHalvesClickAndRepeatWhileHeld() {
    QVERIFY(test_support::ShowAndWait(&f()));
    QSignalSpy up(f().Control<SpinButton>("SpinButton1"), &SpinButton::UpClick);
    QSignalSpy down(f().Control<SpinButton>("SpinButton1"), &SpinButton::DownClick);
    QTest::mouseClick(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(48, 10));
    QTest::mouseClick(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(48, 45));
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 1);
    // The repeat with the button's own timer: held past 400 ms, it has clicked again.
    QTest::mousePress(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(48, 45));
    QTRY_VERIFY_WITH_TIMEOUT(down.count() >= 3, 2000);
    QTest::mouseRelease(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(48, 45));
    const int held = down.count();
    QTest::qWait(150);
    QCOMPARE(down.count(), held);
  }

  // On screen, pixel for pixel, the faces the shared rule draws: both halves raised, then the
  // lower one held down.
  void spinButtonShowsTheSharedFaces() {
    auto shown_equals_drawn = [&](bool lower_sunken) {
      const QImage shown = f().Control<SpinButton>("SpinButton1")
                               ->grab()
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
      for (SpinHalf half : {SpinHalf::Up, SpinHalf::Down}) {
        const SpinHalfArea area = SpinHalfAreaOf(half, 57);
        Raster face(97, area.height);
        DrawSpinHalf(face, half, lower_sunken && half == SpinHalf::Down);
        for (int y = 0; y < area.height; ++y) {
          for (int x = 0; x < 97; ++x) {
            const TColor c = face.Pixel(x, y);
            if (shown.pixel(x, area.top + y) != qRgb(RedOf(c), GreenOf(c), BlueOf(c)))
              return false;
          }
        }
      }
      return true;
    };
    QVERIFY(shown_equals_drawn(false));
    QTest::mousePress(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(48, 45));
    QVERIFY(shown_equals_drawn(true));
    QTest::mouseRelease(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(48, 45));
    QVERIFY(shown_equals_drawn(false));
  }

  void languageButtonSwitchesEveryCaptionAndTheWindowsTitles() {
    QVERIFY(test_support::ShowAndWait(&f()));
    const QString german = f().Control<QLabel>("Label8")->text();
    f().Control<QPushButton>("Language")->click();
    QCOMPARE(f().Control<QPushButton>("Language")->text(), QStringLiteral("Deutsch"));
    QCOMPARE(f().Control<QLabel>("Label8")->text(), QStringLiteral("Safety Circuit"));
    QCOMPARE(f().Control<QPushButton>("SCR_UP")->text(), QStringLiteral("Safety rod up"));
    QCOMPARE(p_->form2->windowTitle(), QStringLiteral("Neutron Density Distribution, horizontal"));
    QCOMPARE(p_->form3->windowTitle(), QStringLiteral("NDD, vertical"));
    f().Control<QPushButton>("Language")->click();
    QCOMPARE(f().Control<QLabel>("Label8")->text(), german);
  }

  void everyControlHasAnAccessibleName() {
    for (QWidget* w : f().findChildren<QWidget*>()) {
      if (w->parentWidget() != &f() || w->objectName().isEmpty())
        continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY2(a != nullptr, qPrintable(w->objectName()));
      // Parts of a text another label reads whole, and the announcer before any alarm.
      if (a->state().invisible || w == f().findChild<QWidget*>("AlarmAnnouncement"))
        continue;
      const QString name = a->text(QAccessible::Name);
      QVERIFY2(!name.isEmpty() || w->objectName() == QStringLiteral("Memo1") ||
                   !w->accessibleName().isEmpty(),
               qPrintable(w->objectName()));
    }
  }

  void buttonsDriveTheRulesAndTheView() {
    QVERIFY(test_support::ShowAndWait(&f()));
    f().Tick();
    f().Tick();
    // Safety rod up: the channel empties in the next frame.
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    QVERIFY(!s().Tripped);
    f().Tick();
    QCOMPARE(ViewImage().pixel(340, 0), qRgb(255, 255, 255));
    // Control rod out by one step: rows 336..341 of the rod's columns turn to air.
    QTest::mouseClick(f().Control<SpinButton>("SpinButton1"), Qt::LeftButton, {}, QPoint(48, 10));
    QCOMPARE(f().Control<QLabel>("CRPos")->text(), QStringLiteral("  2.9 %"));
    // Source in: the magenta square.
    QTest::mouseClick(f().Control<QPushButton>("Sin"), Qt::LeftButton);
    f().Tick();
    const QImage view = ViewImage();
    QCOMPARE(view.pixel(254, 340), qRgb(255, 255, 255));
    QCOMPARE(view.pixel(226, 248), qRgb(255, 0, 255));
    // The scram: the red memo and the red caption, and the rod down again.
    QTest::mouseClick(f().Control<QPushButton>("Scram"), Qt::LeftButton);
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Handauslösung"));
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->palette().color(QPalette::Base),
             QColor(255, 128, 128));
    QCOMPARE(ButtonTextColor(f().Control<QPushButton>("Scram")), QColor(Qt::red));
    const QImage scram = f().Control<QPushButton>("Scram")->grab().toImage();
    int red = 0;
    for (int y = 0; y < scram.height(); ++y) {
      for (int x = 0; x < scram.width(); ++x)
        red += scram.pixel(x, y) == qRgb(255, 0, 0);
    }
    QVERIFY2(red > 20, "the caption is painted red");
    QCOMPARE(f().Control<QLabel>("CRPos")->text(), QStringLiteral("  0.0 %"));
    f().Tick();
    QCOMPARE(ViewImage().pixel(340, 0), Rgb(s().LegendColors[SafetyRod + 1]));
    // Source out and the range buttons.
    QTest::mouseClick(f().Control<QPushButton>("Sout"), Qt::LeftButton);
    QVERIFY(!s().SourceIn);
    QTest::mouseClick(f().Control<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(f().Control<QLabel>("Label5")->text(), QStringLiteral("3"));
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->toPlainText(),
             QStringLiteral("Neutronendetektor ist nicht im untersten Messbereich!"));
  }

  void slowMotionBoxSetsTheTimerAtTheNextTick() {
    QTest::mouseClick(f().Control<QCheckBox>("Slowmo"), Qt::LeftButton);
    QVERIFY(s().Form1.Slowmo.Checked);
    f().Tick();
    QCOMPARE(f().Control<QTimer>("Timer1")->interval(), 100);
    f().Control<QCheckBox>("Slowmo")->click();
    f().Tick();
    QCOMPARE(f().Control<QTimer>("Timer1")->interval(), 20);
  }

  void theMemoKeepsWhatTheUserTypesUntilARuleWritesIt() {
    QVERIFY(test_support::ShowAndWait(&f()));
    f().Control<QPlainTextEdit>("Memo1")->setFocus();
    QTest::keyClicks(f().Control<QPlainTextEdit>("Memo1"), QStringLiteral("note"));
    f().Tick();
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("note"));
    f().Control<QPushButton>("Language")->click();  // the toggle empties the memo, typing included
    QCOMPARE(f().Control<QPlainTextEdit>("Memo1")->toPlainText(), QString());
  }

  // Dropped onto the memo, data of no format is refused and text goes in as typing does.
  void theMemoRefusesADropOfNothingAndTakesDroppedText() {
    QVERIFY(test_support::ShowAndWait(&f()));
    auto* memo = f().Control<QPlainTextEdit>("Memo1");
    const QPointF at = memo->viewport()->rect().center();
    for (const bool with_text : {false, true}) {
      QMimeData data;
      if (with_text)
        data.setText(QStringLiteral("dropped"));
      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(memo->viewport(), &enter);
      QCOMPARE(enter.isAccepted(), with_text);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(memo->viewport(), &drop);
      QCOMPARE(memo->toPlainText(), with_text ? QStringLiteral("dropped") : QString());
      QCOMPARE(s().Form1.Memo1.Text, memo->toPlainText().toStdString());
    }
  }

  // The memo holds its bound however text comes: a drop or a paste cut to the room left (in place
  // of the selection), typing beyond it taken back, half a character never kept. A word longer than
  // a line breaks anywhere, and an alarm written after it at its words again.
  void theMemoTakesTextUpToItsBound() {
    QVERIFY(test_support::ShowAndWait(&f()));
    auto* memo = f().Control<QPlainTextEdit>("Memo1");
    const int most = MemoModel::kMostCharacters;
    const auto drop = [&](const QString& text) {
      QMimeData data;
      data.setText(text);
      const QPointF at = memo->viewport()->rect().center();
      QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(memo->viewport(), &enter);
      QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(memo->viewport(), &event);
    };
    drop(QString(most + 5000, QLatin1Char('a')));
    QCOMPARE(memo->toPlainText().size(), most);
    QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QCOMPARE(memo->toPlainText().size(), most);
    QVERIFY(!memo->toPlainText().contains(QLatin1Char('x')));
    // A selection of ten characters replaced by a paste of eleven, the last a character of two
    // halves: ten would go in, but its first half is cut with the second.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(100);
    cursor.setPosition(110, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(QStringLiteral("bbbbbbbbb") +
                                          QString::fromUtf8("\xF0\x9F\x98\x80"));
    memo->paste();
    QCOMPARE(memo->toPlainText().size(), most - 1);
    QCOMPARE(memo->toPlainText().mid(100, 10), QStringLiteral("bbbbbbbbba"));
    QCOMPARE(s().Form1.Memo1.Text, memo->toPlainText().toStdString());
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    QTest::mouseClick(f().Control<QPushButton>("Scram"), Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), QStringLiteral("Handauslösung"));
    QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::Form1Test)
#include "form1_test.moc"
