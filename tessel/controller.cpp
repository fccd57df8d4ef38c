/*
 * Keeps a group of linked controls on one colour and mode by passing messages between them. The
 * link kind decides which slots exist, so it must be set before windows are attached, and windows
 * must be attached before a mode is set, or they miss it. attach makes this window the notify
 * target of each control; their reports then enter through child_notify, which updates the
 * partners and the well and reports the colour onward. The colour itself is not stored:
 * current_colour reads it back from the controls. A loaded palette map is owned here and lent to
 * the controls by pointer, so it is withdrawn before it is freed.
 */
#include "tessel/controller.h"

#include "tessel/core/color_model.h"
#include "tessel/core/link_routing.h"
#include "tessel/core/palette.h"
#include "tessel/library.h"
#include "tessel/palette_resource.h"
#include "tessel/tessel.h"

#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace tessel {

namespace {

constexpr int link_none = -1;
constexpr int link_field = 0;
constexpr int link_sliders = 1;

// Slots never attached are null: their answers count as 0.
LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return window ? SendMessageA(window, message, wparam, lparam) : 0;
}

// A notification code carries the kind of report in the TSN_FLAGS bits and the colour or slider
// value in the rest.
uint32_t flag_of(uint32_t code) { return code & TSN_FLAGS; }

class controller : public passive_control {
public:
    void paint(const PAINTSTRUCT&) override {}
    void colours_changed() override {}

    void destroy() override {
        // The controls may live on after this object, so the map is taken back from them before it
        // is deleted.
        release_map(nullptr);
        passive_control::destroy();
    }

    LRESULT user_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (common_message(message)) return control_base::user_message(message, wparam, lparam);
        switch (message) {
            case TSM_GETMODE: return mode_;
            case TSM_GETLINK: return link_;
            case TSM_GETCOLOR: return LRESULT(current_colour());
            case TSM_LOADPALETTE: load_palette(uint16_t(lparam & 0xFFFF)); return 1;
            case TSM_CHILDNOTIFY: child_notify(reinterpret_cast<const NMHDR*>(lparam)); return 0;
            case TSM_SETMODE: set_mode(int(lparam)); break;
            case TSM_SETLINK: set_link(int(lparam)); break;
            case TSM_SETCOLOR: set_colour(COLORREF(lparam), false); break;
            case TSM_ATTACH: attach(int(wparam), reinterpret_cast<HWND>(lparam)); break;
            default: break;
        }
        invalidate();
        return 0;
    }

