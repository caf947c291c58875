#include "core/save/FileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

std::optional<std::vector<uint8_t>> FileReader::Read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 4096> chunk{};
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}
