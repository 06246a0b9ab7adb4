#include "tools/painting_list.h"

namespace ostrel::pictures {
namespace {

struct Step {
  MaterialCode code;
  int x0, x1, y0, y1;  // inclusive
};

// Steps 1 to 57: rectangles, each over what the earlier ones left.
constexpr Step kRectangles[] = {
    {Air, 0, 523, 0, 522},             // background
    {LightWater, 50, 456, 0, 516},     // pool water
    {Steel, 48, 49, 0, 261},           // pool wall, left, upper
    {Steel, 49, 50, 322, 518},         // pool wall, left, lower
    {Steel, 457, 458, 0, 262},         // pool wall, right, upper
    {Steel, 457, 458, 322, 518},       // pool wall, right, lower
    {Steel, 49, 94, 517, 518},         // pool floor, left part
    {Steel, 423, 458, 517, 518},       // pool floor, right part
    {Steel, 93, 424, 513, 521},        // room under the floor
    {Air, 95, 422, 515, 521},          // room interior
    {Steel, 248, 249, 515, 521},       // room tube, left wall
    {Steel, 258, 259, 515, 521},       // room tube, right wall
    {Aluminium, 118, 395, 53, 406},    // tank shell
    {HeavyWater, 120, 393, 55, 404},   // tank interior
    {Air, 120, 238, 55, 58},           // gas space, left
    {Air, 270, 393, 55, 57},           // gas space, right
    {Aluminium, 118, 119, 407, 438},   // tank wall below the tank, left
    {Aluminium, 394, 395, 407, 512},   // tank wall below the tank, right
    {Aluminium, 164, 209, 0, 54},      // vertical air tube, walls
    {Air, 166, 207, 0, 54},            // vertical air tube, interior
    {Aluminium, 239, 269, 0, 172},     // central channel, walls
    {LightWater, 241, 267, 0, 168},    // central channel, water
    {Aluminium, 240, 268, 169, 356},   // fuel element box
    {LightWater, 242, 266, 169, 356},  // fuel element water
    {Aluminium, 236, 243, 357, 404},   // small tube, left
    {Air, 238, 241, 359, 404},         // small tube, left, interior
    {Aluminium, 264, 271, 357, 404},   // small tube, right
    {Air, 266, 269, 359, 404},         // small tube, right, interior
    {LightWater, 244, 263, 357, 406},  // water column below the element
    {Aluminium, 250, 258, 357, 432},   // lower guide tube
    {Air, 253, 255, 357, 432},         // lower guide tube, interior
    {Aluminium, 248, 260, 433, 442},   // lower guide tube, end block
    {Steel, 242, 243, 407, 440},       // duct, left inner wall
    {Steel, 264, 265, 407, 440},       // duct, right inner wall
    {Steel, 224, 243, 425, 426},       // duct, left step
    {Steel, 264, 289, 425, 426},       // duct, right step
    {Steel, 224, 225, 425, 440},       // duct, left outer wall, upper
    {Steel, 288, 289, 425, 512},       // duct, right outer wall
    {Steel, 93, 225, 439, 440},        // horizontal duct, upper wall
    {Steel, 93, 225, 481, 482},        // horizontal duct, lower wall
    {Steel, 224, 225, 481, 512},       // duct, left outer wall, lower
    {Absorber, 50, 102, 260, 261},     // left beam tube, upper liner
    {Absorber, 51, 102, 322, 323},     // left beam tube, lower liner
    {Absorber, 101, 102, 262, 321},    // left beam tube, end liner
    {Air, 0, 100, 262, 321},           // left beam tube, wide part
    {Absorber, 101, 201, 281, 303},    // left beam tube, narrow part liners and end
    {Air, 101, 199, 283, 301},         // left beam tube, narrow part
    {Aluminium, 202, 234, 281, 303},   // converter box
    {Air, 202, 233, 282, 302},         // converter box interior
    {Fuel, 226, 230, 282, 302},        // converter
    {Absorber, 412, 456, 261, 262},    // right beam tube, upper liner
    {Absorber, 412, 456, 322, 323},    // right beam tube, lower liner
    {Absorber, 412, 413, 263, 321},    // right beam tube, end liner
    {Air, 414, 523, 263, 321},         // right beam tube, wide part
    {Aluminium, 289, 364, 279, 304},   // right beam tube, narrow part walls, inner section
    {Absorber, 365, 413, 279, 304},    // right beam tube, narrow part walls, outer section
    {Air, 291, 523, 281, 302},         // right beam tube, narrow part
};

// Step 58: the upper guide tube, band by band; column 254 is the drive shaft throughout.
struct GuideTubeBand {
  int y0, y1, left0, left1, right0, right1;
};
constexpr GuideTubeBand kGuideTube[] = {
    {0, 32, 250, 251, 257, 258},   {33, 33, 248, 251, 257, 260},   {34, 34, 247, 251, 257, 261},
    {35, 40, 246, 247, 261, 262},  {41, 41, 247, 250, 258, 261},   {42, 46, 248, 250, 258, 260},
    {47, 116, 250, 250, 258, 258}, {117, 154, 250, 251, 257, 258}, {155, 168, 251, 251, 257, 257},
};
constexpr int kShaftColumn = 254;

// Step 59: the centre of the fuel element.
constexpr Step kFuelElementCentre[] = {
    {Aluminium, 251, 251, 169, 356},  {Aluminium, 257, 257, 169, 356},  // rod tube
    {Fuel, 242, 243, 169, 341},       {Fuel, 245, 245, 169, 341},       // plates, left
    {Fuel, 247, 247, 169, 341},       {Fuel, 249, 249, 169, 341},
    {Fuel, 259, 259, 169, 341},       {Fuel, 261, 261, 169, 341},  // plates, right
    {Fuel, 263, 263, 169, 341},       {Fuel, 265, 266, 169, 341},
    {ControlRod, 252, 256, 169, 341},  // control rod
    {Air, 252, 256, 342, 356},         // below the rod
};

class Painter {
 public:
  explicit Painter(Raster& picture) : picture_(picture) {}
  void Fill(MaterialCode code, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x)
        picture_.SetPixel(x, y, kShippedColors[code]);
    }
  }
  void Fill(const Step& s) { Fill(s.code, s.x0, s.x1, s.y0, s.y1); }
  void Dot(MaterialCode code, int x, int y) { Fill(code, x, x, y, y); }

