// What assistive tools meet, through Qt's accessibility interfaces in process: roles, names in
// both languages, values, the actions that move the rod, labels, alarms and the windows.

#include <QAccessible>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include "control/safety_circuit.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/gauge_widget.h"
#include "shell/qt/plot_window.h"
#include "shell/qt/spin_button.h"
#include "tests/support/neutrons.h"
#include "tests/support/windows.h"

namespace ostrel {
namespace {

// Every accessibility event the program sends, as type and the object it concerns.
std::vector<std::pair<QAccessible::Event, QObject*>> events;
void RecordEvent(QAccessibleEvent* event) {
  events.emplace_back(event->type(), event->object());
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> p_;
  Form1& f() { return *p_->form1; }
  SharedState& s() { return *p_->state; }
  static QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
  static QString Name(QObject* o) { return Of(o)->text(QAccessible::Name); }
  static QString Description(QObject* o) { return Of(o)->text(QAccessible::Description); }
  static double Value(QObject* o) { return Of(o)->valueInterface()->currentValue().toDouble(); }
  static QString Line(QObject* o) {
    QAccessibleTextInterface* text = Of(o)->textInterface();
    return text == nullptr ? QStringLiteral("(no text)") : text->text(0, text->characterCount());
  }
  bool Sent(QAccessible::Event type, QObject* o) const {
    return std::find(events.begin(), events.end(), std::pair{type, o}) != events.end();
  }

 private slots:
  // Runs on X with accessibility always on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), so that Qt sends
  // its events; the handler takes them before they would go out on the bus.
  void initTestCase() {
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
    QAccessible::installUpdateHandler(RecordEvent);
  }
  void init() {
    p_ = test_support::NewProgram();
    QVERIFY(test_support::ShowAndWait(&f()));
    f().Tick();
    events.clear();
  }
  void cleanup() { p_.reset(); }

  void rolesAndNamesFollowTheLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("German") << false;
    QTest::newRow("English") << true;
  }
  void rolesAndNamesFollowTheLanguage() {
    QFETCH(bool, english);
    if (english)
      f().Control<QPushButton>("Language")->click();
    auto say = [english](const char* en, const char* de) {
      return QString::fromUtf8(english ? en : de);
    };
    QCOMPARE(QLocale().language(), english ? QLocale::English : QLocale::German);
    QCOMPARE(Of(f().Control<GaugeWidget>("Gauge1"))->role(), QAccessible::ProgressBar);
    // A gauge by its reading: its name and its percent.
    QVERIFY(QRegularExpression(say("^Neutron detector \\d+ %$", "^Neutronendetektor \\d+ %$"))
                .match(Name(f().Control<GaugeWidget>("Gauge1")))
                .hasMatch());
    QCOMPARE(Description(f().Control<GaugeWidget>("Gauge1")),
             say("measuring range 10²", "Messbereich 10²"));
    QCOMPARE(Name(f().Control<GaugeWidget>("Power")),
             say("Power, up to 100 % 0 %", "Leistung bis 100 % 0 %"));
    QCOMPARE(Name(f().Control<GaugeWidget>("Power1")),
             say("Overload, 100 to 120 % 0 %", "Überlast, 100 bis 120 % 0 %"));
    QCOMPARE(Of(f().Control<SpinButton>("SpinButton1"))->role(), QAccessible::SpinBox);
    QCOMPARE(Name(f().Control<SpinButton>("SpinButton1")),
             say("Control rod drive", "Steuerstabantrieb"));
    QCOMPARE(Name(f().Control<QPlainTextEdit>("Memo1")), say("Alarm messages", "Alarmmeldungen"));
    QCOMPARE(Name(f().Control<FrameView>("Image1")), say("Reactor core", "Reaktorkern"));
    // The split headings read as one each; their second lines are not read again.
    QCOMPARE(Of(f().Control<QLabel>("Label2"))->role(), QAccessible::Heading);
    QCOMPARE(Name(f().Control<QLabel>("Label2")), say("Neutron Detector", "Neutronendetektor"));
    QCOMPARE(Name(f().Control<QLabel>("Label12")),
             say("Neutron Density Distributions", "Neutronendichteverteilungen"));
    QVERIFY(Of(f().Control<QLabel>("Label11"))->state().invisible);
    QVERIFY(Of(f().Control<QLabel>("Label13"))->state().invisible);
    // The range as one label.
    QCOMPARE(Name(f().Control<QLabel>("Label6")), QStringLiteral("10²"));
    QVERIFY(Of(f().Control<QLabel>("Label5"))->state().invisible);
    // The windows as windows, named by their titles.
    QCOMPARE(Of(&f())->role(), QAccessible::Window);
    QCOMPARE(Name(&f()), f().windowTitle());
    QCOMPARE(Of(p_->form2)->role(), QAccessible::Window);
    QCOMPARE(Name(p_->form2), say("Neutron Density Distribution, horizontal",
                                  "Neutronendichteverteilung horizontal"));
    QCOMPARE(Description(p_->form3), say("No profile measured yet", "Noch kein Profil gemessen"));
  }

