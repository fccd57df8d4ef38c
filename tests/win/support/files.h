// Files as the tests read them.
#pragma once
#include <string>

namespace testing_support {

// The whole file's bytes; empty when it cannot be opened.
std::string file_bytes(const std::wstring& path);

}  // namespace testing_support
