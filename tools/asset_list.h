// The generated resource files, by file name, each with the code that
// makes its bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct asset {
    std::string file;
    std::function<std::vector<uint8_t>()> make;
};

const std::vector<asset>& asset_list();
