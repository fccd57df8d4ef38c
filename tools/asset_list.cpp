#include "tools/asset_list.h"

#include "assets/pictures.h"
#include "assets/win_formats.h"
#include "tessel/core/palette.h"

const std::vector<asset>& asset_list() {
    static const std::vector<asset> list = {
        {"app_icon.ico",
         [] {
             std::vector<argb_image> sizes;
             for (int size : {128, 96, 72, 64, 48, 32, 24, 16}) sizes.push_back(draw_app_icon(size));
             return encode_ico(sizes);
         }},
        {"copy_icon.ico", [] { return encode_ico({draw_copy_icon()}); }},
        {"drag.cur", [] { return encode_mono_cur(draw_drag_cursor()); }},
        {"palette_1001.bin", [] { return tessel::palette_bytes(tessel::web_palette()); }},
        {"palette_1002.bin", [] { return tessel::palette_bytes(tessel::system_palette()); }},
        {"palette_1003.bin", [] { return tessel::palette_bytes(tessel::ramp_palette()); }},
    };
    return list;
}
