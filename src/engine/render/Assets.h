#pragma once
// Where the files shipped with the game (fonts) are, the first of: $TP_ASSETS when set; the "assets"
// folder next to the executable (a build tree); "../share/tapparty/assets" from the executable's folder
// (an installed game: /usr/bin/tapparty finds /usr/share/tapparty/assets).
#include <string>

namespace engine {

std::string AssetsDirectory();
// The same choice for a given executable folder and value of TP_ASSETS (null: unset). When neither
// folder exists, the one next to the executable, so that errors name where the files were looked for.
std::string AssetsDirectoryFor(const std::string& executableDir, const char* assetsEnv);
// A file inside the assets folder, e.g. AssetPath("fonts/DejaVuSans-Bold.ttf").
std::string AssetPath(const std::string& relative);

}  // namespace engine
