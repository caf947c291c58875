#pragma once
// Where the files shipped with the game (fonts) are: $TP_ASSETS when set, else the "assets" folder next
// to the executable.
#include <string>

namespace engine {

std::string AssetsDirectory();
// A file inside the assets folder, e.g. AssetPath("fonts/DejaVuSans-Bold.ttf").
std::string AssetPath(const std::string& relative);

}  // namespace engine
