#include "physics/interactions.h"

#include <cstdint>

#include "physics/neutron_store.h"

namespace ostrel {
namespace {

constexpr int kFullBurnUp = 50;

bool InCollimationWindow(int cx, int cy) { return cx >= 291 && cx <= 295 && cy >= 281 && cy <= 301; }
bool InConverterWindow(int cx, int cy) { return cx >= 226 && cx <= 230 && cy >= 281 && cy <= 301; }

// Thermal neutrons entering the right beam tube are sent along it, nearly level.
void Collimate(SharedState& s, Neutron& n) {
  n.VX = static_cast<float>(s.Random.Next() * 4 * 0.5);
  n.VY = static_cast<float>((s.Random.Next() - 0.5) * 0.32);
}

// Water: a fast neutron may become thermal, a thermal one stays so; failing that, either may die.
void Moderate(SharedState& s, Neutron& n, double thermalise, double absorb) {
  if (s.Random.Next() < thermalise) {
    n.Fast = false;
  } else if (s.Random.Next() < absorb) {
    n.Alive = false;
  }
}

void Absorb(SharedState& s, Neutron& n) {
  if (!n.Fast || s.Random.Next() < 0.2) n.Alive = false;
}

// The converter turns thermal neutrons into fast ones flying left, down the left beam tube.
void Convert(SharedState& s, const Neutron& n) {
  if (s.Random.Next() >= 0.075) return;
  const auto dx = static_cast<float>(s.Random.Next() - 1);
  const auto dy = static_cast<float>((s.Random.Next() - 0.5) * 0.08);
  SpawnNeutron(s, n.X, n.Y, dx, dy);
}

void BurnUp(SharedState& s, int cx, int cy, int burn) {
  const auto burnt = static_cast<std::uint8_t>(burn + 1);
  s.BurnMap[cx][cy] = burnt;
  s.MapBitmap.SetPixel(cx, cy, BlendColor(burnt, kFullBurnUp, s.LegendColors[Fuel + 1],
                                          s.LegendColors[Waste + 1]));
}

void Fission(SharedState& s, Neutron& n, int cx, int cy, int burn) {
  // The counter stops at its largest value instead of overflowing.
  if (s.TotalFissions < INT32_MAX) ++s.TotalFissions;
  if (s.Form1.Burnout.Checked) BurnUp(s, cx, cy, burn);
  n.Alive = false;
  for (int child = 0; child < 3; ++child) {
    const auto dx = static_cast<float>(s.Random.Next() - 0.5);
    const auto dy = static_cast<float>(s.Random.Next() - 0.5);
    SpawnNeutron(s, n.X, n.Y, dx, dy);
  }
}

void ThermalInFuel(SharedState& s, Neutron& n, int cx, int cy) {
  if (InConverterWindow(cx, cy)) {
    Convert(s, n);
    return;
  }
  ++s.FuelThermals;
  const int burn = s.BurnMap[cx][cy];
  const double fission = (kFullBurnUp - burn) * 0.03 / kFullBurnUp;
  if (s.Random.Next() < fission) {
    Fission(s, n, cx, cy, burn);
    return;
  }
  const double absorption = burn * 0.005 / kFullBurnUp;
  if (s.Random.Next() < absorption) n.Alive = false;
}

void Interact(SharedState& s, Neutron& n, int cx, int cy) {
  switch (s.CoreMap[cx][cy]) {
    case LightWater:
      Moderate(s, n, 0.6, 0.03);
      break;
    case HeavyWater:
      Moderate(s, n, 0.3, 0.007);
      break;
    case ControlRod:
    case Absorber:
    case SafetyRod:
      Absorb(s, n);
      break;
    case Fuel:
      if (!n.Fast) ThermalInFuel(s, n, cx, cy);
      break;
    default:  // air, steel, source, aluminium: nothing happens
      break;
  }
}

}  // namespace

void InteractionPass(SharedState& s) {
  const std::int32_t last = s.NextFree - 1;
  for (std::int32_t slot = 1; slot <= last; ++slot) {
    Neutron& n = s.Neutrons[slot];
    if (!n.Alive) continue;
    const int cx = static_cast<int>(n.X);
    const int cy = static_cast<int>(n.Y);
    if (!n.Fast && InCollimationWindow(cx, cy)) Collimate(s, n);
    Interact(s, n, cx, cy);
  }
}

TColor BlendColor(std::uint8_t a, std::uint8_t b, TColor c, TColor d) {
  if (b == 0) return c & 0x00FFFFFFu;
  const std::int32_t keep = b - a;
  auto channel = [&](std::uint8_t cc, std::uint8_t dc) {
    return static_cast<TColor>((keep * cc + a * dc) / b);
  };
  return channel(RedOf(c), RedOf(d)) | (channel(GreenOf(c), GreenOf(d)) << 8) |
         (channel(BlueOf(c), BlueOf(d)) << 16);
}

}  // namespace ostrel
