/*
 * Moves pictures between PNG files and 0xAARRGGBB pixels by way of SDL surfaces. SavePng wraps a
 * sprite's pixels in a surface for WritePngFile, which encodes into a MemoryStream and passes the
 * bytes to WriteWholeFile, so the target file is not opened until encoding has succeeded. LoadPng
 * converts what the library decoded to one pixel format and copies it into a new SpriteImage.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/PngLibrary.h"

namespace engine {

namespace {

// A growing buffer behind SDL's stream interface, for pictures made in memory.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    // Where the next read or write starts. A seek may put it past the end: reads there give
    // nothing, and a write fills the gap with zeros.
    size_t at = 0;
};

MemoryStream& StreamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

// The handle only borrows `stream`, which must outlive it; closing frees the handle and leaves the
// bytes for the caller.
SDL_RWops* OpenMemoryStream(MemoryStream& stream) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(StreamOf(r).bytes.size()); };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        MemoryStream& m = StreamOf(r);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                    : static_cast<Sint64>(m.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m.at = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(m.at);
    };
    rw->read = [](SDL_RWops* r, void* out, size_t size, size_t count) -> size_t {
        MemoryStream& m = StreamOf(r);
        if (size == 0 || m.at >= m.bytes.size()) return 0;
        // Whole items only: with 10 bytes left and a size of 4, two items are read and the last 2
        // bytes stay unread.
        const size_t n = std::min(count, (m.bytes.size() - m.at) / size);
        std::memcpy(out, m.bytes.data() + m.at, n * size);
        m.at += n * size;
        return n;
    };
    rw->write = [](SDL_RWops* r, const void* in, size_t size, size_t count) -> size_t {
        MemoryStream& m = StreamOf(r);
        const size_t n = size * count;
        // Grows only when the write passes the end, so writing after a seek back replaces bytes in
        // place: 8 bytes at 96 of 100 make 104.
        if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
        std::memcpy(m.bytes.data() + m.at, in, n);
        m.at += n;
        return count;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}

// Writes all of `bytes` to `path`, checking every step; a regular file left incomplete is removed.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    // O_NONBLOCK: a FIFO without a reader fails at once instead of hanging the run.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asked before writing, since only a regular file is synced and, on failure, removed: a device
    // or FIFO named by the path must stay, and fsync fails on a pipe.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    int failure = 0;
    for (size_t done = 0; done < bytes.size() && !failure;) {
        // A write may take only part of the bytes, so the next one goes on from `done`. After
        // EINTR neither `done` nor `failure` has changed, and the same write is tried again.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            failure = errno;
        } else if (n == 0) {
            // A zero return sets no errno, and without a failure here the loop could go round
            // forever.
            failure = EIO;
        }
    }
    // A full disk may only show when the data goes out.
    if (!failure && regular && ::fsync(fd) != 0) failure = errno;
    // Closes after a failure too, but keeps the earlier error as the reason reported.
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure) return true;
    if (regular) ::unlink(path.c_str());
    error = "cannot write " + path + ": " + std::strerror(failure);
    return false;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string why;
    const PngLibrary* library = GetPngLibrary(why);
    if (!library) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    MemoryStream png;
    SDL_RWops* rw = OpenMemoryStream(png);
    if (!rw) {
        error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    // The 1 gives `rw` to the library to close, so it is not freed here on either path;
    // `png.bytes` outlives it.
    if (library->saveToStream(surface, rw, 1) != 0) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return WriteWholeFile(path, png.bytes, error);
}

Sprite LoadPng(const std::string& path, std::string& error) {
    std::string why;
    const PngLibrary* library = GetPngLibrary(why);
    if (!library) {
        error = "cannot read " + path + ": " + why;
        return nullptr;
    }
    SDL_Surface* loaded = library->load(path.c_str());
    if (!loaded) {
        error = "cannot read " + path + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the check, so a failed conversion does not leak the decoded surface.
    SDL_FreeSurface(loaded);
    if (!argb) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return nullptr;
    }
    PixelData pixels(static_cast<size_t>(argb->w) * argb->h);
    // Row by row, because a surface's pitch can be more than width * 4 bytes while the sprite's
    // rows are tightly packed.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * argb->w],
                    static_cast<const char*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    auto img = std::make_shared<SpriteImage>(path, argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return img;
}

bool SavePng(const SpriteImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    // Must stay in scope until the surface is freed: the surface points at these pixels and does
    // not copy them.
    const HeldPixels pixels = image.Pixels();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels->data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    const bool ok = WritePngFile(surface, path, error);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
