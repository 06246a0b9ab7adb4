// The cost of a tick with the store full, side by side with the least such a tick must do, and
// what the shell adds to put a frame on screen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/form1_rate.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "lesson/period.h"
#include "lesson/sound.h"
#include "physics/interactions.h"
#include "physics/neutron_store.h"
#include "physics/slot_words.h"
#include "physics/transport.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/program.h"
#include "shell/startup.h"
#include "shell/tick.h"
#include "shell/trend_picture.h"
#include "state/materials.h"
#include "tests/support/full_store.h"

namespace ostrel {
namespace {

constexpr int kFullStore = kStoreSlots - 1;

std::unique_ptr<SharedState> RenderedState() {
  auto s = std::make_unique<SharedState>();
  s->Clocks.RandomSeed = [] { return 20261216u; };
  StartUp(*s);
  Timer1Timer(*s);
  return s;
}

// Times `work` with 99999 neutrons in the store at its start, every time, as the phases `before` it
// leave them (the frame's background is copied first).
void TimeOnFullStore(benchmark::State& bench, void (*before)(SharedState&),
                     void (*work)(SharedState&)) {
  auto s = RenderedState();
  test_support::FillStore(*s, 1);
  s->FrameBitmap.CopyRect(s->MapBitmap, s->FrameRect);
  before(*s);
  const test_support::StoreSnapshot start(*s);
  for (auto _ : bench) {
    bench.PauseTiming();
    start.Restore(*s);
    bench.ResumeTiming();
    work(*s);
    benchmark::DoNotOptimize(s->NextFree);
  }
  bench.SetItemsProcessed(bench.iterations() * kFullStore);
}
void Nothing(SharedState&) {}

// Phases 4 to 13 of the tick with 99999 neutrons at the start of every timed tick.
void BM_SimulationTick(benchmark::State& bench) {
  TimeOnFullStore(bench, Nothing, SimulationStep);
}
BENCHMARK(BM_SimulationTick)->Unit(benchmark::kMillisecond);

// The same tick with the lesson watching and the trend window shown: after every tick the
// observer's look, and after every tick (/1, the worst) or every tenth (/10, as both shells run
// it) the period's fit and the trend's picture drawn anew. Beside BM_SimulationTick, what the
// lesson adds to a tick.
lesson::Observer* watching = nullptr;
Raster* trend = nullptr;
std::int64_t ticks_between_drawings = 1;
std::int64_t ticks_watched = 0;
void SimulationStepWatched(SharedState& s) {
  SimulationStep(s);
  watching->AfterTick(s);
  if (ticks_watched++ % ticks_between_drawings != 0)
    return;
  benchmark::DoNotOptimize(lesson::PeriodOf(*watching).growth);
  DrawTrend(*trend, *watching);
  LabelTrend(*trend, s);
}
void BM_WatchedSimulationTick(benchmark::State& bench) {
  auto observer = std::make_unique<lesson::Observer>();
  Raster picture(kTrendWidth, kTrendHeight);
  watching = observer.get();
  trend = &picture;
  ticks_between_drawings = bench.range(0);
  ticks_watched = 0;
  TimeOnFullStore(bench, Nothing, SimulationStepWatched);
}
BENCHMARK(BM_WatchedSimulationTick)
    ->Arg(1)
    ->Arg(kTrendTicksBetweenDrawings)
    ->Unit(benchmark::kMillisecond);

// The tick as the driver runs it with the sound off (/0) and on (/1): the observer's look, the
// sound's after it, and, on, the tick's 20 ms of samples rendered as a shell renders them. On a
// full store the detector stands at the top of its range: the densest clicks.
lesson::Sound* heard = nullptr;
std::array<std::int16_t, lesson::kSamplesPerTick> heard_samples{};
void SimulationStepHeard(SharedState& s) {
  SimulationStep(s);
  watching->AfterTick(s);
  heard->AfterTick(*watching);
  if (heard->Playing())
    heard->Render(heard_samples);
  benchmark::DoNotOptimize(heard_samples.data());
}
void BM_HeardSimulationTick(benchmark::State& bench) {
  auto observer = std::make_unique<lesson::Observer>();
  auto sound = std::make_unique<lesson::Sound>();
  sound->SetOn(bench.range(0) != 0);
  watching = observer.get();
  heard = sound.get();
  TimeOnFullStore(bench, Nothing, SimulationStepHeard);
}
BENCHMARK(BM_HeardSimulationTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the lesson adds alone, on a full store with two minutes of readings behind it.
void BM_TheLessonAfterATick(benchmark::State& bench) {
  auto s = RenderedState();
  test_support::FillStore(*s, 1);
  auto observer = std::make_unique<lesson::Observer>();
  for (int tick = 0; tick < kTrendTicks; ++tick)
    observer->AfterTick(*s);
  Raster picture(kTrendWidth, kTrendHeight);
  for (auto _ : bench) {
    observer->AfterTick(*s);
    benchmark::DoNotOptimize(lesson::PeriodOf(*observer).growth);
    DrawTrend(picture, *observer);
    LabelTrend(picture, *s);
  }
}
BENCHMARK(BM_TheLessonAfterATick)->Unit(benchmark::kMicrosecond);

// Each of the tick's three passes over the store alone, from the store as the phases before it
// leave it: where a full-store tick's time goes.
void BM_Pass(benchmark::State& bench, void (*before)(SharedState&), void (*pass)(SharedState&)) {
  TimeOnFullStore(bench, before, pass);
}
void UpToTheInteractions(SharedState& s) {
  TransportPass(s);
  DetectorStep(s);
  CheckDetectorTrip(s);
  s.FuelThermals = 0;
}
void UpToTheCompaction(SharedState& s) {
  UpToTheInteractions(s);
  InteractionPass(s);
  SourceBirth(s);
  BackgroundBirth(s);
}
BENCHMARK_CAPTURE(BM_Pass, TransportPass, Nothing, TransportPass)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, InteractionPass, UpToTheInteractions, InteractionPass)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, CompactNeutrons, UpToTheCompaction, CompactNeutrons)
    ->Unit(benchmark::kMillisecond);

// The floor: the least work any tick over a full store must do, and nothing more. The frame's
// background is copied; then every neutron, in slot order, is read, given its two draws where it
// stands thermal on matter (the map read at its cell), moved, tested once against the map's edge,
// and its 3 x 3 square is written once. The work is laid out as fast as we know how: the map read
// at every cell in a loop that does nothing else (its reads go to random places, and such a loop
// has many under way at once), the walkers found from those bytes 64 slots at a time, their draws
// made in a loop of their own, the moves and squares in a fourth, so that no loop waits on a draw
// or a jump it cannot foresee. It keeps nothing for a next tick; its materials and its list of
// walkers go into the state's work space.
void TickFloor(SharedState& s) {
  std::int32_t* const walkers = s.Walkers.data();
  std::uint8_t* const materials = s.Meetings.data();
  std::uint32_t* const frame = s.FrameBitmap.Bits();
  std::memcpy(frame, s.MapBitmap.Bits(), sizeof(std::uint32_t) * kImageSize * kImageSize);
  for (std::int32_t slot = 1; slot <= kFullStore; ++slot) {
    const Cell c = s.NeutronCells[slot];
    materials[slot] = s.CoreMap[c.X][c.Y];
  }
  const auto* const fast = reinterpret_cast<const unsigned char*>(s.Neutrons.Fast.data());
  std::int32_t count = 0;
  std::int32_t first = 1;
  for (; kFullStore + 1 - first >= 64; first += 64) {
    std::uint64_t found = 0;
    for (int at = 0; at < 64; at += 8) {
      const std::uint64_t thermal = ~EightSlots(fast + first + at) & kEveryByte;
      found |= GatherTopBits((thermal << 7) & NotZero(EightSlots(materials + first + at))) << at;
    }
    for (; found != 0; found &= found - 1)
      walkers[count++] = first + std::countr_zero(found);
  }
  for (std::int32_t slot = first; slot <= kFullStore; ++slot) {
    walkers[count] = slot;
    count += static_cast<int>(!s.Neutrons.Fast[slot]) & static_cast<int>(materials[slot] != Air);
  }
  std::uint32_t state = s.Random.State();
  for (std::int32_t i = 0; i < count; ++i) {
    Motion& n = s.Neutrons.Motions[walkers[i]];
    n.VX = static_cast<float>((RandomGenerator::Uniform(RandomGenerator::Step(state)) - 0.5) * 4);
    state = RandomGenerator::StepTwice(state);
    n.VY = static_cast<float>((RandomGenerator::Uniform(state) - 0.5) * 4);
  }
  s.Random.SetState(state);
  for (std::int32_t slot = 1; slot <= kFullStore; ++slot) {
    Motion& n = s.Neutrons.Motions[slot];
    n.X += n.VX;
    n.Y += n.VY;
    const int cx = static_cast<int>(n.X), cy = static_cast<int>(n.Y);
    if (static_cast<unsigned>(cx) >= kImageSize || static_cast<unsigned>(cy) >= kImageSize) {
      s.Neutrons.Alive[slot] = false;
      continue;
    }
    s.NeutronCells[slot] = {static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy)};
    const std::uint32_t pen = Raster::Stored(s.Neutrons.Fast[slot] ? kRed : kBlack);
    if (cx == 0 || cy == 0 || cx == kImageSize - 1 || cy == kImageSize - 1) {
      // At the frame's edge the square is clipped, pixel by pixel; it is rare.
      for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
          if (static_cast<unsigned>(x) < kImageSize && static_cast<unsigned>(y) < kImageSize)
            frame[y * kImageSize + x] = (x == cx && y == cy) ? Raster::Stored(kWhite) : pen;
        }
      }
      continue;
    }
    // Each row as one 64-bit store and one 32-bit store, the fewest stores of its pixels.
    const std::uint64_t two_pens = pen | std::uint64_t{pen} << 32;
    const std::uint64_t pen_and_inside = pen | std::uint64_t{Raster::Stored(kWhite)} << 32;
    std::uint32_t* q = frame + (cy - 1) * kImageSize + (cx - 1);
    for (const std::uint64_t first_two : {two_pens, pen_and_inside, two_pens}) {
      std::memcpy(q, &first_two, sizeof first_two);
      q[2] = pen;
      q += kImageSize;
    }
  }
}

