#pragma once
// Where the game keeps its settings, the same for a window run and a headless one:
// $XDG_DATA_HOME/ORG/APP, else $HOME/.local/share/ORG/APP, else the same under the home folder of the
// user's account entry. Never a shared folder such as /tmp, never the root: with no home at all
// there is no folder and the settings live in memory.
#include <string>

namespace engine {

// From the three candidates, each null or empty when unknown; a relative path does not count.
// "" when none is usable.
std::string DataFolderFrom(const char* xdgDataHome, const char* home, const char* accountHome,
                           const std::string& org, const std::string& app);
// The same from this process's environment and account entry.
std::string DefaultDataFolder(const std::string& org, const std::string& app);

// Makes `dir` and its missing parents (private to the user); false with the reason in `error` when
// it names something other than a folder or cannot be made. A link to a folder is a folder.
bool PrepareDataFolder(const std::string& dir, std::string& error);

}  // namespace engine
