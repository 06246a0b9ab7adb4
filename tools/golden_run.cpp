#include "tools/golden_run.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "instruments/distributions.h"
#include "lang/language.h"
#include "physics/neutron_store.h"
#include "platform/random.h"
#include "shell/control_table.h"
#include "shell/startup.h"
#include "shell/tick.h"
#include "state/materials.h"

namespace ostrel::golden {
namespace {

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

// What a control shows, by its kind.
void Add(Fnv1a& h, const LabelModel& m) {
  h.Text(m.Caption);
  h.U32(m.FontColor);
}
void Add(Fnv1a& h, const ButtonModel& m) {
  h.Text(m.Caption);
  h.Bool(m.Visible);
  h.U32(m.FontColor);
  h.I32(m.HiddenAndShown);
}
void Add(Fnv1a& h, const CheckBoxModel& m) {
  h.Text(m.Caption);
  h.Bool(m.Checked);
  h.Bool(m.Visible);
  h.Bool(m.Enabled);
}
void Add(Fnv1a& h, const SpinButtonModel& m) {
  std::uint64_t bits;
  std::memcpy(&bits, &m.Position, sizeof bits);
  h.Word(bits, 8);
}
void Add(Fnv1a& h, const MemoModel& m) {
  h.Text(m.Text);
  h.U32(m.Color);
}
void Add(Fnv1a& h, const TimerModel& m) {
  h.Bool(m.Enabled);
  h.I32(m.Interval);
}

// Every control of a window's rows, in the table's order, with its count of changes where it
// keeps one.
template <class Window>
void AddControls(Fnv1a& h, std::span<const controls::Row<Window>> rows, const Window& model) {
  for (const controls::Row<Window>& row : rows) {
    std::visit([&](auto member) { Add(h, model.*member); }, row.shows);
    if (row.changes != nullptr)
      h.Word(model.*(row.changes), 8);
  }
}

// The whole session of the operator's that every scenario stands beside: most rules meet in it
// over a long run. The numbers are ticks counted from 1.
void ActWholeSession(SharedState& s, int tick) {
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

// The scenarios' operators. Each acts before the tick given, counted from 1; tick 1 draws the
// map, so that anything placed on it comes before tick 2 at the earliest.

void Withdraw(SharedState& s, int steps) {
  for (int i = 0; i < steps; ++i)
    SpinButton1UpClick(s);
}

// Armed, the rod right out and the source in: the chain reaction runs up.
void StartTheChainReaction(SharedState& s) {
  SCR_UPClick(s);
  Withdraw(s, 35);
  SinClick(s);
}

// Thermal neutrons standing still on the cells of a column, rows 283 to 300.
// A neutron put into the next free slot, as only a test may put one.
void AddNeutron(SharedState& s, float x, float y, bool fast, float vx = 0, float vy = 0) {
  PutNeutron(s, s.NextFree, {.X = x, .Y = y, .VX = vx, .VY = vy, .Fast = fast, .Alive = true});
  ++s.NextFree;
}

void PlaceThermalColumn(SharedState& s, float x) {
  for (int row = 283; row <= 300; ++row)
    AddNeutron(s, x, static_cast<float>(row) + 0.5f, false);
}

void ActNot(SharedState&, int) {}

void ActManualScram(SharedState& s, int tick) {
  if (tick == 2) {
    SCR_UPClick(s);
    Withdraw(s, 10);
  }
  if (tick == 30)
    ScramClick(s);
}

void ActHighDensityTrip(SharedState& s, int tick) {
  if (tick == 2)
    StartTheChainReaction(s);
}

// Armed in the lowest range, then a higher one with the two first neutrons alone.
void ActLowDensityTrip(SharedState& s, int tick) {
  if (tick == 2)
    SCR_UPClick(s);
  if (tick == 5)
    Button3Click(s);
}

// The highest range, and three thermal neutrons on every cell of fuel, as a reactor running far
// above its power has them: the power trips before the detector's density could.
void ActPowerTrip(SharedState& s, int tick) {
  if (tick != 2)
    return;
  SCR_UPClick(s);
  for (int i = 0; i < 3; ++i)
    Button3Click(s);
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      if (s.CoreMap[x][y] != Fuel)
        continue;
      for (int i = 0; i < 3; ++i)
        AddNeutron(s, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, false);
    }
  }
}

void ActSourceInAndOut(SharedState& s, int tick) {
  if (tick == 2)
    SinClick(s);
  if (tick == 60)
    SoutClick(s);
}

// Thermal neutrons in the converter's fuel, in its window: some make a fast child, none fissions.
void ActConverter(SharedState& s, int tick) {
  if (tick == 2)
    PlaceThermalColumn(s, 228.5f);
}

// Thermal neutrons in the entrance window of the right beam tube: sent along it.
void ActCollimationWindow(SharedState& s, int tick) {
  if (tick == 2)
    PlaceThermalColumn(s, 293.5f);
}

// Burn-up on, as only a test can set it (the check box is hidden and disabled), and fissions.
void ActBurnUp(SharedState& s, int tick) {
  if (tick == 1)
    s.Form1.Burnout.Checked = true;
  if (tick == 2)
    StartTheChainReaction(s);
}

// Every slot but the overflow slot taken, as a full store leaves it: the births of the next tick
// go to the overflow slot and are lost.
void ActFullStore(SharedState& s, int tick) {
  if (tick != 2)
    return;
  RandomGenerator g;
  g.Seed(7);
  while (s.NextFree < kStoreSlots) {
    const auto x = static_cast<float>(g.Next() * 523);
    const auto y = static_cast<float>(g.Next() * 523);
    const bool fast = g.Next() < 0.5;
    AddNeutron(s, x, y, fast, fast ? 3.0f : 1.0f, fast ? -4.0f : 0.5f);
  }
}

// Both profiles measured and plotted while the source runs.
void ActMeasurements(SharedState& s, int tick) {
  if (tick == 2) {
    SinClick(s);
    Button1Click(s);
    Button2Click(s);
  }
}

// The language toggled while tripped, the alarm standing, and back.
void ActLanguageDuringTrip(SharedState& s, int tick) {
  if (tick == 2)
    SCR_UPClick(s);
  if (tick == 5)
    ScramClick(s);
  if (tick == 8 || tick == 12)
    LanguageClick(s);
}

constexpr int kStartUpTicks[] = {1, 2, 10};
constexpr int kManualScramTicks[] = {29, 30, 40};
constexpr int kHighDensityTicks[] = {200};
constexpr int kLowDensityTicks[] = {4};
constexpr int kPowerTripTicks[] = {2};
// The trip itself and a while after it, whenever the rules bring it.
constexpr int kTripAndAfter[] = {0, 50};
constexpr int kTripAndJustAfter[] = {0, 5};
constexpr int kSourceTicks[] = {59, 60, 120};
constexpr int kConverterTicks[] = {2, 10, 40};
constexpr int kCollimationTicks[] = {2, 3, 20};
constexpr int kBurnUpTicks[] = {150, 300};
constexpr int kFullStoreTicks[] = {2, 3};
constexpr int kMeasurementTicks[] = {50, 101, 150};
constexpr int kLanguageTicks[] = {7, 8, 12};
constexpr int kWholeSessionTicks[] = {500, 1000, 1500, 2000, 2500, 3000};

constexpr Scenario kScenarios[] = {
    {"start-up", "the map drawn on the first tick, the two first neutrons' first moves", 101,
     kStartUpTicks, ActNot},
    {"manual-scram", "the rod withdrawn while armed, then the manual scram", 102, kManualScramTicks,
     ActManualScram},
    {"high-density-trip", "the chain reaction up to the detector's high-density trip", 103,
     kHighDensityTicks, ActHighDensityTrip, kTripAndAfter},
    {"low-density-trip", "a higher range with few neutrons: the low-density trip", 104,
     kLowDensityTicks, ActLowDensityTrip, kTripAndJustAfter},
    {"power-trip", "thermal neutrons on all the fuel in the highest range: the power trip", 105,
     kPowerTripTicks, ActPowerTrip, kTripAndJustAfter},
    {"source-in-and-out", "the source's births, and none once it is out", 106, kSourceTicks,
     ActSourceInAndOut},
    {"converter", "thermal neutrons in the converter's fuel make fast ones", 107, kConverterTicks,
     ActConverter},
    {"collimation-window", "thermal neutrons sent along the right beam tube", 108,
     kCollimationTicks, ActCollimationWindow},
    {"burn-up", "fissions with burn-up on: the fuel burns", 109, kBurnUpTicks, ActBurnUp},
    {"full-store", "a full store: births into the overflow slot, lost", 110, kFullStoreTicks,
     ActFullStore},
    {"measurements", "both density profiles measured and plotted", 111, kMeasurementTicks,
     ActMeasurements},
    {"language-during-trip", "the language toggled and back while tripped", 112, kLanguageTicks,
     ActLanguageDuringTrip},
    {"whole-session", "a long session where most rules meet", 20261216, kWholeSessionTicks,
     ActWholeSession},
};

}  // namespace