  // The safety buttons say whether the circuit is armed or tripped, and tell of the change.
  void theSafetyButtonsSayWhetherTheCircuitIsArmedOrTripped() {
    auto* scram = f().Control<QPushButton>("Scram");
    QCOMPARE(Description(scram), QStringLiteral("Sicherheitskreis ausgelöst"));
    events.clear();
    f().Control<QPushButton>("SCR_UP")->click();
    QCOMPARE(Description(scram), QStringLiteral("Sicherheitskreis scharf"));
    QCOMPARE(Description(f().Control<QPushButton>("SCR_UP")),
             QStringLiteral("Sicherheitskreis scharf"));
    QVERIFY(Sent(QAccessible::DescriptionChanged, scram));
    scram->click();
    QCOMPARE(Description(scram), QStringLiteral("Sicherheitskreis ausgelöst"));
  }

  void theRangeInTheDetectorsDescriptionFollowsTheRangeButtons() {
    f().Control<QPushButton>("Button3")->click();
    QCOMPARE(Description(f().Control<GaugeWidget>("Gauge1")), QStringLiteral("Messbereich 10³"));
  }

  void theSpinBoxShowsTheRodPositionAndStepsItThroughTheHandlers() {
    QAccessibleInterface* spin = Of(f().Control<SpinButton>("SpinButton1"));
    QVERIFY(spin->valueInterface() != nullptr);
    QCOMPARE(spin->valueInterface()->maximumValue().toInt(), 100);
    QAccessibleActionInterface* actions = spin->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList({QAccessibleActionInterface::increaseAction(),
                                                  QAccessibleActionInterface::decreaseAction()}));
    actions->doAction(QAccessibleActionInterface::increaseAction());  // tripped: no effect
    QCOMPARE(s().RodPos, s().RodMaxY);
    f().Control<QPushButton>("SCR_UP")->click();
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(s().RodPos, s().RodMaxY - 5);  // exactly one step
    QCOMPARE(f().Control<QLabel>("CRPos")->text(), QStringLiteral("  2.9 %"));
    QCOMPARE(Value(f().Control<SpinButton>("SpinButton1")), 2.9);
    QVERIFY(Sent(QAccessible::ValueChanged, f().Control<SpinButton>("SpinButton1")));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(Value(f().Control<SpinButton>("SpinButton1")), 0.0);
    QCOMPARE(f().Control<SpinButton>("SpinButton1")->focusPolicy(),
             Qt::NoFocus);  // still never takes the focus
  }

  // A gauge is read by its name and its percent, as its name and as a line of text, and tells of
  // a new percent as its name's change; an instrument, it offers no value to set and no action.
  void gaugesGiveTheirPercentAndAnnounceItsChanges() {
    test_support::PlaceNeutrons(s(), {});
    test_support::AddStandingNeutrons(s(), 33);
    auto* gauge = f().Control<GaugeWidget>("Gauge1");
    f().Tick();  // the detector counts the 33 of the store
    QTRY_COMPARE(Name(gauge), QStringLiteral("Neutronendetektor 33 %"));
    QVERIFY(Sent(QAccessible::NameChanged, gauge));
    QCOMPARE(Line(gauge), Name(gauge));
    QVERIFY(Of(gauge)->rect().contains(Of(gauge)->textInterface()->characterRect(3)));
    QVERIFY(Of(gauge)->valueInterface() == nullptr);
    QVERIFY(Of(gauge)->actionInterface() == nullptr ||
            Of(gauge)->actionInterface()->actionNames().isEmpty());
    QCOMPARE(Name(f().Control<GaugeWidget>("Power")), QStringLiteral("Leistung bis 100 % 0 %"));
    // A tick that leaves the percent as it is announces nothing.
    events.clear();
    f().Tick();
    QApplication::processEvents();
    QVERIFY(!Sent(QAccessible::NameChanged, gauge));
  }

