#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "shell/qt/qt_support.h"
#include "shell/state.h"

namespace ostrel {

class FrameView;
class GaugeWidget;
class SpinButton;
class PlotWindow;

// The main window: the core view and every control, each forwarding its events to the rules and
// showing what the model says it shows.
class Form1 : public QWidget {
 public:
  // Creates the controls with their design-time content and runs FormCreate.
  explicit Form1(SharedState& state);
  ~Form1() override;

  // The two plot windows, created after this window; the main window tells them to mirror too.
  void AttachPlotWindows(PlotWindow* form2, PlotWindow* form3);

  // Copies the model into the widgets, touching only what changed.
  void Mirror();
  // Runs one tick as Timer1 does, then mirrors.
  void Tick();

  // The controls, named as on the window.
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
  QLabel* Label16;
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
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void CreateControls();
  void ConnectEvents();
  // Runs a click handler of the rules, then shows its effects.
  template <typename Handler>
  void Forward(Handler handler);

  SharedState& s_;
  ShownTexts shown_;
  PlotWindow* form2_ = nullptr;
  PlotWindow* form3_ = nullptr;
  TColor shown_memo_color_ = kNoColor;
  int shown_scram_hides_ = 0;
  bool outer_size_fixed_ = false;
};

}  // namespace ostrel
