// The cost of a tick with the store full, side by side with the least such a tick must do, and
// what the shell adds to put a frame on screen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench/form1_rate.h"
#include "shell/qt/frame_view.h"
#include "shell/qt/program.h"
#include "shell/startup.h"
#include "shell/tick.h"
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

// Phases 4 to 13 of the tick with 99999 neutrons at the start of every timed tick.
void BM_SimulationTick(benchmark::State& bench) {
  auto s = RenderedState();
  test_support::FillStore(*s, 1);
  const auto full = std::make_unique<std::array<Neutron, kStoreSlots + 1>>(s->Neutrons);
  for (auto _ : bench) {
    bench.PauseTiming();
    s->Neutrons = *full;
    s->NextFree = kStoreSlots;
    bench.ResumeTiming();
    SimulationStep(*s);
    benchmark::DoNotOptimize(s->NextFree);
  }
  bench.SetItemsProcessed(bench.iterations() * kFullStore);
}
BENCHMARK(BM_SimulationTick)->Unit(benchmark::kMillisecond);

// The floor: the frame's background, then one pass that draws twice, moves, tests the edge and
// draws the square of every neutron. Written out plainly, as the reference.
void BM_TickFloor(benchmark::State& bench) {
  auto s = RenderedState();
  test_support::FillStore(*s, 1);
  const auto full = std::make_unique<std::array<Neutron, kStoreSlots + 1>>(s->Neutrons);
  std::uint32_t* frame = s->FrameBitmap.Bits();
  const std::uint32_t* map = s->MapBitmap.Bits();
  for (auto _ : bench) {
    bench.PauseTiming();
    s->Neutrons = *full;
    bench.ResumeTiming();
    std::memcpy(frame, map, sizeof(std::uint32_t) * kImageSize * kImageSize);
    for (std::int32_t slot = 1; slot <= kFullStore; ++slot) {
      Neutron& n = s->Neutrons[slot];
      n.VX = static_cast<float>((s->Random.Next() - 0.5) * 4);
      n.VY = static_cast<float>((s->Random.Next() - 0.5) * 4);
      n.X += n.VX;
      n.Y += n.VY;
      const int cx = static_cast<int>(n.X), cy = static_cast<int>(n.Y);
      if (cx < 0 || cy < 0 || cx > kImageSize - 1 || cy > kImageSize - 1) {
        n.Alive = false;
        continue;
      }
      const std::uint32_t pen = Raster::Stored(n.Fast ? kRed : kBlack);
      for (int y = cy - 1; y <= cy + 1; ++y) {
        if (y < 0 || y >= kImageSize)
          continue;
        for (int x = cx - 1; x <= cx + 1; ++x) {
          if (x < 0 || x >= kImageSize)
            continue;
          frame[y * kImageSize + x] = (x == cx && y == cy) ? Raster::Stored(kWhite) : pen;
        }
      }
    }
    benchmark::DoNotOptimize(frame[0]);
  }
  bench.SetItemsProcessed(bench.iterations() * kFullStore);
}
BENCHMARK(BM_TickFloor)->Unit(benchmark::kMillisecond);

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
    program.form1->Image1->repaint();
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ShowFrame)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, to print the ratio of the two ticks at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        ms_[run.run_name.function_name] =
            run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }
  double Ms(const std::string& name) const {
    const auto it = ms_.find(name);
    return it == ms_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> ms_;
};

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const double form1_seconds = ostrel::TakeForm1SecondsFlag(argc, argv);
  benchmark::Initialize(&argc, argv);
  ostrel::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (form1_seconds > 0)
    ostrel::ReportForm1Rate(form1_seconds);
  // Last: the two ticks side by side, from the same run.
  const double tick = reporter.Ms("BM_SimulationTick");
  const double floor = reporter.Ms("BM_TickFloor");
  if (tick > 0 && floor > 0) {
    std::printf("\nBM_SimulationTick / BM_TickFloor = %.2f (%.3f ms / %.3f ms)\n", tick / floor,
                tick, floor);
    std::printf("frame load of a full-store tick at the 20 ms period: %.0f %%\n",
                100 * tick / 20.0);
  }
  benchmark::Shutdown();
  return 0;
}
