#include "shell/qt/form1.h"

#include <QMoveEvent>
#include <QShowEvent>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/gauge_widget.h"
#include "shell/qt/plot_window.h"
#include "shell/qt/qt_support.h"
#include "shell/qt/spin_button.h"
#include "shell/tick.h"

namespace ostrel {
namespace {

constexpr int kOuterWidth = 897;
constexpr int kOuterHeight = 643;

}  // namespace

Form1::Form1(SharedState& state) : QWidget(nullptr), s_(state) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tavorin Ostrel (https://ostrel.example.org)"));
  setFont(ArialFont(11));
  SetBackground(this, ToQColor(kButtonFace));
  move(s_.Form1.Left, s_.Form1.Top);
  resize(kOuterWidth, kOuterHeight);
  CreateForm1(s_);
  CreateControls();
  ConnectEvents();
  FormCreate(s_);
  Mirror();
  Button3->setFocus();
}

Form1::~Form1() = default;

void Form1::CreateControls() {
  MainWindowModel& m = s_.Form1;
  Gauge1 = new GaugeWidget(this, m.Gauge1);
  Place(Gauge1, "Gauge1", {568, 56, 25, 185}, "Neutron detector");
  Label1 = NewLabel(this, "Label1", {576, 280, 112, 22}, ArialFont(19));
  Label2 = NewLabel(this, "Label2", {560, 0, 66, 22}, ArialFont(19));
  Label3 = NewLabel(this, "Label3", {576, 520, 66, 22}, ArialFont(19));
  Power = new GaugeWidget(this, m.Power);
  Place(Power, "Power", {680, 88, 25, 153}, "Power");
  Label4 = NewLabel(this, "Label4", {664, 24, 54, 24}, SansSerifFont(19));
  Power1 = new GaugeWidget(this, m.Power1);
  Place(Power1, "Power1", {680, 56, 25, 33}, "Overload");
  Label5 = NewLabel(this, "Label5", {624, 48, 9, 18}, ArialFont(16));
  Label6 = NewLabel(this, "Label6", {600, 56, 22, 22}, ArialFont(19));
  Label7 = NewLabel(this, "Label7", {728, 280, 132, 22}, ArialFont(19));
  Label8 = NewLabel(this, "Label8", {576, 384, 105, 22}, ArialFont(19));
  Image1 = new FrameView(this, &m.Image1);
  Place(Image1, "Image1", {16, 8, 524, 523}, "Core view");
  Gauge2 = new GaugeWidget(this, m.Gauge2);
  Place(Gauge2, "Gauge2", {856, 392, 25, 153}, "Frame load");
  Label9 = NewLabel(this, "Label9", {232, 584, 141, 27}, ArialFont(24));
  Label10 = NewLabel(this, "Label10", {600, 96, 50, 28}, ArialFont(11));
  Label10->setWordWrap(true);
  Label11 = NewLabel(this, "Label11", {560, 24, 73, 22}, ArialFont(19));
  Label12 = NewLabel(this, "Label12", {744, 0, 54, 22}, ArialFont(19));
  Label13 = NewLabel(this, "Label13", {744, 24, 66, 22}, ArialFont(19));
  Label14 = NewLabel(this, "Label14", {688, 248, 45, 16}, ArialFont(13));
  Label15 = NewLabel(this, "Label15", {560, 248, 48, 16}, SansSerifFont(13));
  CRPos = NewLabel(this, "CRPos", {674, 328, 48, 18}, ArialFont(16));
  Image2 = new FrameView(this, &m.Image2);
  Place(Image2, "Image2", {16, 532, 524, 49}, "Legend");
  Label16 = NewLabel(this, "Label16", {632, 600, 249, 14}, ArialFont(11));
  Label16->setText(QStringLiteral("Ostrel, a teaching simulator of a research reactor"));
  Button3 = NewButton(this, "Button3", {600, 144, 41, 25});
  Button4 = NewButton(this, "Button4", {600, 216, 41, 25});
  Burnout = NewCheckBox(this, "Burnout", {728, 552, 65, 17});
  Sin = NewButton(this, "Sin", {744, 312, 97, 25});
  Sout = NewButton(this, "Sout", {744, 344, 97, 25});
  Scram = NewButton(this, "Scram", {576, 456, 137, 49});
  Scram->setFont(ArialFont(19));
  SCR_UP = NewButton(this, "SCR_UP", {576, 416, 137, 33});
  Slowmo = NewCheckBox(this, "Slowmo", {648, 552, 81, 17});
  SpinButton1 = new SpinButton(this);
  Place(SpinButton1, "SpinButton1", {576, 312, 97, 57}, "Control rod drive");
  Language = NewButton(this, "Language", {576, 552, 57, 17});
  Button1 = NewButton(this, "Button1", {744, 56, 97, 25});
  Button2 = NewButton(this, "Button2", {744, 88, 97, 25});
  Memo1 = new QPlainTextEdit(this);
  Place(Memo1, "Memo1", {728, 456, 121, 49}, "Alarm messages");
  Memo1->setTabChangesFocus(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);

  Burnout->setEnabled(false);
  Burnout->setVisible(false);
  Gauge2->setVisible(false);
  QWidget* const tab_order[] = {Button3, Button4, Burnout,  Sin,     Sout,    Scram,
                                SCR_UP,  Slowmo,  Language, Button1, Button2, Memo1};
  for (QWidget* w : tab_order)
    w->setFocusPolicy(Qt::StrongFocus);
  for (std::size_t i = 1; i < std::size(tab_order); ++i)
    setTabOrder(tab_order[i - 1], tab_order[i]);
}

template <typename Handler>
void Form1::Forward(Handler handler) {
  handler(s_);
  Mirror();
}

void Form1::ConnectEvents() {
  auto on_click = [this](QPushButton* button, void (*handler)(SharedState&)) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Forward(handler); });
  };
  on_click(Button3, Button3Click);
  on_click(Button4, Button4Click);
  on_click(Sin, SinClick);
  on_click(Sout, SoutClick);
  on_click(Scram, ScramClick);
  on_click(SCR_UP, SCR_UPClick);
  on_click(Language, LanguageClick);
  on_click(Button1, Button1Click);
  on_click(Button2, Button2Click);
  connect(Burnout, &QCheckBox::clicked, this, [this](bool checked) {
    s_.Form1.Burnout.Checked = checked;
    Forward(BurnoutClick);
  });
  // The tick reads the box; it has no handler of its own.
  connect(Slowmo, &QCheckBox::toggled, this,
          [this](bool checked) { s_.Form1.Slowmo.Checked = checked; });
  connect(SpinButton1, &SpinButton::UpClick, this, [this] { Forward(SpinButton1UpClick); });
  connect(SpinButton1, &SpinButton::DownClick, this, [this] { Forward(SpinButton1DownClick); });
  connect(Timer1, &QTimer::timeout, this, &Form1::Tick);
  // What the user types stands in the memo until a rule writes it.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    s_.Form1.Memo1.Text = Memo1->toPlainText().toStdString();
    shown_.Changed(Memo1, s_.Form1.Memo1.Text);
  });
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
  for (auto [label, model] : {std::pair{Label1, &m.Label1},
                              {Label2, &m.Label2},
                              {Label3, &m.Label3},
                              {Label4, &m.Label4},
                              {Label5, &m.Label5},
                              {Label6, &m.Label6},
                              {Label7, &m.Label7},
                              {Label8, &m.Label8},
                              {Label9, &m.Label9},
                              {Label10, &m.Label10},
                              {Label11, &m.Label11},
                              {Label12, &m.Label12},
                              {Label13, &m.Label13},
                              {Label14, &m.Label14},
                              {Label15, &m.Label15},
                              {CRPos, &m.CRPos}}) {
    MirrorLabel(shown_, label, model->Caption);
  }
  for (auto [button, model] : {std::pair{Button1, &m.Button1},
                               {Button2, &m.Button2},
                               {Button3, &m.Button3},
                               {Button4, &m.Button4},
                               {Sin, &m.Sin},
                               {Sout, &m.Sout},
                               {Scram, &m.Scram},
                               {SCR_UP, &m.SCR_UP},
                               {Language, &m.Language}}) {
    MirrorButton(shown_, button, *model);
  }
  // The rules hide the Scram button and show it at once again: the window sees it blink.
  if (m.ScramHiddenAndShown != shown_scram_hides_) {
    shown_scram_hides_ = m.ScramHiddenAndShown;
    Scram->hide();
    Scram->setVisible(m.Scram.Visible);
  }
  MirrorCheckBox(shown_, Slowmo, m.Slowmo);
  MirrorCheckBox(shown_, Burnout, m.Burnout);
  if (shown_.Changed(Memo1, m.Memo1.Text))
    Memo1->setPlainText(QString::fromStdString(m.Memo1.Text));
  if (m.Memo1.Color != shown_memo_color_) {
    shown_memo_color_ = m.Memo1.Color;
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, ToQColor(m.Memo1.Color));
    Memo1->setPalette(p);
  }
  for (GaugeWidget* g : {Gauge1, Power, Power1, Gauge2})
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

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (outer_size_fixed_)
    return;
  outer_size_fixed_ = true;
  // The outer size is fixed; the frame the window system adds comes off the client area.
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
}

void Form1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  s_.Form1.Left = frameGeometry().left();
  s_.Form1.Top = frameGeometry().top();
}

}  // namespace ostrel