std::span<const Scenario> Scenarios() {
  return kScenarios;
}

std::uint64_t PhysicsDigestOf(const SharedState& s) {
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
  h.Bool(s.FirstTick);
  for (std::int32_t v : {s.RodMinX, s.RodMaxX, s.RodMinY, s.RodMaxY, s.SafetyTopX, s.SafetyTopY,
                         s.SafetyBottomY, s.RodPos, s.FuelThermals, s.TotalFissions,
                         s.RangeExponent, s.HorizCountdown, s.VertCountdown})
    h.I32(v);
  for (bool v : {s.Tripped, s.SourceIn, s.HorizMeasuring, s.VertMeasuring})
    h.Bool(v);
  h.Float(s.PowerLevel);
  return h.Value();
}

std::uint64_t ControlsDigestOf(const SharedState& s) {
  Fnv1a h;
  AddControls(h, controls::kForm1, s.Form1);
  AddControls(h, controls::kForm2, s.Form2);
  AddControls(h, controls::kForm3, s.Form3);
  Add(h, s.Form2);
  Add(h, s.Form3);
  return h.Value();
}

Figures FiguresOf(const SharedState& s) {
  Figures f;
  for (std::int32_t slot = 1; slot < s.NextFree; ++slot)
    f.live_neutrons += s.Neutrons[slot].Alive ? 1 : 0;
  f.fissions = s.TotalFissions;
  f.rod_position = s.Form1.CRPos.Caption;
  f.power_level = s.PowerLevel;
  f.range = s.RangeExponent;
  f.tripped = s.Tripped;
  f.alarm = s.Form1.Memo1.Text;
  return f;
}

