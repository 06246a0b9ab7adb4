#include "shell/qt/form1.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QShowEvent>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/gauge_widget.h"
#include "shell/qt/plot_window.h"
#include "shell/qt/qt_support.h"
#include "shell/qt/spin_button.h"
#include "shell/tick.h"

namespace ostrel {

Form1::Form1(SharedState& state) : QWidget(nullptr), s_(state) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(layout::kForm1Caption));
  setFont(FontOf(layout::kWindowFont));
  SetBackground(this, ToQColor(kButtonFace));
  move(s_.Form1.Left, s_.Form1.Top);
  resize(layout::kForm1OuterWidth, layout::kForm1OuterHeight);
  CreateControls();
  ConnectEvents();
  Mirror();
  Button3->setFocus();
}

Form1::~Form1() = default;

QLabel* Form1::AddLabel(const layout::Control& control, const LabelModel& model) {
  QLabel* label = NewLabel(this, control);
  labels_.emplace_back(label, &model);
  return label;
}

QPushButton* Form1::AddButton(const layout::Control& control, const ButtonModel& model,
                              Handler handler) {
  QPushButton* button = NewButton(this, control);
  buttons_.emplace_back(button, &model);
  connect(button, &QPushButton::clicked, this, [this, handler] { Forward(handler); });
  return button;
}

QCheckBox* Form1::AddCheckBox(const layout::Control& control, CheckBoxModel& model) {
  QCheckBox* box = NewCheckBox(this, control);
  check_boxes_.emplace_back(box, &model);
  // The rules read the box's state; the click handler, where there is one, comes after.
  connect(box, &QCheckBox::toggled, this, [&model](bool checked) { model.Checked = checked; });
  return box;
}

GaugeWidget* Form1::AddGauge(const layout::Control& control, const Gauge& model) {
  auto* gauge = new GaugeWidget(this, model);
  Place(gauge, control);
  gauges_.push_back(gauge);
  return gauge;
}

void Form1::CreateControls() {
  MainWindowModel& m = s_.Form1;
  namespace l = layout;
  Gauge1 = AddGauge(l::Gauge1, m.Gauge1);
  Label1 = AddLabel(l::Label1, m.Label1);
  Label2 = AddLabel(l::Label2, m.Label2);
  Label3 = AddLabel(l::Label3, m.Label3);
  Power = AddGauge(l::Power, m.Power);
  Label4 = AddLabel(l::Label4, m.Label4);
  Power1 = AddGauge(l::Power1, m.Power1);
  Label5 = AddLabel(l::Label5, m.Label5);
  Label6 = AddLabel(l::Label6, m.Label6);
  Label7 = AddLabel(l::Label7, m.Label7);
  Label8 = AddLabel(l::Label8, m.Label8);
  Image1 = new FrameView(this, &m.Image1);
  Place(Image1, l::Image1);
  Gauge2 = AddGauge(l::Gauge2, m.Gauge2);
  Label9 = AddLabel(l::Label9, m.Label9);
  Label10 = AddLabel(l::Label10, m.Label10);
  Label10->setWordWrap(true);
  Label11 = AddLabel(l::Label11, m.Label11);
  Label12 = AddLabel(l::Label12, m.Label12);
  Label13 = AddLabel(l::Label13, m.Label13);
  Label14 = AddLabel(l::Label14, m.Label14);
  Label15 = AddLabel(l::Label15, m.Label15);
  CRPos = AddLabel(l::CRPos, m.CRPos);
  Image2 = new FrameView(this, &m.Image2);
  Place(Image2, l::Image2);
  Label16 = NewLabel(this, l::Label16);
  Label16->setText(QString::fromUtf8(l::kCreditLine));
  Button3 = AddButton(l::Button3, m.Button3, Button3Click);
  Button4 = AddButton(l::Button4, m.Button4, Button4Click);
  Burnout = AddCheckBox(l::Burnout, m.Burnout);
  Sin = AddButton(l::Sin, m.Sin, SinClick);
  Sout = AddButton(l::Sout, m.Sout, SoutClick);
  Scram = AddButton(l::Scram, m.Scram, ScramClick);
  SCR_UP = AddButton(l::SCR_UP, m.SCR_UP, SCR_UPClick);
  Slowmo = AddCheckBox(l::Slowmo, m.Slowmo);
  SpinButton1 = new SpinButton(this);
  Place(SpinButton1, l::SpinButton1);
  Language = AddButton(l::Language, m.Language, LanguageClick);
  Button1 = AddButton(l::Button1, m.Button1, Button1Click);
  Button2 = AddButton(l::Button2, m.Button2, Button2Click);
  Memo1 = new QPlainTextEdit(this);
  Place(Memo1, l::Memo1);
  Memo1->setTabChangesFocus(true);
  // A plain text box: text wrapped at its width, no scroll bars, a thin sunken edge and margin,
  // so that every alarm text stands whole in its 121 x 49 pixels.
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Memo1->setLineWidth(1);
  Memo1->document()->setDocumentMargin(1);
  Alarm = new AlarmAnnouncement(this);
  Alarm->move(Memo1->pos());
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);

  // For assistive tools: the split headings read whole from their first line, the range as one
  // number, and each reading labelled by what stands beside it.
  SetAccessibleRole(this, QAccessible::Window);
  SetAccessibleRole(Label2, QAccessible::Heading);
  SetAccessibleRole(Label12, QAccessible::Heading);
  for (QWidget* part : {Label11, Label13, Label5})
    SetAccessibleRole(part, kIgnoredRole);
  CRPos->setBuddy(SpinButton1);
  Label15->setBuddy(Label14);

  QWidget* const tab_order[] = {Button3, Button4, Burnout,  Sin,     Sout,    Scram,
                                SCR_UP,  Slowmo,  Language, Button1, Button2, Memo1};
  for (QWidget* w : tab_order)
    w->setFocusPolicy(Qt::StrongFocus);
  for (std::size_t i = 1; i < std::size(tab_order); ++i)
    setTabOrder(tab_order[i - 1], tab_order[i]);
}

