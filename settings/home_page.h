// The maker's home page, opened from the Help menu and the About page, and
// the text the About page shows for it.
#pragma once

namespace corvelle {

constexpr const wchar_t* home_page_address = L"https://corvelle.example.com/";
constexpr const wchar_t* home_page_text = L"corvelle.example.com";

}  // namespace corvelle
