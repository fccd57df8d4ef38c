// The maker's home page, opened from the Help menu and the About page.
#pragma once

namespace corvelle {

constexpr const wchar_t* home_page_address = L"https://corvelle.example.com/";

}  // namespace corvelle
