/*
 * Opens a file, checks it through its descriptor, then hands it out as a stream or reads its
 * beginning into memory. Checking the descriptor rather than the path means the file examined is
 * the one read.
 */
#include "engine/render/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// The open file and its size, once it is known to be a regular file of at most `maxSize` bytes; -1
// with the reason in `error` otherwise.
int OpenChecked(const std::string& path, size_t maxSize, size_t& size, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here, before the type
    // check could refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return -1;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxSize) {
        error = "too big";
        ::close(fd);
        return -1;
    }
    size = static_cast<size_t>(st.st_size);
    return fd;
}

}  // namespace

std::FILE* OpenAssetFile(const std::string& path, size_t maxSize, std::string& error) {
    size_t size = 0;
    const int fd = OpenChecked(path, maxSize, size, error);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        // Take the reason before close, which may change errno. After a successful fdopen the
        // stream owns the descriptor instead.
        error = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

bool ReadAssetFile(const std::string& path, size_t limit, size_t maxSize, std::vector<char>& out,
                   std::string& error) {
    out.clear();
    size_t size = 0;
    const int fd = OpenChecked(path, maxSize, size, error);
    if (fd < 0) return false;
    // maxSize judges the whole file, limit only what is read: with limit 4 and maxSize 50, a
    // 30-byte file gives 4 bytes and a 100-byte one is refused.
    const size_t want = std::min(limit, size);
    out.resize(want);
    size_t done = 0;
    while (done < want) {
        const ssize_t n = ::read(fd, out.data() + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
        // The file became shorter after its size was taken; the resize below drops the unread
        // tail.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return true;
}

}  // namespace engine
