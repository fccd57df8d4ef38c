// Writers for the Windows resource file formats the resource scripts
// include: icon groups (.ico), cursors (.cur), bitmaps (.bmp) and raw data.
#pragma once
#include "assets/image.h"
#include <string>
#include <vector>

std::vector<uint8_t> encode_ico(const std::vector<argb_image>& sizes);
std::vector<uint8_t> encode_mono_cur(const mono_image& cursor);
std::vector<uint8_t> encode_bmp24(const argb_image& picture);

void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
