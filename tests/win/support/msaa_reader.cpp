// Prints "name|role|value" of the client object of the window whose
// handle is the first argument, as a screen reader in its own process
// would read it.
#include "accessible_reader.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[1], nullptr, 10)));
    const std::string text = testing_support::reading_text(testing_support::read_accessible(window));
    std::fputs(text.c_str(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    return 0;
}
