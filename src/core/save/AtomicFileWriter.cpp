#include "core/save/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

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

}  // namespace

bool AtomicFileWriter::Write(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = TempPathFor(path);
    if (WriteTemp(temp, bytes) && Replace(temp, path)) return true;
    std::remove(temp.c_str());
    return false;
}

bool AtomicFileWriter::WriteTemp(const std::string& tempPath, std::span<const uint8_t> bytes) {
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close() can report a write error that the earlier calls did not.
    if (::close(fd) != 0) ok = false;
    return ok;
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
