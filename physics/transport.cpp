#include "physics/transport.h"

namespace ostrel {
namespace {

constexpr int kLastMapCell = kImageSize - 1;

void CountForDistributions(SharedState& s, const Neutron& n, int cx, int cy) {
  if (s.HorizMeasuring && cy > 210 && cy < 310) {
    (n.Fast ? s.HorizFast : s.HorizThermal)[cx] += 1.0f;
  }
  if (s.VertMeasuring && cx > 212 && cx < 312) {
    (n.Fast ? s.VertFast : s.VertThermal)[cy] += 1.0f;
  }
}

void ThermalStep(SharedState& s, Neutron& n, int cx, int cy) {
  if (n.Fast || s.CoreMap[cx][cy] == Air) return;
  n.VX = static_cast<float>((s.Random.Next() - 0.5) * 4);
  n.VY = static_cast<float>((s.Random.Next() - 0.5) * 4);
}

// Fast neutrons in red, thermal ones in black: a 3 x 3 square around the cell, white inside.
void DrawNeutron(SharedState& s, const Neutron& n, int cx, int cy) {
  s.FrameBitmap.SetPen(n.Fast ? kRed : kBlack);
  s.FrameBitmap.Rectangle(cx - 1, cy - 1, cx + 2, cy + 2);
}

}  // namespace

void TransportPass(SharedState& s) {
  const std::int32_t last = s.NextFree - 1;
  for (std::int32_t slot = 1; slot <= last; ++slot) {
    Neutron& n = s.Neutrons[slot];
    if (!n.Alive) continue;
    const int cx = static_cast<int>(n.X);
    const int cy = static_cast<int>(n.Y);
    CountForDistributions(s, n, cx, cy);
    ThermalStep(s, n, cx, cy);
    n.X = n.X + n.VX;
    n.Y = n.Y + n.VY;
    // Truncation toward zero keeps a coordinate in (-1, 0) in column or row 0.
    const int nx = static_cast<int>(n.X);
    const int ny = static_cast<int>(n.Y);
    if (nx < 0 || ny < 0 || nx > kLastMapCell || ny > kLastMapCell) {
      n.Alive = false;
      continue;
    }
    DrawNeutron(s, n, nx, ny);
  }
}

}  // namespace ostrel
