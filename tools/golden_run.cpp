#include "tools/golden_run.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "shell/startup.h"
#include "shell/tick.h"

namespace ostrel::golden {
namespace {

// After these ticks the state is digested.
constexpr int kDigestTicks[] = {1,    2,    10,   100,  250,  500,  750,  1000,
                                1250, 1500, 1750, 2000, 2250, 2500, 2750, 3000};

class Fnv1a {
 public:
  void Byte(std::uint8_t b) {
    hash_ ^= b;
    hash_ *= 0x100000001b3ull;
  }
  // Little-endian, whatever the machine, so that every platform digests the same bytes.
  void Word(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U32(std::uint32_t v) { Word(v, 4); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Bool(bool v) { Byte(v ? 1 : 0); }
  void Float(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void Text(const std::string& t) {
    U32(static_cast<std::uint32_t>(t.size()));
    for (char c : t)
      Byte(static_cast<std::uint8_t>(c));
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void Add(Fnv1a& h, const Raster& r) {
  h.I32(r.Width());
  h.I32(r.Height());
  for (int y = 0; y < r.Height(); ++y) {
    for (int x = 0; x < r.Width(); ++x)
      h.U32(r.Pixel(x, y));
  }
}

void Add(Fnv1a& h, const Grid& g) {
  for (const auto& column : g) {
    for (std::uint8_t cell : column)
      h.Byte(cell);
  }
}

void Add(Fnv1a& h, const Tally& t) {
  for (float v : t)
    h.Float(v);
}

void Add(Fnv1a& h, const Gauge& g) {
  h.I32(g.MinValue());
  h.I32(g.MaxValue());
  h.I32(g.Progress());
  h.U32(g.ForeColor());
  h.U32(g.BackColor());
}

void Add(Fnv1a& h, const PlotWindowModel& w) {
  h.Text(w.Caption);
  h.Bool(w.Visible);
  h.I32(w.Left);
  h.I32(w.Top);
  h.I32(w.Width);
  h.I32(w.Height);
  h.Text(w.Label1.Caption);
  h.Text(w.Label2.Caption);
  Add(h, w.Surface);
}

// The operator's part, done before the given tick. The numbers are ticks counted from 1.
void Act(SharedState& s, int tick) {
  auto withdraw = [&s](int steps) {
    for (int i = 0; i < steps; ++i)
      SpinButton1UpClick(s);
  };
  switch (tick) {
    case 1:  // burn-up on, as only a test can set it: the check box is hidden and disabled
      s.Form1.Burnout.Checked = true;
      break;
    case 2:  // arm, pull the rod right out, source in: the chain reaction runs up to its trip
      SCR_UPClick(s);
      withdraw(35);
      SinClick(s);
      break;
    case 150:  // both profiles, plotted on tick 249
      Button1Click(s);
      Button2Click(s);
      break;
    case 600:
      SoutClick(s);
      break;
    case 900:
      SCR_UPClick(s);
      withdraw(20);
      break;
    case 1200:  // a higher range with few neutrons: the low-density trip
      Button3Click(s);
      break;
    case 1210:  // refused outside the lowest range
      SCR_UPClick(s);
      break;
    case 1220:
      Button4Click(s);
      break;
    case 1230:
      SCR_UPClick(s);
      withdraw(25);
      SinClick(s);
      break;
    case 1500:
      LanguageClick(s);
      break;
    case 1600:  // restarted with the window open: the old curves turn pale
      Button1Click(s);
      break;
    case 1650:  // restarted while it runs
      Button1Click(s);
      break;
    case 1800:
      SCR_UPClick(s);
      break;
    case 1801:
      ScramClick(s);
      break;
    case 2000:
      SCR_UPClick(s);
      withdraw(35);
      break;
    case 2100:
      s.Form1.Slowmo.Checked = true;
      break;
    case 2200:
      s.Form1.Slowmo.Checked = false;
      break;
    case 2500:
      Button2Click(s);
      break;
    case 2800:
      for (int i = 0; i < 10; ++i)
        SpinButton1DownClick(s);
      break;
    default:
      break;
  }
}

}  // namespace

std::uint64_t DigestOf(const SharedState& s) {
  Fnv1a h;
  h.I32(s.NextFree);
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot) {
    const Neutron& n = s.Neutrons[slot];
    h.Float(n.X);
    h.Float(n.Y);
    h.Float(n.VX);
    h.Float(n.VY);
    h.Bool(n.Fast);
    h.Bool(n.Alive);
  }
  h.U32(s.Random.State());
  Add(h, s.HorizFast);
  Add(h, s.HorizThermal);
  Add(h, s.VertFast);
  Add(h, s.VertThermal);
  Add(h, s.CoreMap);
  Add(h, s.BurnMap);
  Add(h, s.MapBitmap);
  Add(h, s.FrameBitmap);
  Add(h, s.Form1.Image1);
  h.Bool(s.FirstTick);
  for (std::int32_t v : {s.RodMinX, s.RodMaxX, s.RodMinY, s.RodMaxY, s.SafetyTopX, s.SafetyTopY,
                         s.SafetyBottomY, s.RodPos, s.FuelThermals, s.TotalFissions,
                         s.RangeExponent, s.HorizCountdown, s.VertCountdown})
    h.I32(v);
  for (bool v : {s.Tripped, s.SourceIn, s.HorizMeasuring, s.VertMeasuring})
    h.Bool(v);
  h.Float(s.PowerLevel);
  const MainWindowModel& f = s.Form1;
  for (const Gauge* g : {&f.Gauge1, &f.Power, &f.Power1, &f.Gauge2})
    Add(h, *g);
  h.Text(f.Memo1.Text);
  h.U32(f.Memo1.Color);
  h.Text(f.CRPos.Caption);
  h.Text(f.Label5.Caption);
  h.Text(f.Label14.Caption);
  h.Text(f.Scram.Caption);
  h.U32(f.Scram.FontColor);
  h.Bool(f.Scram.Visible);
  h.I32(f.Scram.HiddenAndShown);
  h.I32(f.Timer1.Interval);
  Add(h, s.Form2);
  Add(h, s.Form3);
  return h.Value();
}

std::vector<TickDigest> RunSession(
    const std::function<void(int tick, const SharedState&)>& after_tick) {
  auto s = std::make_unique<SharedState>();
  s->Clocks.RandomSeed = [] { return kSeed; };
  // A counter that moves by the same step at every reading: the frame load reads 50 on every tick.
  s->Clocks.PerformanceCounter = [counter = std::int64_t{0}]() mutable { return counter += 1000; };
  StartUp(*s);

  std::vector<TickDigest> digests;
  const int* next_digest = std::begin(kDigestTicks);
  for (int tick = 1; tick <= kTicks; ++tick) {
    Act(*s, tick);
    Timer1Timer(*s);
    if (after_tick)
      after_tick(tick, *s);
    if (next_digest != std::end(kDigestTicks) && *next_digest == tick) {
      digests.push_back({tick, DigestOf(*s)});
      ++next_digest;
    }
  }
  return digests;
}

std::string FormatDigests(const std::vector<TickDigest>& digests) {
  std::string out;
  for (const TickDigest& d : digests) {
    char line[48];
    std::snprintf(line, sizeof line, "tick %d %016" PRIx64 "\n", d.tick, d.digest);
    out += line;
  }
  return out;
}

}  // namespace ostrel::golden
