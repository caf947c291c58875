// Writes the game's icon into a freedesktop icon theme folder at the sizes desktops ask for:
//   tapparty-icon DIR   ->   DIR/48x48/apps/tapparty.png ... DIR/256x256/apps/tapparty.png
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/AppIcon.h"
#include "engine/render/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tapparty-icon DIR\n");
        return 2;
    }
    for (int size : std::array{32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        if (!engine::SavePng(*art::AppIcon(size), (dir / "tapparty.png").string(), error)) {
            std::fprintf(stderr, "tapparty-icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