 private:
  Raster& picture_;
};

void PaintGuideTube(Painter& p) {
  for (const GuideTubeBand& band : kGuideTube) {
    for (int y = band.y0; y <= band.y1; ++y) {
      p.Fill(Aluminium, band.left0, band.left1, y, y);
      p.Fill(Aluminium, band.right0, band.right1, y, y);
      p.Fill(Air, band.left1 + 1, band.right0 - 1, y, y);
      p.Dot(Steel, kShaftColumn, y);
    }
  }
}

int SafetyRodColumn(int y) {
  return y <= 2 ? 341 : 342 - (21 * y + 39) / 94;
}

void PaintSafetyChannel(Painter& p) {
  for (int y = 0; y <= 258; ++y) {
    const int left = 337 - (13 * y + 12) / 58;
    const int right = 346 - (21 * y + 18) / 94;
    p.Dot(Steel, left, y);
    p.Dot(Steel, right, y);
    p.Fill(Air, left + 1, right - 1, y, y);
    p.Dot(SafetyRod, SafetyRodColumn(y), y);
  }
  // The closed lower end.
  p.Fill(Steel, 279, 281, 259, 259);
  p.Fill(Air, 282, 287, 259, 259);
  p.Dot(SafetyRod, 284, 259);
  p.Dot(Steel, 288, 259);
  p.Fill(Steel, 281, 283, 260, 260);
  p.Dot(SafetyRod, 284, 260);
  p.Fill(Air, 285, 287, 260, 260);
  p.Dot(Steel, 288, 260);
  p.Fill(Steel, 283, 288, 261, 261);
}

}  // namespace

Raster PaintCorePicture() {
  Raster picture(kCorePictureWidth, kCorePictureHeight);
  Painter p(picture);
  for (const Step& s : kRectangles)
    p.Fill(s);
  PaintGuideTube(p);
  for (const Step& s : kFuelElementCentre)
    p.Fill(s);
  PaintSafetyChannel(p);
  return picture;
}

Raster PaintLegendSwatches() {
  Raster picture(kCorePictureWidth, kLegendPictureHeight, kWhite);
  for (int x = 0; x < picture.Width(); ++x)
    picture.SetPixel(x, 0, kBlack);
  for (int code = 0; code < kMaterialCount; ++code) {
    const Swatch s = kSwatches[code];
    for (int y = s.top; y < s.top + kSwatchSize; ++y) {
      for (int x = s.left; x < s.left + kSwatchSize; ++x) {
        const bool border = y == s.top || x == s.left || y == s.top + kSwatchSize - 1 ||
                            x == s.left + kSwatchSize - 1;
        picture.SetPixel(x, y, border ? kBlack : kShippedColors[code]);
      }
    }
  }
  return picture;
}

}  // namespace ostrel::pictures