private:
    ~controller() override = default;

    // Drops the 0x80 bit. A mode not yet set, -1, becomes 127 and so fails the range checks
    // against MODE_HSL_SATURATION.
    int mode_number() const { return mode_ & 0x7F; }

    colorref current_colour() const {
        colorref c = 0;
        if (link_ == link_field) {
            c = colorref(send(picker_, TSM_GETCOLOR)) & 0x00FFFFFF;  // whatever answers in the picker's slot
        } else if (link_ == link_sliders) {
            int s[3];
            for (int i = 0; i < 3; ++i) s[i] = int(send(sliders_[i], TSM_GETVALUE));
            if (sliders_[3]) send(sliders_[3], TSM_GETVALUE);
            c = mode_number() <= MODE_HSL_SATURATION ? compose_sliders(family_of(mode_number()), s[0], s[1], s[2]) : 0;
        }
        // Snapped here as well, so that what the controller answers is a palette colour even when
        // the controls hold one between entries.
        return palette_ ? snap_colour(*palette_, c) : c;
    }

    void set_link(int kind) {
        // Setting the same kind again keeps the attached windows. A change to the field empties
        // its three slots, well included; a change to sliders empties the sliders but keeps the
        // well, which both kinds use.
        if (kind == link_) return;
        if (kind == link_field) {
            picker_ = slider_ = well_ = nullptr;
        } else if (kind == link_sliders) {
            for (HWND& s : sliders_) s = nullptr;
        } else {
            return;
        }
        link_ = kind;
    }

    void attach(int slot, HWND window) {
        // Linking the controller to itself would feed its own reports back
        // to it without end.
        if (window && window == window_) return;
        // Slot 0 is the well in both kinds. After it come picker 1 and slider 2, or sliders 1 to
        // 4, stored at indexes 0 to 3. Any other slot, or no link yet, leaves target null and the
        // call without effect.
        HWND* target = nullptr;
        if (link_ == link_field) {
            HWND* const field_slots[] = {&well_, &picker_, &slider_};
            if (slot >= 0 && slot < 3) target = field_slots[slot];
        } else if (link_ == link_sliders) {
            if (slot == 0) target = &well_;
            else if (slot >= 1 && slot <= 4) target = &sliders_[slot - 1];
        }
        if (!target) return;
        *target = window;
        send(window, TSM_SETNOTIFYTARGET, 0, reinterpret_cast<LPARAM>(window_));
    }

    void set_colour(colorref c, bool forced) {
        // forced skips this test for callers that have just changed the mode or palette, when
        // equal readings do not prove that the controls are in step.
        if (!forced && current_colour() == c) return;
        if (link_ == link_field) {
            send(picker_, TSM_SETCOLOR, 0, LPARAM(c));
            // The picker goes first, because the slider's position is the z the picker derives
            // from the new colour.
            send(slider_, TSM_SETVALUE, 0, send(picker_, TSM_GETZ));
        } else if (link_ == link_sliders && mode_number() <= MODE_HSL_SATURATION) {
            const std::array<int, 3> s = distribute(family_of(mode_number()), c);
            // Each slider needs its own position and those of the other two. Pure red in the RGB
            // family, for example, is 255, 0, 0: the first slider gets 255 as its value and the
            // two zeros as its others.
            for (int slot = 0; slot < 3; ++slot) {
                const std::array<int, 2> others = other_positions(slot);
                send(sliders_[slot], TSM_SETVALUE, 0, s[slot]);
                send(sliders_[slot], TSM_SETOTHER, 0, s[others[0]]);
                send(sliders_[slot], TSM_SETOTHER, 1, s[others[1]]);
            }
        }
        // The well shows the colour read back, after rounding to slider units and palette
        // snapping, which may differ from c.
        send(well_, TSM_SETCOLOR, 0, LPARAM(current_colour()));
    }

    void set_mode(int m) {
        if (m == mode_) return;
        if (link_ == link_field) {
            mode_ = m;
            // Read before the mode changes and set again after it, so the colour survives the
            // change of components; the slider then takes the new z.
            const LRESULT c = send(picker_, TSM_GETCOLOR);
            send(picker_, TSM_SETMODE, 0, m);
            send(slider_, TSM_SETMODE, 0, m);
            send(picker_, TSM_SETCOLOR, 0, c);
            send(slider_, TSM_SETVALUE, 0, send(picker_, TSM_GETZ));
        } else if (link_ == link_sliders) {
            // Must be read while mode_ still holds the old mode, since the same three positions
            // compose another colour in another family. Before the first mode there is nothing to
            // read, and black is used.
            const colorref old = mode_ != -1 ? current_colour() : 0;
            mode_ = m;
            if (mode_number() <= MODE_HSL_SATURATION) {
                // A family's modes are consecutive, so any mode of family 1 gives the sliders
                // modes 3, 4 and 5.
                const int first = family_of(mode_number()) * 3;
                for (int slot = 0; slot < 3; ++slot) send(sliders_[slot], TSM_SETMODE, 0, first + slot);
                set_colour(old, true);
            }
        }
    }

    void child_notify(const NMHDR* header) {
        if (!header) return;
        const uint32_t code = header->code;
        if (flag_of(code) != TSN_CHANGING && flag_of(code) != TSN_CHANGED) return;
        // Our own reports, or a control attached in the wrong slot, would
        // otherwise answer the updates below with reports without end.
        if (header->hwndFrom == window_ || nesting_ >= max_nesting) return;
        // Updates sent below can bring further reports before they return. Four may be under way
        // inside one another; a fifth is dropped.
        ++nesting_;
        const colorref value = code & ~TSN_FLAGS;
        if (link_ == link_field) {
            if (header->hwndFrom == picker_) {
                picker_reported(value);
            } else if (header->hwndFrom == slider_) {
                // Only the picker is moved here. The well and the parent hear of the colour
                // through picker_reported, once the picker sends a report of its own.
                send(picker_, TSM_SETZ, 0, send(slider_, TSM_GETVALUE));
            }
        } else if (link_ == link_sliders) {
            slider_reported(header->hwndFrom, int(value));
        }
        --nesting_;
    }

    LRESULT picker_part_value(picker_part part) const {
        switch (part) {
            case picker_part::z: return send(picker_, TSM_GETZ);
            case picker_part::x: return send(picker_, TSM_GETX);
            default: return send(picker_, TSM_GETY);
        }
    }

    void picker_reported(colorref colour) {
        const slider_update update = slider_update_for(mode_number());
        if (update.value != picker_part::none) send(slider_, TSM_SETVALUE, 0, picker_part_value(update.value));
        if (update.other0 != picker_part::none) send(slider_, TSM_SETOTHER, 0, picker_part_value(update.other0));
        if (update.other1 != picker_part::none) send(slider_, TSM_SETOTHER, 1, picker_part_value(update.other1));
        const colorref c = palette_ ? snap_colour(*palette_, colour) : colour;
        send(well_, TSM_SETCOLOR, 0, LPARAM(c));
        notify(c);
    }

    void slider_reported(HWND sender, int value) {
        int sender_mode = MODE_RED;  // a sender outside the three slots
        for (int slot = 0; slot < 3; ++slot)
            if (sliders_[slot] && sliders_[slot] == sender) sender_mode = int(send(sender, TSM_GETMODE));
        // Modes run in threes, so the remainder is the slider's place in its family: mode 7 gives
        // 1, the second place. A mode outside the families passes nothing on.
        if (sender_mode >= 0 && sender_mode <= MODE_HSL_SATURATION)
            for (const other_target& t : pass_on_targets(sender_mode % 3))
                send(sliders_[t.slot], TSM_SETOTHER, WPARAM(t.index), value);
        const colorref c = current_colour();
        send(well_, TSM_SETCOLOR, 0, LPARAM(c));
        notify(c);
    }

    // The controls that are handed the map, by link kind; never the well.
    std::vector<HWND> map_recipients() const {
        // Empty slots stay in the list as null; send skips them, and load_palette does not record
        // them as holders.
        std::vector<HWND> out;
        if (link_ == link_field) {
            out = {picker_, slider_};
        } else if (link_ == link_sliders) {
            out.assign(std::begin(sliders_), std::end(sliders_));
        }
        return out;
    }

    // Withdraws the owned map from every control still holding it, except
    // those about to be given the next one, then frees it: nothing may
    // paint through a freed map.
    void release_map(const std::vector<HWND>* keep) {
        for (HWND holder : holders_) {
            bool kept = false;
            if (keep)
                for (HWND k : *keep) kept = kept || k == holder;
            // A holder may have been destroyed since it was given the map.
            if (!kept && IsWindow(holder)) SendMessageA(holder, TSM_SETPALETTEMAP, 0, 0);
        }
        holders_.clear();
        // A map set from outside by TSM_SETPALETTEMAP is not owned here and stays in force.
        if (palette_ == owned_.get()) palette_ = nullptr;
        owned_.reset();
    }

    void load_palette(uint16_t id) {
        const colorref before = current_colour();
        std::unique_ptr<palette_map> next;
        if (id != 0) {
            next.reset(new (std::nothrow) palette_map);
            if (next) build_map(*next, library().module, id);
        }
        std::vector<HWND> recipients = map_recipients();
        // The order matters: recipients get the new map first, then release_map takes the old one
        // from the remaining holders and frees it. With id 0, or when memory runs out, next is
        // null and the recipients are left without a map.
        for (HWND w : recipients) send(w, TSM_SETPALETTEMAP, 0, reinterpret_cast<LPARAM>(next.get()));
        release_map(&recipients);
        owned_ = std::move(next);
        palette_ = owned_.get();
        if (owned_)
            for (HWND w : recipients)
                if (w) holders_.push_back(w);

        const colorref after = current_colour();
        // The controls are given the old colour again, then the newly read one if the two still
        // differ. Removing a map in an RGB slider mode runs both steps: before is the snapped
        // colour, after the unsnapped one, and after is set last.
        if (after != before) set_colour(before, true);
        if (current_colour() != after) set_colour(after, true);
    }

    static constexpr int max_nesting = 4;

    int mode_ = -1;
    int link_ = link_none;
    HWND picker_ = nullptr, slider_ = nullptr, well_ = nullptr;
    HWND sliders_[4] = {};
    std::unique_ptr<palette_map> owned_;
    std::vector<HWND> holders_;  // controls given the owned map
    int nesting_ = 0;
};

}  // namespace

control_base* make_controller() { return new (std::nothrow) controller(); }

}  // namespace tessel
