#include "settings/core/ini_value.h"

#include "ui/core/decimal_text.h"

namespace corvelle {

std::wstring ini_buffer_text(const std::wstring& stored) { return stored.substr(0, ini_buffer_chars - 1); }

int ini_value_from_text(const std::wstring& text) { return text.empty() ? -1 : decimal_value(text); }

}  // namespace corvelle