namespace {

Digest DigestAt(const Scenario& scenario, std::string moment, int tick, const SharedState& s) {
  return {scenario.name,      std::move(moment),   tick,
          PhysicsDigestOf(s), ControlsDigestOf(s), FiguresOf(s)};
}

std::string MomentAfterFirstTrip(int ticks) {
  return ticks == 0 ? "first-trip" : "first-trip+" + std::to_string(ticks);
}

}  // namespace

std::vector<Digest> Run(const Scenario& scenario,
                        const std::function<void(int tick, const SharedState&)>& after_tick) {
  auto s = std::make_unique<SharedState>();
  s->Clocks.RandomSeed = [seed = scenario.seed] { return seed; };
  // A counter that moves by the same step at every reading: the frame load reads 50 on every tick.
  s->Clocks.PerformanceCounter = [counter = std::int64_t{0}]() mutable { return counter += 1000; };
  StartUp(*s);

  std::vector<Digest> digests;
  auto next_tick = scenario.digest_ticks.begin();
  auto next_after_trip = scenario.after_first_trip.begin();
  int first_trip = 0;  // the tick at which the armed circuit first tripped
  bool armed = !s->Tripped;
  const auto done = [&] {
    return next_tick == scenario.digest_ticks.end() &&
           next_after_trip == scenario.after_first_trip.end();
  };
  for (int tick = 1; !done() && tick <= kLongestScenario; ++tick) {
    scenario.act(*s, tick);
    Timer1Timer(*s);
    if (after_tick)
      after_tick(tick, *s);
    if (first_trip == 0 && armed && s->Tripped)
      first_trip = tick;
    armed = !s->Tripped;
    if (next_tick != scenario.digest_ticks.end() && *next_tick == tick) {
      digests.push_back(DigestAt(scenario, "", tick, *s));
      ++next_tick;
    }
    if (first_trip != 0 && next_after_trip != scenario.after_first_trip.end() &&
        first_trip + *next_after_trip == tick) {
      digests.push_back(DigestAt(scenario, MomentAfterFirstTrip(*next_after_trip), tick, *s));
      ++next_after_trip;
    }
  }
  // A moment that never came says so in its line.
  for (; next_after_trip != scenario.after_first_trip.end(); ++next_after_trip)
    digests.push_back({scenario.name, MomentAfterFirstTrip(*next_after_trip), 0, 0, 0, {}});
  return digests;
}

