#include "shell/qt/control_set.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>

#include "shell/qt/accessibility.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/gauge_widget.h"
#include "shell/qt/memo_box.h"
#include "shell/qt/spin_button.h"

namespace ostrel {
namespace {

layout::Control DesignOf(const auto& row) {
  return {row.name, row.box, row.font};
}

// Sets one colour of a widget's palette when it differs from the one last set.
void MirrorColor(QWidget* w, QPalette::ColorRole role, TColor color, TColor& shown) {
  if (color == shown)
    return;
  shown = color;
  QPalette p = w->palette();
  p.setColor(role, ToQColor(color));
  w->setPalette(p);
}

}  // namespace

template <class Window>
ControlSet<Window>::ControlSet(QWidget* window, Window& model,
                               std::span<const controls::Row<Window>> rows, Forward forward)
    : window_(window), model_(model), rows_(rows), forward_(std::move(forward)) {
  changed_by_click_ = new Announcement(window, QStringLiteral("ClickAnnouncement"),
                                       static_cast<int>(assistive::kClickTellingsApartMs));
  bound_.reserve(rows.size());
  for (const controls::Row<Window>& row : rows) {
    Bound& b = bound_.emplace_back(Bound{&row});
    std::visit([&](auto member) { Create(b, model_.*member); }, row.shows);
  }
  for (Bound& b : bound_)
    Present(b);
  OrderTabs();
}

template <class Window>
void ControlSet<Window>::Connect(auto* sender, auto signal, const controls::Row<Window>& row,
                                 controls::Handler handler) {
  if (handler == nullptr)
    return;
  // A timer's event tells nothing: it is no one's click.
  if (row.kind() == controls::Kind::Timer) {
    QObject::connect(sender, signal, window_, [this, handler] { forward_(handler); });
    return;
  }
  QObject::connect(sender, signal, window_, [this, handler, &row] {
    const assistive::ClickTelling<Window> telling(model_, row, rows_);
    forward_(handler);
    const std::string changed = telling.After(model_);
    if (!changed.empty())
      changed_by_click_->Announce(QString::fromStdString(changed));
  });
}

// A label's text read by assistive tools is its accessible name, set so (which keeps the label
// from telling of each new text itself): a counter's text changes on every tick. (A label that
// they do not read keeps none.)
template <class Window>
void ControlSet<Window>::Create(Bound& b, LabelModel&) {
  QLabel* label = NewLabel(window_, DesignOf(*b.row));
  b.object = label;
  if (assistive::ReadsCaption(*b.row)) {
    b.reading = std::make_unique<SpacedCall>(controls::kReadingsToldApartMs, [label] {
      const bool changed = label->accessibleName() != label->text();
      label->setAccessibleName(label->text());
      return changed;
    });
  }
}

template <class Window>
void ControlSet<Window>::Create(Bound& b, ButtonModel&) {
  QPushButton* button = NewButton(window_, DesignOf(*b.row));
  b.object = button;
  Connect(button, &QPushButton::clicked, *b.row, b.row->on_click);
}

template <class Window>
void ControlSet<Window>::Create(Bound& b, CheckBoxModel& m) {
  QCheckBox* box = NewCheckBox(window_, DesignOf(*b.row));
  b.object = box;
  // The rules read the box's state; the click handler, where there is one, comes after.
  QObject::connect(box, &QCheckBox::toggled, window_, [&m](bool checked) { m.Checked = checked; });
  Connect(box, &QCheckBox::clicked, *b.row, b.row->on_click);
}

template <class Window>
void ControlSet<Window>::Create(Bound& b, Gauge& m) {
  auto* gauge = new GaugeWidget(window_, m);
  Place(gauge, DesignOf(*b.row));
  b.object = gauge;
}

template <class Window>
void ControlSet<Window>::Create(Bound& b, Raster& m) {
  auto* view = new FrameView(window_, &m);
  Place(view, DesignOf(*b.row));
  if (b.row->auto_size)
    view->FitToPicture();
  b.object = view;
  if (b.row->changes != nullptr)
    b.shown_count = model_.*(b.row->changes);
}

template <class Window>
void ControlSet<Window>::Create(Bound& b, SpinButtonModel&) {
  auto* spin = new SpinButton(window_);
  Place(spin, DesignOf(*b.row));
  b.object = spin;
  Connect(spin, &SpinButton::UpClick, *b.row, b.row->on_click);
  Connect(spin, &SpinButton::DownClick, *b.row, b.row->on_down_click);
}

template <class Window>
void ControlSet<Window>::Create(Bound& b, MemoModel& m) {
  auto* memo = new MemoBox(window_);
  Place(memo, DesignOf(*b.row));
  b.object = memo;
  memo->setTabChangesFocus(true);
  // A plain text box: text wrapped at its width, no scroll bars, a thin sunken edge and margin,
  // so that every alarm text stands whole in its box.
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  memo->setLineWidth(1);
  memo->document()->setDocumentMargin(1);
  b.alarm = new Announcement(window_, QStringLiteral("AlarmAnnouncement"));
  b.alarm->move(memo->pos());
  // What the user types stands in the memo until a rule writes it; emptied, no alarm stands.
  QObject::connect(memo, &QPlainTextEdit::textChanged, window_, [this, memo, &m, alarm = b.alarm] {
    m.Text = memo->toPlainText().toStdString();
    shown_.Changed(memo, m.Text);
    if (m.Text.empty())
      alarm->Clear();
  });
}

template <class Window>
void ControlSet<Window>::Create(Bound& b, TimerModel&) {
  auto* timer = new QTimer(window_);
  timer->setObjectName(QString::fromLatin1(b.row->name));
  timer->setTimerType(Qt::PreciseTimer);
  b.object = timer;
  Connect(timer, &QTimer::timeout, *b.row, b.row->on_click);
}

// What a row says of its control beyond its kind, once every control exists.
template <class Window>
void ControlSet<Window>::Present(Bound& b) {
  const controls::Row<Window>& row = *b.row;
  if (auto* label = qobject_cast<QLabel*>(b.object)) {
    label->setWordWrap(row.wraps);
    label->setAutoFillBackground(!row.transparent);
    if (row.labels != nullptr)
      label->setBuddy(qobject_cast<QWidget*>(Named(row.labels)));
  }
  if (auto* w = qobject_cast<QWidget*>(b.object)) {
    // A picture reads as one, by its name, as the page's canvas does.
    if (row.kind() == controls::Kind::Picture)
      SetAccessibleRole(w, QAccessible::Graphic);
    if (row.role == controls::Role::Heading)
      SetAccessibleRole(w, QAccessible::Heading);
    if (row.role == controls::Role::Hidden)
      SetAccessibleRole(w, kIgnoredRole);
  }
}

template <class Window>
void ControlSet<Window>::OrderTabs() {
  std::vector<const Bound*> order;
  for (const Bound& b : bound_) {
    if (b.row->tab > 0)
      order.push_back(&b);
  }
  std::ranges::sort(order, {}, [](const Bound* b) { return b->row->tab; });
  QWidget* previous = nullptr;
  for (const Bound* b : order) {
    auto* w = static_cast<QWidget*>(b->object);
    w->setFocusPolicy(Qt::StrongFocus);
    if (previous != nullptr)
      QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

template <class Window>
QObject* ControlSet<Window>::Named(std::string_view name) const {
  for (const Bound& b : bound_) {
    if (name == b.row->name)
      return b.object;
  }
  return nullptr;
}

template <class Window>
QWidget* ControlSet<Window>::FirstInTabOrder() const {
  const controls::Row<Window>* first = controls::FirstInTabOrder(rows_);
  return first == nullptr ? nullptr : qobject_cast<QWidget*>(Named(first->name));
}

template <class Window>
void ControlSet<Window>::FireTimers() {
  for (const Bound& b : bound_) {
    if (b.row->kind() == controls::Kind::Timer)
      forward_(b.row->on_click);
  }
}

template <class Window>
void ControlSet<Window>::Mirror() {
  for (Bound& b : bound_) {
    std::visit([&](auto member) { Mirror(b, model_.*member); }, b.row->shows);
    MirrorSpokenTexts(b);
  }
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const LabelModel& m) {
  auto* label = static_cast<QLabel*>(b.object);
  if (MirrorLabel(shown_, label, m.Caption) && b.reading != nullptr)
    b.reading->Ask();
  MirrorColor(label, QPalette::WindowText, m.FontColor, b.shown_color);
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const ButtonModel& m) {
  auto* button = static_cast<QPushButton*>(b.object);
  MirrorButton(shown_, button, m);
  // A rule hides the button and shows it at once again; the focus comes back with it.
  if (assistive::HiddenAndShownSince(m, b.shown_count)) {
    const bool had_focus = button->hasFocus();
    button->hide();
    button->setVisible(m.Visible);
    if (assistive::TakesFocusBack(m, had_focus))
      button->setFocus(Qt::OtherFocusReason);
  }
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const CheckBoxModel& m) {
  MirrorCheckBox(shown_, static_cast<QCheckBox*>(b.object), m);
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const Gauge&) {
  static_cast<GaugeWidget*>(b.object)->Mirror();
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const Raster&) {
  if (b.row->changes == nullptr || model_.*(b.row->changes) == b.shown_count)
    return;
  b.shown_count = model_.*(b.row->changes);
  auto* view = static_cast<FrameView*>(b.object);
  if (b.row->auto_size)
    view->FitToPicture();
  view->update();
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const SpinButtonModel& m) {
  auto* spin = static_cast<SpinButton*>(b.object);
  spin->SetPosition(m.Position);
  spin->SetHalfNames(m.UpHalf, m.DownHalf);
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const MemoModel& m) {
  auto* memo = static_cast<QPlainTextEdit*>(b.object);
  // A text a rule writes is an alarm (or the interlock's refusal): assistive tools announce it.
  if (shown_.Changed(memo, m.Text)) {
    memo->setPlainText(QString::fromStdString(m.Text));
    if (!m.Text.empty())
      b.alarm->Announce(QString::fromStdString(m.Text));
    else
      b.alarm->Clear();
  }
  MirrorColor(memo, QPalette::Base, m.Color, b.shown_color);
}

template <class Window>
void ControlSet<Window>::Mirror(Bound& b, const TimerModel& m) {
  auto* timer = static_cast<QTimer*>(b.object);
  if (timer->isActive() == m.Enabled && timer->interval() == m.Interval)
    return;
  // A new interval restarts the period; the same interval leaves the timer running.
  if (timer->interval() != m.Interval)
    timer->setInterval(m.Interval);
  if (m.Enabled && !timer->isActive())
    timer->start();
  if (!m.Enabled)
    timer->stop();
}

// A text is converted only when it changed.
template <class Window>
void ControlSet<Window>::MirrorSpokenTexts(Bound& b) {
  auto* w = qobject_cast<QWidget*>(b.object);
  if (w == nullptr)
    return;
  if (b.row->spoken_name != nullptr) {
    const std::string& name = b.row->spoken_name(model_);
    if (spoken_names_.Changed(w, name))
      w->setAccessibleName(QString::fromStdString(name));
  }
  if (const std::string* description = controls::SpokenDescription(model_, *b.row, rows_)) {
    if (spoken_descriptions_.Changed(w, *description))
      w->setAccessibleDescription(QString::fromStdString(*description));
  }
}

template class ControlSet<MainWindowModel>;
template class ControlSet<PlotWindowModel>;

}  // namespace ostrel
