// The desktop's sound as a listener hears it: the program plays into a sound server of the
// test's own (tests/run_with_pulseaudio.sh, a null sink) while parec records the sink's monitor.
// A seeded approach to criticality, up through the lowest range and on through the next, is
// heard as clicks at the rate the detector's readings give, the trip as an alarm within 100 ms
// of its tick, and nothing while the switch is off.

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "lesson/sound.h"
#include "shell/commands.h"
#include "tests/support/heard.h"
#include "tests/support/windows.h"

namespace ostrel {
namespace {

constexpr double kNsPerSample = 1e9 / lesson::kSampleRate;

// What parec records, with the time each sample was played at: the monitor gives samples as the
// sink plays them, so each sample's time is read from when its block arrived, the earliest
// arrival for its count being the truest.
class Recorder {
 public:
  explicit Recorder(const QElapsedTimer& clock) : clock_(clock) {
    parec_.setProgram(QStringLiteral("parec"));
    parec_.setArguments({QStringLiteral("--device=recorded.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=5")});
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { Read(); });
    parec_.start();
  }
  ~Recorder() {
    parec_.kill();
    parec_.waitForFinished();
  }
  void Read() {
    const std::int64_t now = clock_.nsecsElapsed();
    carry_ += parec_.readAllStandardOutput();
    const qsizetype whole = carry_.size() / 2 * 2;
    for (qsizetype i = 0; i < whole; i += 2) {
      const auto sample = static_cast<std::int16_t>(
          static_cast<std::uint8_t>(carry_[i]) | (static_cast<std::uint8_t>(carry_[i + 1]) << 8));
      samples_.push_back(static_cast<float>(sample) / 32767.0F);
    }
    carry_.remove(0, whole);
    first_at_ = std::min(first_at_, now - static_cast<std::int64_t>(
                                              static_cast<double>(samples_.size()) * kNsPerSample));
  }
  const std::vector<float>& Samples() const { return samples_; }
  std::int64_t TimeOf(std::size_t sample) const {
    return first_at_ + static_cast<std::int64_t>(static_cast<double>(sample) * kNsPerSample);
  }
  std::size_t SampleAt(std::int64_t ns) const {
    const double s = static_cast<double>(ns - first_at_) / kNsPerSample;
    return static_cast<std::size_t>(std::clamp(s, 0.0, static_cast<double>(samples_.size())));
  }
  QString Said() { return QString::fromLocal8Bit(parec_.readAllStandardError()); }
  bool Running() const { return parec_.state() == QProcess::Running; }

 private:
  const QElapsedTimer& clock_;
  QProcess parec_;
  QByteArray carry_;
  std::vector<float> samples_;
  std::int64_t first_at_ = std::numeric_limits<std::int64_t>::max();
};

struct TickHeard {
  std::int64_t ns;  // when the tick had run
  lesson::Reading reading;
};

}  // namespace

class SoundPlaybackTest : public QObject {
  Q_OBJECT