  // A gauge that changes on every tick tells of its percent at most once a second, its latest;
  // the hidden frame load never.
  void gaugesAnnounceAtMostOnceASecondAndTheHiddenOneNever() {
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> heard;
    Gauge& detector = s().Form1.Gauge1;
    events.clear();
    for (int percent = 10; clock.elapsed() < 2500; percent = percent == 10 ? 20 : 10) {
      detector.SetProgress(percent);
      s().Form1.Gauge2.SetProgress(percent);
      f().Mirror();
      QTest::qWait(20);
      for (const auto& [type, object] : events) {
        if (type == QAccessible::NameChanged && object == f().Control<GaugeWidget>("Gauge1"))
          heard.push_back(clock.elapsed());
        QVERIFY(object != f().Control<GaugeWidget>("Gauge2"));
      }
      events.clear();
    }
    QVERIFY2(heard.size() >= 2 && heard.size() <= 3, qPrintable(QString::number(heard.size())));
    for (std::size_t i = 1; i < heard.size(); ++i)
      QVERIFY(heard[i] - heard[i - 1] >= controls::kReadingsToldApartMs - 50);
  }

  // The halves are push buttons of their own where they stand, named for what they do, pressed
  // through the spin button's handlers: tripped, the upper half does nothing.
  void theSpinButtonsHalvesArePushButtonsWhereTheyStand() {
    auto* widget = f().Control<SpinButton>("SpinButton1");
    QAccessibleInterface* spin = Of(widget);
    QCOMPARE(spin->childCount(), 2);
    QAccessibleInterface* up = spin->child(0);
    QAccessibleInterface* down = spin->child(1);
    QCOMPARE(up->role(), QAccessible::Button);
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("Steuerstab ausfahren"));
    QCOMPARE(down->text(QAccessible::Name), QStringLiteral("Steuerstab einfahren"));
    QCOMPARE(spin->indexOfChild(down), 1);
    QCOMPARE(up->parent(), spin);
    const QRect whole(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QVERIFY(whole.contains(up->rect()) && whole.contains(down->rect()));
    QVERIFY(up->rect().bottom() < down->rect().top());
    QCOMPARE(spin->childAt(down->rect().center().x(), down->rect().center().y()), down);
    QCOMPARE(up->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());  // tripped
    QCOMPARE(s().RodPos, s().RodMaxY);
    f().Control<QPushButton>("SCR_UP")->click();
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Value(widget), 2.9);
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Value(widget), 0.0);
    f().Control<QPushButton>("Language")->click();
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("Withdraw the control rod"));
  }

  // What a click changes in the control clicked is heard: the circuit armed, the source moved, the
  // range changed, the language's button renamed, the rod's new position; a click whose alarm is
  // heard (the scram) says nothing more.
  void aClickSaysWhatItChangedInTheControlClicked() {
    auto* said = f().findChild<QWidget*>("ClickAnnouncement");
    QVERIFY(said != nullptr);
    QCOMPARE(Of(said)->role(), QAccessible::Notification);
    const std::pair<const char*, QString> cases[] = {
        {"SCR_UP", QStringLiteral("Sicherheitskreis scharf")},
        {"Sin", QStringLiteral("Neutronenquelle eingefahren")},
        {"Button3", QStringLiteral("Messbereich 10³")},
        {"Sout", QStringLiteral("Neutronenquelle ausgefahren")},
        {"Language", QStringLiteral("Deutsch")},
    };
    for (const auto& [name, heard] : cases) {
      f().Control<QPushButton>(name)->click();
      QTRY_COMPARE(Name(said), heard);
      QVERIFY(!Of(said)->state().invisible);
    }
    f().Control<SpinButton>("SpinButton1")->Step(SpinButton::Half::Up);
    QTRY_COMPARE(Name(said), QStringLiteral("2.9"));
    QTest::qWait(600);  // the last announcement is over half a second old
    events.clear();
    f().Control<QPushButton>("Scram")->click();
    QVERIFY(Sent(QAccessible::ObjectShow, f().findChild<QWidget*>("AlarmAnnouncement")));
    QTest::qWait(600);
    QVERIFY(!Sent(QAccessible::ObjectShow, said));
  }

  // A control that is worked is heard under its group's heading, where it has no description of
  // its own; in the other language too.
  void workedControlsAreDescribedByTheirGroupsHeading() {
    const std::tuple<const char*, QString, QString> cases[] = {
        {"Button1", QStringLiteral("Neutronendichteverteilungen"),
         QStringLiteral("Neutron Density Distributions")},
        {"Language", QStringLiteral("Optionen"), QStringLiteral("Options")},
        {"Memo1", QStringLiteral("Sicherheitskreis"), QStringLiteral("Safety Circuit")},
        {"SpinButton1", QStringLiteral("Steuerstäbe"), QStringLiteral("Control Rods")},
        {"Sin", QStringLiteral("Neutronenquelle ausgefahren"),
         QStringLiteral("Neutron source out")},
    };
    for (const auto& [name, german, english] : cases)
      QCOMPARE(Description(f().findChild<QWidget*>(name)), german);
    f().Control<QPushButton>("Language")->click();
    for (const auto& [name, german, english] : cases)
      QCOMPARE(Description(f().findChild<QWidget*>(name)), english);
    QVERIFY(Description(f().Control<QLabel>("Label7")).isEmpty());  // a heading is not described
  }

  void labelsBelongToWhatTheyLabel() {
    auto labelled_by = [](QObject* o) {
      QStringList names;
      for (const auto& [iface, relation] : Of(o)->relations(QAccessible::Label))
        names << iface->object()->objectName();
      return names;
    };
    // The spin button is named for what it is, not labelled by its value.
    QVERIFY(labelled_by(f().Control<SpinButton>("SpinButton1")).isEmpty());
    QVERIFY(labelled_by(f().Control<QLabel>("Label14")).contains(QStringLiteral("Label15")));
  }

  void alarmsAreAnnouncedWithoutMovingTheFocus() {
    f().Control<QPushButton>("SCR_UP")->click();
    f().Control<QPushButton>("Sin")->setFocus();
    events.clear();
    f().Control<QPushButton>("Scram")->click();
    auto* announcement = f().findChild<QWidget*>("AlarmAnnouncement");
    QVERIFY(Sent(QAccessible::ObjectShow, announcement));
    QCOMPARE(Of(announcement)->role(), QAccessible::Notification);
    QCOMPARE(Name(announcement), QStringLiteral("Handauslösung"));
    QVERIFY(!Of(announcement)->state().invisible);
    // The next alarm (the interlock's refusal off the lowest range) appears anew, though the last
    // still stands.
    f().Control<QPushButton>("Button3")->click();
    events.clear();
    f().Control<QPushButton>("SCR_UP")->click();
    QVERIFY(Sent(QAccessible::ObjectHide, announcement));
    QVERIFY(Sent(QAccessible::ObjectShow, announcement));
    QVERIFY(Name(announcement).startsWith(QStringLiteral("Neutronendetektor")));
    // The memo emptied as the circuit is armed: nothing of the alarm is left to read.
    f().Control<QPushButton>("Button4")->click();
    f().Control<QPushButton>("SCR_UP")->click();
    QVERIFY(Of(announcement)->state().invisible);
    QVERIFY(Name(announcement).isEmpty());
    QVERIFY(f().Control<QPushButton>("Sin")->hasFocus() ||
            f().Control<QPushButton>("Scram")->hasFocus());
    // What the user types is no alarm.
    events.clear();
    f().Control<QPlainTextEdit>("Memo1")->setFocus();
    QTest::keyClicks(f().Control<QPlainTextEdit>("Memo1"), QStringLiteral("x"));
    f().Tick();
    QVERIFY(!Sent(QAccessible::Alert, f().findChild<QWidget*>("AlarmAnnouncement")));
  }

  void thePlotWindowsPutTheirCurvesIntoWords() {
    f().Control<QPushButton>("Button1")->click();
    s().HorizThermal[250] = 8;
    s().HorizFast[120] = 3;
    s().HorizCountdown = 1;
    f().Tick();
    QCOMPARE(Description(p_->form2),
             QStringLiteral("Größte thermische Dichte in Spalte 250, größte schnelle Dichte in "
                            "Spalte 120"));
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::AccessibilityTest)
#include "accessibility_test.moc"
