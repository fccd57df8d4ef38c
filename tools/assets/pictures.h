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
