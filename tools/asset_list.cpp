/*
 * Pairs each resource file name with a function that draws or computes its content and encodes it
 * to bytes. Fixed names come first, then bitmaps named from resource ids, two for each row of the
 * ruler tile table. Building the table draws nothing: the work happens when a caller runs an
 * entry's make, and again on each further run. The ids have to differ, or two entries would share
 * a name.
 */
#include "tools/asset_list.h"

#include "assets/pictures.h"
#include "assets/win_formats.h"
#include "res/resource_ids.h"
#include "ruler/core/side_ruler_tiles.h"
#include "tessel/core/palette.h"

#include <string>

const std::vector<asset>& asset_list() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays good for callers.
    static const std::vector<asset> list = [] {
        std::vector<asset> list = {
            {"app_icon.ico",
             [] {
                 std::vector<argb_image> sizes;
                 for (int size : {128, 96, 72, 64, 48, 32, 24, 16}) sizes.push_back(draw_app_icon(size));
                 return encode_ico(sizes);
             }},
            {"copy_icon.ico", [] { return encode_ico({draw_copy_icon()}); }},
            {"tool_capture.ico", [] { return encode_ico({draw_target_icon()}); }},
            {"tool_eyedropper.ico", [] { return encode_ico({draw_pipette_icon()}); }},
            {"tool_ruler.ico", [] { return encode_ico({draw_dashed_rect_icon()}); }},
            {"tool_hand.ico", [] { return encode_ico({draw_hand_icon()}); }},
            {"tool_fullscreen.ico", [] { return encode_ico({draw_corner_arrows_icon(true)}); }},
            {"tool_zoom_in.ico", [] { return encode_ico({draw_zoom_icon(true)}); }},
            {"tool_zoom_out.ico", [] { return encode_ico({draw_zoom_icon(false)}); }},
            {"tool_windowed.ico", [] { return encode_ico({draw_corner_arrows_icon(false)}); }},
            {"drag.cur", [] { return encode_mono_cur(draw_drag_cursor()); }},
            {"hand.cur", [] { return encode_mono_cur(draw_hand_cursor()); }},
            {"zoom_in.cur", [] { return encode_mono_cur(draw_zoom_cursor(true)); }},
            {"zoom_out.cur", [] { return encode_mono_cur(draw_zoom_cursor(false)); }},
            // Not a resource: the build copies it beside the program.
            {"tutor.dat", [] { return encode_bmp24(draw_tutor_picture()); }},
            {"palette_1001.bin", [] { return tessel::palette_bytes(tessel::web_palette()); }},
            {"palette_1002.bin", [] { return tessel::palette_bytes(tessel::system_palette()); }},
            {"palette_1003.bin", [] { return tessel::palette_bytes(tessel::ramp_palette()); }},
        };
        // Bitmaps are named by their resource ids.
        auto bmp_name = [](int id) { return "bitmap_" + std::to_string(id) + ".bmp"; };
        for (const auto& tile : ruler::tile_table) {
            // Copied, because the lambdas run after this loop has ended. draw_ruler_tile looks the
            // zoom up in this same table and takes the last match, so zooms must be distinct for a
            // row to get its own tile.
            const int zoom = tile.zoom;
            list.push_back({bmp_name(tile.horizontal_id), [zoom] { return encode_bmp24(draw_ruler_tile(zoom, false)); }});
            list.push_back({bmp_name(tile.vertical_id), [zoom] { return encode_bmp24(draw_ruler_tile(zoom, true)); }});
        }
        list.push_back({bmp_name(IDB_ABOUT), [] { return encode_bmp24(draw_about_picture()); }});
        // True puts the right angle of each triangle towards the image's corner, false turns it
        // towards the centre.
        list.push_back({bmp_name(ruler::enlarge_corner_id), [] { return encode_bmp24(draw_corner_image(true)); }});
        list.push_back({bmp_name(ruler::restore_corner_id), [] { return encode_bmp24(draw_corner_image(false)); }});
        return list;
    }();
    return list;
}
