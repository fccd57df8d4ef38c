// The main window made inside the test process as start-up makes it, and
// rounds of the work a user gives it: drags on the colour controls, values
// typed into the controls bar, tab switches from the View menu, captures,
// ruler drags, full screen and back, and the About page repainted. What it
// holds is read from handle_counts and the process's memory, so a soak can
// compare the start with the end.
#pragma once
#include <windows.h>

#include <string>

namespace corvelle {
struct main_window;
}

namespace testing_support {

// The holders' live objects by kind (handles/handles.h).
struct handle_tally {
    long gdi_objects, memory_dcs, window_dcs, kernel_handles, user_objects, other, total;
    static handle_tally now();
    std::string text() const;
};
bool operator==(const handle_tally& a, const handle_tally& b);

// What the process holds beside the holders' counts.
struct process_tally {
    SIZE_T private_bytes;  // PagefileUsage
    int windows;           // of this process, top-level and children
    DWORD gui_gdi, gui_user;  // GetGuiResources; Wine answers 0
    static process_tally now();
    std::string text() const;
};

// How much of each kind of work one round does.
struct round_mix {
    int picker_steps = 30;     // moves of one drag over the picker's field
    int slider_steps = 20;     // moves of one drag on the slider
    int typed_fields = 2;      // controls bar fields typed into
    int captures = 3;          // MSG_CAPTURE_AT to the view
    int ruler_steps = 10;      // moves of one ruler drag in the windowed view
    int full_screen_steps = 6; // moves of a ruler drag in one full-screen round trip; -1: no trip
    bool capture_mode = false; // one MSG_CAPTURE_BEGIN / MSG_CAPTURE_END
    int about_repaints = 0;    // the About page opened and its picture repainted; 0: not opened
};

// What a workout did: each counted when it took effect (a tab switch when
// the tab changed, a full-screen trip when the view left the pane and came
// back, a repaint when the About picture was visible).
struct work_done {
    long rounds = 0, drag_steps = 0, typed_chars = 0, tab_switches = 0, captures = 0, ruler_steps = 0,
         full_screen_trips = 0, about_openings = 0, about_repaints = 0;
    std::string text() const;
};
work_done operator-(const work_done& a, const work_done& b);

class program_workout {
public:
    // Loads tessel.dll and makes the main window with no settings file.
    program_workout();
    ~program_workout();
    program_workout(const program_workout&) = delete;
    program_workout& operator=(const program_workout&) = delete;

    HWND main() const { return main_; }
    bool complete() const;  // the window, both panes, the controls, the view and the bar
    void round(const round_mix& mix);

    work_done done;  // so far

private:
    corvelle::main_window& state() const;
    void command(int id) const;
    void drag(HWND control, int steps, int phase);
    void type_field(int id, const std::wstring& text);
    void ruler_drag(int steps, bool to_the_edge);
    void capture_at(int x, int y, int zoom);
    void capture_mode();
    void full_screen_trip(int steps);
    void about_page(int repaints);

    HMODULE library_ = nullptr;
    HWND main_ = nullptr;
    HWND view_ = nullptr, ruler_pane_ = nullptr, bar_ = nullptr;
    unsigned char start_minimised_ = 0;
};

}  // namespace testing_support
