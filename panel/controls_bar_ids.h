// Protocol of the controls bar (class_сcontrolsbar): its private
// message and the identifiers of its children. No windows.h, so the window
// code, its functional core (ui/core/) and the tests share one list.
#pragma once

namespace corvelle {

// The bar's window class. The seventh letter is the Cyrillic es, as the
// class has always been named.
constexpr const wchar_t* controls_bar_class = L"class_\u0441controlsbar";

// Either pane -> its controls bar: rewrite the value fields (refresh_fields).
constexpr unsigned MSG_FIELDS_REFRESH = 21634;  // 0x5482

// The eleven value fields (framed edits), in id order.
constexpr int IDC_FIELD_HUE = 8000;
constexpr int IDC_FIELD_SATURATION = 8001;
constexpr int IDC_FIELD_BRIGHTNESS = 8002;
constexpr int IDC_FIELD_RED = 8003;
constexpr int IDC_FIELD_GREEN = 8004;
constexpr int IDC_FIELD_BLUE = 8005;
constexpr int IDC_FIELD_CYAN = 8006;
constexpr int IDC_FIELD_MAGENTA = 8007;
constexpr int IDC_FIELD_YELLOW = 8008;
constexpr int IDC_FIELD_BLACK = 8009;
constexpr int IDC_FIELD_HTML = 8010;
constexpr int IDC_FIELD_FIRST = IDC_FIELD_HUE;
constexpr int IDC_FIELD_LAST = IDC_FIELD_HTML;

// The unit and channel labels: 8500 "°", 8501 "%", 8502 "%", 8503 "C:",
// 8504 "%", 8505 "M:", 8506 "%", 8507 "Y:", 8508 "%", 8509 "K:", 8510 "%".
constexpr int IDC_LABEL_FIRST = 8500;
constexpr int IDC_LABEL_LAST = 8510;

constexpr int IDC_COPY_BUTTON = 9000;

// The uId of every tool of the bar's tooltip control (its tool_id).
constexpr int CONTROLS_BAR_TOOL_ID = 9500;

constexpr bool is_value_field(int id) { return id >= IDC_FIELD_FIRST && id <= IDC_FIELD_LAST; }

}  // namespace corvelle
