// An edit field whose sunken client edge is drawn as a flat frame: an
// outer line in the frame colour and an inner line in the fill colour
// while the field is editable, in COLOR_BTNFACE while it is not.
#pragma once
#include "ui/core/edit_selection.h"
#include "ui/window_record.h"

#include <memory>
#include <optional>

namespace corvelle {

struct edit_frame {
    COLORREF frame_color;
    COLORREF fill_color;  // the field's interior: COLOR_WINDOW or COLOR_3DLIGHT
    int control_id;
    unsigned char editable;  // 0: the inner line is COLOR_BTNFACE
};

// How the frame's editable flag starts.
enum class framed_edit_kind {
    color_panel,  // always 1; the panel clears it when it turns read-only
    toolbar,      // 0 only when the extra style is exactly ES_READONLY
};

// Owns the frame data the subclassed edit draws from; the window dies with
// its parent.
class framed_edit {
public:
    window_record record = {};
    std::unique_ptr<edit_frame> frame;

    framed_edit() = default;
    framed_edit(framed_edit&&) noexcept = default;
    framed_edit& operator=(framed_edit&& other) noexcept;
    ~framed_edit();

    HWND window() const { return record.window; }
    // While the edit changes its text (a key, a paste, a set text: its
    // parent's EN_UPDATE comes then), the selection it had before; nothing
    // at other times.
    std::optional<edit_selection> selection_before_change() const;
    // The name a screen reader hears for the field, in place of the
    // label before it.
    void set_accessible_name(const wchar_t* name);
    // Sets the frame's editable flag and repaints the frame.
    void set_editable(unsigned char editable);

private:
    void detach();
};

// An edit of WS_EX_CLIENTEDGE and style extra_style | WS_CHILD | WS_VISIBLE
// | WS_TABSTOP, empty, in the GUI font. Raises winexception.
framed_edit create_framed_edit(HINSTANCE instance, HWND parent, int control_id, int x, int y, int width, int height,
                               DWORD extra_style, COLORREF frame_color, COLORREF fill_color,
                               framed_edit_kind kind = framed_edit_kind::color_panel);

}  // namespace corvelle
