#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "shell/qt/qt_support.h"
#include "state/shared_state.h"

namespace ostrel {

class FrameView;
class GaugeWidget;
class SpinButton;
class PlotWindow;
class AlarmAnnouncement;

// The main window: the core view and every control, each bound to its model where it is created,
// forwarding its events to the rules and showing what the model says it shows.
class Form1 : public QWidget {
 public:
  // Builds the window on a state that has been started up (StartUp).
  explicit Form1(SharedState& state);
  ~Form1() override;

  // The two plot windows, created after this window; the main window tells them to mirror too.
  void AttachPlotWindows(PlotWindow* form2, PlotWindow* form3);

  // Copies the models into the widgets, touching only what changed.
  void Mirror();
  // Runs one tick as Timer1 does, then mirrors.
  void Tick();

  // The controls, named as on the window; each one's meaning is in its model (MainWindowModel).
  GaugeWidget* Gauge1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  GaugeWidget* Power;
  QLabel* Label4;
  GaugeWidget* Power1;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  FrameView* Image1;
  GaugeWidget* Gauge2;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label15;
  QLabel* CRPos;
  FrameView* Image2;
  QLabel* Label16;  // the credit line, fixed
  QPushButton* Button3;
  QPushButton* Button4;
  QCheckBox* Burnout;
  QPushButton* Sin;
  QPushButton* Sout;
  QPushButton* Scram;
  QPushButton* SCR_UP;
  QCheckBox* Slowmo;
  SpinButton* SpinButton1;
  QPushButton* Language;
  QPushButton* Button1;
  QPushButton* Button2;
  QPlainTextEdit* Memo1;
  AlarmAnnouncement* Alarm;  // reads each alarm out to assistive tools
  QTimer* Timer1;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  using Handler = void (*)(SharedState&);

  void CreateControls();
  // Each creates a control at its place, binds it to its model for Mirror and, for a button,
  // forwards its clicks to its handler.
  QLabel* AddLabel(const layout::Control& control, const LabelModel& model);
  QPushButton* AddButton(const layout::Control& control, const ButtonModel& model, Handler handler);
  QCheckBox* AddCheckBox(const layout::Control& control, CheckBoxModel& model);
  GaugeWidget* AddGauge(const layout::Control& control, const Gauge& model);
  // The names, descriptions and values assistive tools read, in the current language.
  void MirrorAccessibleTexts();
  void ConnectEvents();
  // Runs a handler of the rules, then shows its effects.
  void Forward(Handler handler);
  void FitOuterSize();

  SharedState& s_;
  ShownTexts shown_;
  ShownTexts accessible_names_;
  ShownTexts accessible_descriptions_;
  std::vector<std::pair<QLabel*, const LabelModel*>> labels_;
  std::vector<std::pair<QPushButton*, const ButtonModel*>> buttons_;
  std::vector<std::pair<QCheckBox*, const CheckBoxModel*>> check_boxes_;
  std::vector<GaugeWidget*> gauges_;
  PlotWindow* form2_ = nullptr;
  PlotWindow* form3_ = nullptr;
  TColor shown_memo_color_ = kNoColor;
  int shown_scram_hides_ = 0;
  QSize fitted_frame_{-1, -1};  // the frame the client size was last fitted to
};

}  // namespace ostrel
