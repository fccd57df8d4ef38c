/*
 * Formats a window creation failure and shows it in an ownerless warning box, returning once that
 * is closed.
 */
#include "ui/winexception.h"

namespace corvelle {

void show_creation_error(const winexception& e) {
    wchar_t text[512];
    wsprintfW(text, L"%s Error %d", e.text, e.code);
    MessageBoxW(nullptr, text, L"Exception", MB_OK | MB_ICONWARNING);
}

}  // namespace corvelle
