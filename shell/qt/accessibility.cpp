#include "shell/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

#include "shell/qt/gauge_widget.h"
#include "shell/qt/spin_button.h"

namespace ostrel {
namespace {

constexpr char kRoleProperty[] = "ostrelAccessibleRole";

// A widget in the role it was given; an ignored one is invisible to assistive tools.
class RoleAccessible : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* w, int role)
      : QAccessibleWidget(
            w, role == kIgnoredRole ? QAccessible::NoRole : static_cast<QAccessible::Role>(role)),
        ignored_(role == kIgnoredRole) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = s.invisible || ignored_;
    return s;
  }

 private:
  bool ignored_;
};

// A gauge read by its reading, its name and its percent ("Neutronendetektor 37 %"), as its name
// and as a line of text, which a screen reader's review reads where the gauge stands (of a bar
// without text Orca's review reads the percent alone, never which gauge). An instrument only
// shows: it has no value interface, for Qt's bridge offers Increase and Decrease on every object
// with one, and on a gauge they would do nothing; nor would Orca speak its every change unnamed.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit GaugeAccessible(GaugeWidget* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? Line() : QAccessibleWidget::text(t);
  }

  // Every character of the line stands over the whole gauge.
  QString text(int start, int end) const override { return Line().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Line().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return 0; }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  int selectionCount() const override { return 0; }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

 private:
  QString Line() const { return static_cast<GaugeWidget*>(widget())->ReadingLine(); }
};

// A half of the spin button as a push button of its own, named for what it does to the rod,
// where it stands on the screen: a screen reader's review clicks it there, and its press is one
// click of that half through the same handler as the mouse's.
class SpinHalfAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  SpinHalfAccessible(QAccessibleInterface* spin, SpinButton::Half half)
      : spin_(spin), half_(half) {}
  bool isValid() const override { return spin_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return spin_->window(); }
  QAccessibleInterface* parent() const override { return spin_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? Spin()->HalfName(half_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QRect r = Spin()->HalfRect(half_);
    return QRect(Spin()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !Spin()->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction())
      Spin()->Step(half_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  SpinButton* Spin() const { return static_cast<SpinButton*>(spin_->object()); }
  QAccessibleInterface* spin_;
  SpinButton::Half half_;
};

// The spin button: the rod position as its value, increase and decrease as one up or down click
// each, through the same handlers as the mouse, and its two halves as push buttons.
// (QAccessibleWidget is an action interface already; the actions are replaced.)
class SpinButtonAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SpinButtonAccessible(SpinButton* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}
  ~SpinButtonAccessible() override {
    for (QAccessible::Id id : halves_) {
      if (id != 0)
        QAccessible::deleteAccessibleInterface(id);
    }
  }
  int childCount() const override { return 2; }
  QAccessibleInterface* child(int index) const override {
    if (index != 0 && index != 1)
      return nullptr;
    if (halves_[index] == 0) {
      const auto half = index == 0 ? SpinButton::Half::Up : SpinButton::Half::Down;
      auto* made = new SpinHalfAccessible(const_cast<SpinButtonAccessible*>(this), half);
      halves_[index] = QAccessible::registerAccessibleInterface(made);
    }
    return QAccessible::accessibleInterface(halves_[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < 2; ++i) {
      if (halves_[i] != 0 && QAccessible::accessibleInterface(halves_[i]) == child)
        return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < 2; ++i) {
      if (child(i)->rect().contains(x, y))
        return child(i);
    }
    return nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                               : QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override { return Spin()->Position(); }
  void setCurrentValue(const QVariant&) override {}  // the rod moves only by steps
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 0.1; }

  QStringList actionNames() const override {
    return {QAccessibleActionInterface::increaseAction(),
            QAccessibleActionInterface::decreaseAction()};
  }
  void doAction(const QString& name) override {
    if (name == QAccessibleActionInterface::increaseAction())
      Spin()->Step(SpinButton::Half::Up);
    if (name == QAccessibleActionInterface::decreaseAction())
      Spin()->Step(SpinButton::Half::Down);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  SpinButton* Spin() const { return static_cast<SpinButton*>(widget()); }
  mutable QAccessible::Id halves_[2] = {0, 0};  // the halves' interfaces, made when first asked
};

// The announcement: a notification whose text is its name. (Orca speaks a notification as it
// appears; an alert that appears it passes over.)
class AlertAccessible : public QAccessibleWidget {
 public:
  explicit AlertAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  if (w == nullptr)
    return nullptr;
  if (auto* spin = qobject_cast<SpinButton*>(w))
    return new SpinButtonAccessible(spin);
  if (auto* gauge = dynamic_cast<GaugeWidget*>(w))
    return new GaugeAccessible(gauge);
  if (dynamic_cast<Announcement*>(w) != nullptr)
    return new AlertAccessible(w);
  const QVariant role = w->property(kRoleProperty);
  if (role.isValid())
    return new RoleAccessible(w, role.toInt());
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void SetAccessibleRole(QWidget* w, int role) {
  w->setProperty(kRoleProperty, role);
}

Announcement::Announcement(QWidget* parent, const QString& name, int least_apart_ms)
    : QWidget(parent), announce_(least_apart_ms, [this] {
        AnnounceNow();
        return true;
      }) {
  setObjectName(name);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(1, 1);
  setVisible(false);
}

void Announcement::Announce(const QString& text) {
  ++announced_;
  waiting_ = text;
  announce_.Ask();
}

// It appears anew with each text, hidden first where the one before still stands.
void Announcement::AnnounceNow() {
  setVisible(false);
  setAccessibleName(waiting_);
  setVisible(true);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void Announcement::Clear() {
  announce_.Cancel();
  setVisible(false);
  setAccessibleName(QString());
}

}  // namespace ostrel