 private slots:
  void anApproachToCriticalityIsHeardAsTheDetectorReads() {
    QElapsedTimer clock;
    clock.start();
    Recorder recorder(clock);
    QTRY_VERIFY2_WITH_TIMEOUT(recorder.Samples().size() > 4800, qPrintable(recorder.Said()), 10000);
    auto p = test_support::NewProgram(7);
    Form1& f = *p->form1;
    QVERIFY(test_support::ShowAndWait(&f));

    // The ticks at the timer's 20 ms, each noted when it has run.
    std::vector<TickHeard> ticks;
    ticks.reserve(20000);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      f.Tick();
      ticks.push_back({clock.nsecsElapsed(), f.Driver().Observer().Readings().Newest()});
    });
    f.Tick();
    QTest::mouseClick(f.Control<QPushButton>("SCR_UP"), Qt::LeftButton);
    QTest::mouseClick(f.Control<QPushButton>("Sin"), Qt::LeftButton);
    for (int step = 0; step < kRodSteps; ++step)
      f.Run(Command::RodOut);
    timer.start();

    // A second with the switch off: silence, though the neutrons multiply.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 50, 10000);
    const std::int64_t off_until = clock.nsecsElapsed();
    f.Run(Command::Sound);
    QVERIFY(f.Driver().Sound().Playing());
    const std::size_t on_at = ticks.size();

    // Up through the lowest range, then the next, raised as a careful operator raises it.
    QTRY_VERIFY_WITH_TIMEOUT(s(p).Form1.Gauge1.Percent() > 80 || s(p).Tripped, 60000);
    QVERIFY(!s(p).Tripped);
    const std::size_t raised_at = ticks.size();
    QTest::mouseClick(f.Control<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(s(p).RangeExponent, 3);
    QTRY_VERIFY_WITH_TIMEOUT(s(p).Tripped, 60000);
    const std::size_t tripped_at = ticks.size() - 1;
    const std::int64_t tripped_ns = ticks[tripped_at].ns;
    QTRY_VERIFY_WITH_TIMEOUT(clock.nsecsElapsed() > tripped_ns + 1'500'000'000, 10000);
    timer.stop();
    QTRY_VERIFY_WITH_TIMEOUT(
        recorder.TimeOf(recorder.Samples().size()) > tripped_ns + 1'400'000'000, 10000);
    const std::vector<float>& heard = recorder.Samples();

    // Off: not a sample above the noise floor of 16-bit silence.
    const std::size_t off_end = recorder.SampleAt(off_until);
    QVERIFY(off_end > lesson::kSampleRate / 2);
    QVERIFY(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(recorder.SampleAt(ticks[0].ns)),
                        heard.begin() + static_cast<std::ptrdiff_t>(off_end),
                        [](float x) { return x == 0; }));

    // The clicks of each range against the rate the readings give, tick by tick.
    const auto compare = [&](std::size_t from, std::size_t to, const char* what) {
      double expected = 0;
      for (std::size_t i = from; i < to; ++i)
        expected += lesson::ClickRateOf(ticks[i].reading) / 50;
      // Every click of those ticks is heard within 100 ms of its tick.
      const std::size_t begin = recorder.SampleAt(ticks[from].ns);
      const std::size_t end = recorder.SampleAt(ticks[to - 1].ns + 100'000'000);
      const auto onsets =
          test_support::ClickOnsets(std::span<const float>(heard).subspan(begin, end - begin));
      const double counted = static_cast<double>(onsets.size());
      qInfo("%s: %.0f clicks heard over %.2f s, %.1f expected from the readings", what, counted,
            static_cast<double>(to - from) / 50, expected);
      QVERIFY2(expected > 40, what);
      QVERIFY2(std::abs(counted - expected) <= 0.25 * expected, what);
    };
    compare(on_at + 5, raised_at, "the lowest range");
    compare(raised_at + 1, tripped_at - 1, "the next range");

    // The alarm: sound that goes on, starting within 100 ms of the trip's tick.
    const std::size_t search_from = recorder.SampleAt(tripped_ns - 20'000'000);
    const std::int64_t onset = test_support::AlarmOnset(heard, search_from);
    QVERIFY2(onset >= 0, "no alarm heard");
    const double latency_ms =
        static_cast<double>(recorder.TimeOf(static_cast<std::size_t>(onset)) - tripped_ns) / 1e6;
    qInfo("the alarm began %.1f ms after the trip's tick", latency_ms);
    QVERIFY(latency_ms < 100);
    QVERIFY(latency_ms > -20);
    PrintTheApproach(ticks, on_at, tripped_at, recorder);
  }

 private:
  static constexpr int kRodSteps = 35;
  static SharedState& s(const std::unique_ptr<Program>& p) { return *p->state; }

  // The click rate heard against the detector's reading, half a second a line, to look at.
  static void PrintTheApproach(const std::vector<TickHeard>& ticks, std::size_t from,
                               std::size_t to, const Recorder& recorder) {
    qInfo("seconds  range  mean count  clicks/s mapped  clicks/s heard");
    for (std::size_t i = from; i + 25 <= to; i += 25) {
      double count = 0, mapped = 0;
      for (std::size_t t = i; t < i + 25; ++t) {
        count += ticks[t].reading.count / 25.0;
        mapped += lesson::ClickRateOf(ticks[t].reading) / 25.0;
      }
      const std::size_t begin = recorder.SampleAt(ticks[i].ns);
      const std::size_t end = recorder.SampleAt(ticks[i + 25].ns);
      const auto heard = test_support::ClickOnsets(
          std::span<const float>(recorder.Samples()).subspan(begin, end - begin));
      const double seconds = static_cast<double>(ticks[i + 25].ns - ticks[i].ns) / 1e9;
      qInfo("%7.1f  10^%d  %10.1f  %15.1f  %14.1f", static_cast<double>(i - from) / 50,
            ticks[i].reading.range, count, mapped, static_cast<double>(heard.size()) / seconds);
    }
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::SoundPlaybackTest)
#include "sound_playback_test.moc"
