#pragma once

// A small pixel font (5 x 7 pixels a glyph, 6 a character's advance) for the words drawn into the
// pictures both shells show as they are (the trend's axes and key): drawn by the core, so the
// page and the desktop show the same pixels whatever fonts they have. It has the digits, the
// lowercase letters, the capitals the pictures' words begin with, and " .%-:".

#include <string_view>

#include "platform/raster.h"

namespace ostrel {

inline constexpr int kSmallGlyphWidth = 5, kSmallGlyphHeight = 7, kSmallAdvance = 6;

// Whether every character of `text` has a glyph.
bool SmallFontHas(std::string_view text);
// The text's width in pixels, its last glyph's right edge.
int SmallTextWidth(std::string_view text);
// Draws `text` with its top left at x, y on a box of `background` one pixel wider on every side,
// clipped to the picture; a character without a glyph stands as a blank.
void DrawSmallText(Raster& picture, int x, int y, std::string_view text, TColor ink,
                   TColor background);

}  // namespace ostrel
