// Writes every binary resource of corvelle.exe and tessel.dll into the
// folder given as the only argument. The resource scripts include them.
#include "assets/pictures.h"
#include "assets/win_formats.h"
#include "tools/asset_list.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    try {
        for (const auto& asset : asset_list()) write_file(dir + asset.file, asset.make());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
