#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

bool Usable(const char* path) { return path && path[0] == '/'; }

// Without the trailing slashes; "" for the root itself.
std::string Trimmed(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

}  // namespace

std::string DataFolderFrom(const char* xdgDataHome, const char* home, const char* accountHome,
                           const std::string& org, const std::string& app) {
    std::string base;
    if (Usable(xdgDataHome)) {
        base = Trimmed(xdgDataHome);
    } else if (Usable(home)) {
        base = Trimmed(home) + "/.local/share";
    } else if (Usable(accountHome)) {
        base = Trimmed(accountHome) + "/.local/share";
    } else {
        return {};
    }
    return base + "/" + org + "/" + app;
}

std::string DefaultDataFolder(const std::string& org, const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The account entry is looked up only when the environment names no home.
    const std::string account = Usable(xdg) || Usable(home) ? std::string() : AccountHome();
    return DataFolderFrom(xdg, home, account.c_str(), org, app);
}

bool PrepareDataFolder(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder named";
        return false;
    }
    // Each missing part is made in turn, as `mkdir -p` does, readable by the user alone.
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            const int why = errno;
            struct stat st {};
            // A part that exists but may not be made again (EACCES in a parent we may not write).
            if (::stat(part.c_str(), &st) != 0) {
                error = "cannot create " + dir;
                if (part != dir) error += " (at " + part + ")";
                error += std::string(": ") + std::strerror(why);
                return false;
            }
        }
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        error = "cannot create " + dir + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = dir + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace engine
