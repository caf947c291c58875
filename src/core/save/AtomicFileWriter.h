#pragma once
// Replaces a whole file so that a crash or power loss in the middle leaves either the old contents
// or the new ones, never a torn mix: the bytes go to a temporary file in the same folder, which is
// flushed to the disk and then renamed over the target. Needs nothing but the standard library and
// POSIX, so the save-file tool writes files the same way.
#include <cstdint>
#include <span>
#include <string>

class AtomicFileWriter {
  public:
    virtual ~AtomicFileWriter() = default;

    // False when the file could not be replaced; the target is then as it was and the temporary
    // file is gone.
    bool Write(const std::string& path, std::span<const uint8_t> bytes);

    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

  protected:
    // The two steps, virtual so that tests can make either fail the way a full disk would.
    // Creates or truncates `tempPath`, writes all bytes and flushes them to the disk.
    virtual bool WriteTemp(const std::string& tempPath, std::span<const uint8_t> bytes);
    // Renames `tempPath` over `path` in one step.
    virtual bool Replace(const std::string& tempPath, const std::string& path);
};
