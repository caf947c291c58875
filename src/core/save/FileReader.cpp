/*
 * Reads a file in one pass: open, check what was opened, then read to the end or just past the
 * cap. System errors go through OutcomeOfError, so the caller gets an outcome to act on;
 * PartySettingsScript, for one, stops saving on CannotReadNow. Once the file is open, every way
 * out closes it.
 */
#include "core/save/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string FileRead::Reason() const {
    switch (outcome) {
        case FileReadOutcome::Read:
            return "read";
        case FileReadOutcome::Missing:
            return "no such file";
        case FileReadOutcome::NotARegularFile:
            return "not a regular file";
        case FileReadOutcome::TooBig:
            return "too big";
        case FileReadOutcome::CannotReadNow:
            return std::strerror(error);
    }
    return "unknown";
}

FileReadOutcome FileReader::OutcomeOfError(int error) {
    switch (error) {
        case ENOENT:
            return FileReadOutcome::Missing;
        case ELOOP:   // a link, refused by O_NOFOLLOW
        case EISDIR:  // a folder
        case ENXIO:   // a socket, or a device with nothing behind it
        case ENODEV:
            return FileReadOutcome::NotARegularFile;
        case EFBIG:
        case EOVERFLOW:
            return FileReadOutcome::TooBig;
        // An unlisted error counts as passing, the cautious choice: a file wrongly called unusable
        // could be replaced, while one called unreadable is left alone.
        default:
            return FileReadOutcome::CannotReadNow;  // EACCES, EPERM, EIO, EMFILE, ENFILE, ENOMEM...
    }
}

int FileReader::Open(const char* path, int flags) { return ::open(path, flags); }

ssize_t FileReader::ReadSome(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }

FileRead FileReader::Read(const std::string& path, size_t cap) {
    FileRead r;
    auto fail = [&r](int error) {
        r.outcome = OutcomeOfError(error);
        r.error = error;
        r.bytes.clear();
        return r;
    };
    // O_NONBLOCK: a FIFO at the path opens at once instead of waiting for a writer.
    const int fd = Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(errno);
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path changes meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Kept first, because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    // The sign is tested before the cast, which would turn a negative size into a huge one.
    if (!S_ISREG(st.st_mode) || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > cap) {
        ::close(fd);
        r.outcome = S_ISREG(st.st_mode) ? FileReadOutcome::TooBig : FileReadOutcome::NotARegularFile;
        return r;
    }
    // One byte past the cap tells a file that grew since fstat.
    r.bytes.resize(cap + 1);
    size_t done = 0;
    // One read may return less than asked, so this goes on until the end or a full buffer. With a
    // cap of 4096 the buffer holds 4097 bytes: a file of 4096 passes, one more byte makes it too
    // big.
    while (done < r.bytes.size()) {
        const ssize_t n = ReadSome(fd, r.bytes.data() + done, r.bytes.size() - done);
        // A signal interrupted the call before it read anything, so the same request is made
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(error);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > cap) {
        r.outcome = FileReadOutcome::TooBig;
        r.bytes.clear();
        return r;
    }
    // Drops the unused rest of the buffer; an empty file is a success with no bytes.
    r.bytes.resize(done);
    r.outcome = FileReadOutcome::Read;
    return r;
}
