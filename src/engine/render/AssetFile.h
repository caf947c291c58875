#pragma once
// Reads a shipped file (a font) as a regular file only: a FIFO, a device or a folder in its place is
// refused at once instead of hanging start-up or reading without end. Links are followed, since
// installed assets are links into the system's font packages.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

// The first `limit` bytes of the file (all of it when it is shorter); false with the reason in
// `error` ("missing font ...", "... is not a regular file") when it cannot be read. A file larger
// than `maxSize` is refused too.
bool ReadAssetFile(const std::string& path, size_t limit, size_t maxSize, std::vector<char>& out,
                   std::string& error);

// The file opened for reading, with the same checks; nullptr with the reason in `error`. The caller
// closes it.
std::FILE* OpenAssetFile(const std::string& path, size_t maxSize, std::string& error);

}  // namespace engine
