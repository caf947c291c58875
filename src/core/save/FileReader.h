#pragma once
// Reads a whole file, reporting every failure (no file, no permission, a folder, an input/output
// error) as nothing instead of throwing. Needs nothing but the standard library and POSIX.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FileReader {
  public:
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);
};
