// A 5 x 7 pixel font for the text of the generated pictures. It holds only
// the glyphs those pictures use, so a new text may need new glyphs.
#pragma once
#include "assets/image.h"

#include <string>

// Advance of one character at scale 1: five columns and a one-column gap.
constexpr int glyph_advance = 6;
// Cap height; g and p hang two rows below it.
constexpr int glyph_height = 7;

// Width in pixels of text at a scale, without the gap after the last glyph.
int text_width(const std::string& text, int scale = 1);

// Draws text with its top-left corner at (x, y), each font pixel a square
// of scale x scale; throws std::invalid_argument for a character the font
// lacks, so a missing glyph is never left blank.
void draw_text(argb_image& img, int x, int y, const std::string& text, uint32_t colour, int scale = 1);
