#include "core/save/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// Names tried before giving up: each is taken only by a file someone else made, at one chance in
// 2^48.
constexpr int kTempAttempts = 100;

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

uint64_t RandomBits() {
    uint64_t bits = 0;
#ifdef __EMSCRIPTEN__
    // The browser's runtime has no getrandom; its getentropy reads the page's crypto source.
    if (::getentropy(&bits, sizeof bits) == 0) return bits;
#else
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
#endif
    // No kernel randomness yet (early boot): the process and the clock still make names that differ
    // between writers; a name that is taken anyway is skipped.
    static uint64_t counter = 0;
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(::getpid()) << 32) ^ ++counter;
}

}  // namespace

std::string AtomicFileWriter::NewTempPathFor(const std::string& path) {
    std::array<char, 16> suffix{};
    std::snprintf(suffix.data(), suffix.size(), "%012llx",
                  static_cast<unsigned long long>(RandomBits() & 0xffffffffffffull));
    return path + ".tmp-" + suffix.data();
}

int AtomicFileWriter::RemoveStaleTemps(const std::string& path, int minAgeSeconds) {
    const auto slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* dir = ::opendir(FolderOf(path).c_str());
    if (!dir) return 0;
    const int dirFd = ::dirfd(dir);
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos)
            continue;
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || now - st.st_mtime < minAgeSeconds)
            continue;
        if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::string AtomicFileWriter::TempPathFor(const std::string& path, int /*attempt*/) {
    return NewTempPathFor(path);
}

int AtomicFileWriter::CreateTemp(const std::string& path, std::string& tempPath) {
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        tempPath = TempPathFor(path, attempt);
        // O_EXCL: only a file this call creates; O_NOFOLLOW: a planted link fails instead of leading
        // the write elsewhere.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST && errno != ELOOP && errno != EINTR) return -1;
    }
    return -1;
}

bool AtomicFileWriter::Write(const std::string& path, std::span<const uint8_t> bytes) {
    std::string temp;
    const int fd = CreateTemp(path, temp);
    if (fd < 0) return false;
    bool ok = WriteTemp(fd, bytes);
    // close() can report a write error that the earlier calls did not.
    if (::close(fd) != 0) ok = false;
    if (ok && Replace(temp, path)) return true;
    ::unlink(temp.c_str());
    return false;
}

bool AtomicFileWriter::WriteTemp(int fd, std::span<const uint8_t> bytes) {
    return WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

bool AtomicFileWriter::Replace(const std::string& tempPath, const std::string& path) {
    if (std::rename(tempPath.c_str(), path.c_str()) != 0) return false;
    // The rename itself lives in the folder; flush it too so the new name survives a power loss.
    // The file is already replaced, so a folder that cannot be flushed is not a failure.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
