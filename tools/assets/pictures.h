// The rules that draw the generated pictures.
#pragma once
#include "assets/image.h"

// Application icon: a hue and saturation wheel in a dark rim with a white
// pick ring at its centre, supersampled for smooth edges.
argb_image draw_app_icon(int size);

// Copy button icon: 16 x 16, two overlapping pages, a dark grey outline
// round a white fill, the front page with a folded top-right corner.
argb_image draw_copy_icon();

// Picker drag cursor: 32 x 32, hotspot (7, 7), a ring 15 pixels across, a
// black circle with a white circle just inside it, transparent elsewhere.
mono_image draw_drag_cursor();

// Side ruler tile for one row of the tile table, white with grey marks:
// horizontal, length x 15, the major mark down column 0, the baseline along
// row 14 and ticks rising from it; vertical is the same turned, the major
// mark along row 0, the baseline down column 14, ticks leftwards.
argb_image draw_ruler_tile(int zoom, bool vertical);

// Capture view corner image, 14 x 14: four grey right-angled triangles of
// side 4 inside a 1-pixel white margin, right angles in the image's corners
// (enlarge) or towards its centre (restore).
argb_image draw_corner_image(bool enlarge);

// Capture view panning cursor: 32 x 32, hotspot (0, 1), an open hand with
// the fingers upright, black outline round a white fill.
mono_image draw_hand_cursor();

// Capture view zoom cursors: 32 x 32, hotspot (0, 0), a magnifying glass
// with its lens at the top-left and a plus (zoom_in) or minus inside it.
mono_image draw_zoom_cursor(bool zoom_in);

// The picture the capture view shows before the first capture, 256 x 256,
// with nothing in it that looks clickable: the capture button's target
// icon at (tutor_icon_x, tutor_icon_y) with an arrow to the picture's right
// edge (the button stands to the right of the view) and the words "Press
// the target button to the right and drag over the screen", an area
// dragged over a piece of screen and the three steps written out below.
constexpr int tutor_icon_x = 146, tutor_icon_y = 26;
argb_image draw_tutor_picture();

// Ruler toolbar button icons, dark outlines round light fills, drawn
// supersampled; each names its subject. The capture button's target cross
// is 48 x 48, the rest 24 x 24.
argb_image draw_target_icon();
argb_image draw_pipette_icon();
argb_image draw_dashed_rect_icon();
argb_image draw_hand_icon();
// Four arrows in the corners, pointing out of the picture (outwards) or
// towards its centre.
argb_image draw_corner_arrows_icon(bool outwards);
argb_image draw_zoom_icon(bool zoom_in);

// The About page's picture, 382 x 171: a light rounded card with the
// application's wheel, its name, and a hue strip over a ruler; pure green
// (the colour drawn transparent) outside the card and nowhere inside it.
argb_image draw_about_picture();