void BM_TickFloor(benchmark::State& bench) {
  TimeOnFullStore(bench, Nothing, TickFloor);
}
BENCHMARK(BM_TickFloor)->Unit(benchmark::kMillisecond);

// The tick and its floor in turns, each from the same full store, and the median of each: a
// shared machine has stretches in which everything runs slower, and two benchmarks run one after
// the other can meet different ones, while ticks taken in turns meet the same.
struct TickAndFloor {
  double tick_ms = 0;
  double floor_ms = 0;
};
TickAndFloor TimeTickAgainstFloor(int rounds) {
  auto s = RenderedState();
  test_support::FillStore(*s, 1);
  const test_support::StoreSnapshot start(*s);
  const RandomGenerator random = s->Random;
  std::vector<double> ticks, floors;
  auto time = [&](void (*work)(SharedState&), std::vector<double>& into) {
    start.Restore(*s);
    s->Random = random;
    const auto begin = std::chrono::steady_clock::now();
    work(*s);
    into.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count());
  };
  for (int round = 0; round < rounds; ++round) {
    time(SimulationStep, ticks);
    time(TickFloor, floors);
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  };
  return {median(ticks), median(floors)};
}

// The first tick, which paints the whole map and fills the safety rod channel.
void BM_FirstTick(benchmark::State& bench) {
  auto s = RenderedState();
  for (auto _ : bench) {
    s->FirstTick = true;
    Timer1Timer(*s);
  }
}
BENCHMARK(BM_FirstTick)->Unit(benchmark::kMillisecond);

