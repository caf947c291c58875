#pragma once
// Replaces a whole file so that a crash or power loss in the middle leaves either the old contents
// or the new ones, never a torn mix: the bytes go to a fresh temporary file in the same folder, which
// is flushed to the disk and then renamed over the target. The temporary file gets a new random name
// each time and is created only if nothing is there (no link is followed), so two writers never share
// one and a link planted in the folder never redirects the write. Needs nothing but the standard
// library and POSIX, so the save-file tool writes files the same way.
#include <cstdint>
#include <span>
#include <string>

class AtomicFileWriter {
  public:
    virtual ~AtomicFileWriter() = default;

    // False when the file could not be replaced; the target is then as it was and the temporary
    // file is gone. A link at `path` is replaced by the file, never followed.
    bool Write(const std::string& path, std::span<const uint8_t> bytes);

    // The name of a temporary file for `path`: beside it, "PDATA.bin.tmp-" and twelve random hex digits.
    static std::string NewTempPathFor(const std::string& path);
    // Removes the temporary files of `path` that a writer killed in the middle left behind: regular
    // files of ours by that name pattern, untouched for `minAgeSeconds` (a writer at work now keeps
    // its own). Links and other names are left alone. Returns how many went.
    static int RemoveStaleTemps(const std::string& path, int minAgeSeconds);

  protected:
    // The name to try for the `attempt`-th time (0, 1, ...); a name already taken is never opened.
    virtual std::string TempPathFor(const std::string& path, int attempt);
    // The two steps, virtual so that tests can make either fail the way a full disk would.
    // Writes all bytes to the fresh temporary file open as `fd` and flushes them to the disk.
    virtual bool WriteTemp(int fd, std::span<const uint8_t> bytes);
    // Renames `tempPath` over `path` in one step.
    virtual bool Replace(const std::string& tempPath, const std::string& path);

  private:
    // Creates a temporary file of our own for `path`, mode 0600; -1 when none can be made.
    int CreateTemp(const std::string& path, std::string& tempPath);
};