std::vector<Digest> RunAll() {
  std::vector<Digest> all;
  for (const Scenario& scenario : Scenarios()) {
    const std::vector<Digest> digests = Run(scenario);
    all.insert(all.end(), digests.begin(), digests.end());
  }
  return all;
}

namespace {

// A text in double quotes, with its quotes, backslashes and line ends escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    if (c == '\n' || c == '\r') {
      out += c == '\n' ? "\\n" : "\\r";
      continue;
    }
    out += c;
  }
  return out + '"';
}

std::string Hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

}  // namespace

std::string FormatDigests(const std::vector<Digest>& digests) {
  std::string out;
  for (const Digest& d : digests) {
    const Figures& f = d.figures;
    char power[32];
    std::snprintf(power, sizeof power, "%.9g", static_cast<double>(f.power_level));
    out.append(d.scenario);
    if (!d.moment.empty())
      out.append(" ").append(d.moment);
    if (d.tick == 0) {
      out.append(" never\n");
      continue;
    }
    out.append(" tick ").append(std::to_string(d.tick));
    out.append(" physics ").append(Hex(d.physics)).append(" controls ").append(Hex(d.controls));
    out.append(" neutrons ").append(std::to_string(f.live_neutrons));
    out.append(" fissions ").append(std::to_string(f.fissions));
    out.append(" CRPos ").append(Quoted(f.rod_position));
    out.append(" PowerLevel ").append(power);
    out.append(" range ").append(std::to_string(f.range));
    out.append(f.tripped ? " tripped" : " armed");
    out.append(" alarm ").append(Quoted(f.alarm)).append("\n");
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> PartsOfLine(const std::string& line) {
  // The words, a quoted text one word.
  std::vector<std::string> words;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    std::string word;
    if (line[at] == '"') {
      word += line[at++];
      while (at < line.size() && line[at] != '"') {
        if (line[at] == '\\' && at + 1 < line.size())
          word += line[at++];
        word += line[at++];
      }
      if (at < line.size())
        word += line[at++];
    } else {
      while (at < line.size() && line[at] != ' ')
        word += line[at++];
    }
    words.push_back(word);
  }
  std::vector<std::pair<std::string, std::string>> parts;
  std::size_t at = 0;
  std::string key;
  for (; at < words.size() && words[at] != "tick"; ++at)
    key += (key.empty() ? "" : " ") + words[at];
  parts.emplace_back("scenario", key);
  while (at < words.size()) {
    const std::string& name = words[at++];
    if (name == "armed" || name == "tripped") {
      parts.emplace_back("circuit", name);
      continue;
    }
    parts.emplace_back(name, at < words.size() ? words[at++] : "");
  }
  return parts;
}

}  // namespace ostrel::golden