// The shell's share of every tick: the frame copied to Image1 and the view repainted.
void BM_ShowFrame(benchmark::State& bench) {
  auto state = std::make_unique<SharedState>();
  Program program(std::move(state));
  program.state->Form1.Timer1.Enabled = false;
  program.form1->Mirror();
  program.form1->show();
  QApplication::processEvents();
  SharedState& s = *program.state;
  program.form1->Tick();
  program.form1->Tick();
  for (auto _ : bench) {
    s.Form1.Image1.CopyRect(s.FrameBitmap, s.FrameRect);
    program.form1->Control<FrameView>("Image1")->repaint();
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ShowFrame)->Unit(benchmark::kMicrosecond);

// The reporter that --benchmark_format asks for, as the library would pick it.
std::unique_ptr<benchmark::BenchmarkReporter> ReporterForFormat(const std::string& format) {
  if (format == "json")
    return std::make_unique<benchmark::JSONReporter>();
  if (format == "csv")
    return std::make_unique<benchmark::CSVReporter>();
  return std::make_unique<benchmark::ConsoleReporter>();
}

// The --benchmark_format flag's value, read before the library takes its flags.
std::string FormatFlag(int argc, char** argv) {
  const std::string prefix = "--benchmark_format=";
  std::string format = "console";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
      format = argv[i] + prefix.size();
  }
  return format;
}

// Shows every report through the reporter of the chosen format and keeps each benchmark's time
// per iteration, to give the ratio of the two ticks at the end.
class RecordingReporter : public benchmark::BenchmarkReporter {
 public:
  explicit RecordingReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown)
      : shown_(std::move(shown)) {}
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    shown_->ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        ms_[run.run_name.function_name] =
            run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }
  void Finalize() override { shown_->Finalize(); }
  double Ms(const std::string& name) const {
    const auto it = ms_.find(name);
    return it == ms_.end() ? 0 : it->second;
  }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  std::map<std::string, double> ms_;
};

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const double form1_seconds = ostrel::TakeNumberFlag(argc, argv, "--form1_seconds=", 3);
  const auto tick_floor_rounds =
      static_cast<int>(ostrel::TakeNumberFlag(argc, argv, "--tick_floor_rounds=", 400));
  const std::string format = ostrel::FormatFlag(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  ostrel::RecordingReporter reporter(ostrel::ReporterForFormat(format));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Our own lines go where they do not spoil a machine-readable report.
  FILE* notes = format == "console" ? stdout : stderr;
  if (form1_seconds > 0)
    ostrel::ReportForm1Rate(form1_seconds, notes);
  // Last: the two ticks side by side, taken in turns, when both were asked for.
  if (reporter.Ms("BM_SimulationTick") > 0 && reporter.Ms("BM_TickFloor") > 0 &&
      tick_floor_rounds > 0) {
    const ostrel::TickAndFloor both = ostrel::TimeTickAgainstFloor(tick_floor_rounds);
    std::fprintf(notes,
                 "\nBM_SimulationTick / BM_TickFloor = %.2f (%.3f ms / %.3f ms, the medians of %d "
                 "of each taken in turns)\n",
                 both.tick_ms / both.floor_ms, both.tick_ms, both.floor_ms, tick_floor_rounds);
    std::fprintf(notes, "frame load of a full-store tick at the 20 ms period: %.0f %%\n",
                 100 * both.tick_ms / 20.0);
  }
  benchmark::Shutdown();
  return 0;
}
