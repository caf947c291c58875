#pragma once
// Reads a small file whole, without trusting what is at the path: it is opened without blocking and
// without following a link, must be a regular file, and is read only up to a cap. Every failure is
// told apart as either something wrong with what is there (to be replaced) or a passing inability to
// read it (to be left alone), and nothing throws. Needs nothing but the standard library and POSIX.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileReadOutcome {
    Read,             // `bytes` hold the whole file
    Missing,          // nothing at the path
    NotARegularFile,  // a folder, a link, a FIFO, a device or a socket
    TooBig,           // more bytes than the cap
    CannotReadNow,    // no permission, an input/output error, out of file handles: `error` says which
};

struct FileRead {
    FileReadOutcome outcome = FileReadOutcome::Missing;
    std::vector<uint8_t> bytes;
    int error = 0;  // the errno behind CannotReadNow

    bool ok() const { return outcome == FileReadOutcome::Read; }
    // True when what is at the path is unusable as it is and may be replaced.
    bool unusableContent() const {
        return outcome == FileReadOutcome::NotARegularFile || outcome == FileReadOutcome::TooBig;
    }
    // Why the file could not be read, for a message: "permission denied", "not a regular file"...
    std::string Reason() const;
};

class FileReader {
  public:
    // Far above the 64 bytes of a settings record.
    static constexpr size_t kDefaultCap = 4096;

    virtual ~FileReader() = default;

    FileRead Read(const std::string& path, size_t cap = kDefaultCap);

    // Where a failed open or read with this errno leaves the file.
    static FileReadOutcome OutcomeOfError(int error);

  protected:
    // The two system calls, virtual so that tests can make them fail the way a disk or the
    // permissions would, whoever runs the tests.
    virtual int Open(const char* path, int flags);
    virtual ssize_t ReadSome(int fd, void* buffer, size_t size);
};