void Form1::Forward(Handler handler) {
  handler(s_);
  Mirror();
}

// The events that are not a button's click.
void Form1::ConnectEvents() {
  connect(Burnout, &QCheckBox::clicked, this, [this] { Forward(BurnoutClick); });
  connect(SpinButton1, &SpinButton::UpClick, this, [this] { Forward(SpinButton1UpClick); });
  connect(SpinButton1, &SpinButton::DownClick, this, [this] { Forward(SpinButton1DownClick); });
  connect(Timer1, &QTimer::timeout, this, &Form1::Tick);
  // What the user types stands in the memo until a rule writes it.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    s_.Form1.Memo1.Text = Memo1->toPlainText().toStdString();
    shown_.Changed(Memo1, s_.Form1.Memo1.Text);
  });
}

// Runs after every tick: a text is converted only when its model changed.
void Form1::MirrorAccessibleTexts() {
  const MainWindowModel& m = s_.Form1;
  const AccessibleTexts& a = m.Accessible;
  // The range reads as one number, "10²"; the detector's description names it.
  if (accessible_names_.Changed(Label6, a.RangeName))
    Label6->setAccessibleName(QString::fromStdString(a.RangeName));
  if (accessible_descriptions_.Changed(Gauge1, a.DetectorDescription))
    Gauge1->setAccessibleDescription(QString::fromStdString(a.DetectorDescription));
  const std::pair<QWidget*, const std::string*> names[] = {
      {Gauge1, &a.Detector},        {Power, &a.Power},
      {Power1, &a.Overload},        {Gauge2, &a.FrameLoad},
      {SpinButton1, &a.RodDrive},   {Memo1, &a.Alarms},
      {Image1, &a.CoreView},        {Image2, &a.Legend},
      {Label2, &a.DetectorHeading}, {Label12, &a.DistributionsHeading}};
  for (auto [widget, name] : names) {
    if (accessible_names_.Changed(widget, *name))
      widget->setAccessibleName(QString::fromStdString(*name));
  }
  // The spin box's value is the number CRPos shows.
  SpinButton1->SetPosition(m.RodPositionShown);
}

void Form1::AttachPlotWindows(PlotWindow* form2, PlotWindow* form3) {
  form2_ = form2;
  form3_ = form3;
  Mirror();
}

void Form1::Tick() {
  Timer1Timer(s_);
  Mirror();
}

void Form1::Mirror() {
  const MainWindowModel& m = s_.Form1;
  for (auto [label, model] : labels_)
    MirrorLabel(shown_, label, model->Caption);
  for (auto [button, model] : buttons_)
    MirrorButton(shown_, button, *model);
  for (auto [box, model] : check_boxes_)
    MirrorCheckBox(shown_, box, *model);
  // The rules hide the Scram button and show it at once again. Hiding passes the keyboard focus
  // on (to SCR_UP, whose Space would re-arm the circuit), so the focus comes back with it.
  if (m.ScramHiddenAndShown != shown_scram_hides_) {
    shown_scram_hides_ = m.ScramHiddenAndShown;
    const bool had_focus = Scram->hasFocus();
    Scram->hide();
    Scram->setVisible(m.Scram.Visible);
    if (had_focus && Scram->isVisible())
      Scram->setFocus(Qt::OtherFocusReason);
  }
  // A text a rule writes is an alarm (or the interlock's refusal): assistive tools announce it.
  if (shown_.Changed(Memo1, m.Memo1.Text)) {
    Memo1->setPlainText(QString::fromStdString(m.Memo1.Text));
    if (!m.Memo1.Text.empty())
      Alarm->Announce(QString::fromStdString(m.Memo1.Text));
  }
  MirrorAccessibleTexts();
  if (m.Memo1.Color != shown_memo_color_) {
    shown_memo_color_ = m.Memo1.Color;
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, ToQColor(m.Memo1.Color));
    Memo1->setPalette(p);
  }
  for (GaugeWidget* g : gauges_)
    g->Mirror();
  Image1->FitToPicture();
  Image1->update();
  if (Timer1->isActive() != m.Timer1.Enabled || Timer1->interval() != m.Timer1.Interval) {
    // A new interval restarts the period; the same interval leaves the timer running.
    if (Timer1->interval() != m.Timer1.Interval)
      Timer1->setInterval(m.Timer1.Interval);
    if (m.Timer1.Enabled && !Timer1->isActive())
      Timer1->start();
    if (!m.Timer1.Enabled)
      Timer1->stop();
  }
  if (form2_ != nullptr)
    form2_->Mirror();
  if (form3_ != nullptr)
    form3_->Mirror();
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
