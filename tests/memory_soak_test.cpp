// A lesson's worth of the desktop in a minute: the reactor ticking with a trip and a re-arm again
// and again, the alarms shown and announced, while the allocator's own count of the bytes in use
// stays where it stood after the first rounds.

#include <QPushButton>
#include <QTest>
#include <cstddef>

#include "tests/support/windows.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_COUNTS_BY_SANITIZER 1
#endif
#endif
#if defined(OSTREL_COUNTS_BY_SANITIZER)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace ostrel {
namespace {

// The bytes the program has allocated and not freed, as its allocator counts them.
std::size_t BytesInUse() {
#if defined(OSTREL_COUNTS_BY_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace

class MemorySoakTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Program> p_;
  Form1& f() { return *p_->form1; }
  SharedState& s() { return *p_->state; }

  // One round of a lesson: armed, the reactor run, a manual scram and its alarm, run tripped;
  // each tick with the events it caused handled, and the announcements' waits let pass now and
  // then, as the program's timers would.
  void Round(int ticks) {
    QTest::mouseClick(f().Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    for (int t = 0; t < ticks; ++t) {
      if (t == ticks / 2)
        QTest::mouseClick(f().Control<QPushButton>("Scram"), Qt::LeftButton);
      f().Tick();
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(60);
  }

 private slots:
  void init() {
    p_ = test_support::NewProgram();
    QVERIFY(test_support::ShowAndWait(&f()));
    // The first tick draws the map and fills the safety rod's channel, as the program's timer
    // does before anyone can reach a button; arming before it is no lesson's moment.
    f().Tick();
  }
  void cleanup() { p_.reset(); }

  // The count after the first ten rounds against after the last of 100 (10 000 ticks and 100 trips
  // and re-arms in all): a little allocated a round would leave 90 times as much standing. (A new
  // palette for Scram's red caption at every trip left 52 KB a round in the style's cache.)
  void theMemoryInUseStaysFlatOverTripsAndReArms() {
    constexpr int kTicksARound = 100;
    for (int round = 0; round < 10; ++round)
      Round(kTicksARound);
    const std::size_t settled = BytesInUse();
    for (int round = 0; round < 90; ++round)
      Round(kTicksARound);
    const std::size_t after = BytesInUse();
    QVERIFY(s().Tripped);
    const long grown = static_cast<long>(after) - static_cast<long>(settled);
    qInfo("bytes in use after 10 rounds %zu, after 100 rounds %zu (%+ld)", settled, after, grown);
    QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::MemorySoakTest)
#include "memory_soak_test.moc"
