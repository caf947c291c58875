// Fuzzes the settings file's reader as the game runs it at start-up, with the file's bytes and the way
// the system hands them over both chosen by the input: short reads of any size, interrupted calls, a
// cap anywhere from 0 to the game's. Whatever they are, the reader returns the whole file when it fits
// the cap and nothing when it does not, and what it returns goes through decrypting and decoding.
//
// The input: two bytes of cap (little-endian, modulo 4097), four bytes of read sizes used in turn
// (0: the call is interrupted once), then the file.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/save/AesCryptography.h"
#include "core/save/FileReader.h"
#include "core/save/GameDataCodec.h"

namespace {

constexpr size_t kHeader = 6;

// Serves `file` from memory through a real descriptor, in reads of the sizes chosen.
class ScriptedReader : public FileReader {
  public:
    ScriptedReader(std::span<const uint8_t> file, std::array<uint8_t, 4> sizes)
        : file_(file), sizes_(sizes) {}

  protected:
    int Open(const char*, int) override {
        const int fd = ::memfd_create("PDATA.bin", MFD_CLOEXEC);
        if (fd < 0) return -1;
        size_t done = 0;
        while (done < file_.size()) {
            const ssize_t n = ::write(fd, file_.data() + done, file_.size() - done);
            if (n <= 0) __builtin_trap();
            done += static_cast<size_t>(n);
        }
        if (::lseek(fd, 0, SEEK_SET) != 0) __builtin_trap();
        return fd;
    }
    ssize_t ReadSome(int fd, void* buffer, size_t size) override {
        const uint8_t want = sizes_[call_++ % sizes_.size()];
        if (want == 0 && !interrupted_) {
            interrupted_ = true;
            errno = EINTR;
            return -1;
        }
        interrupted_ = false;
        const size_t n = want == 0 ? size : (size < want ? size : want);
        return ::read(fd, buffer, n);
    }

  private:
    std::span<const uint8_t> file_;
    std::array<uint8_t, 4> sizes_;
    size_t call_ = 0;
    bool interrupted_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    const size_t cap = (data[0] | static_cast<size_t>(data[1]) << 8) % (FileReader::kDefaultCap + 1);
    const std::array<uint8_t, 4> sizes{data[2], data[3], data[4], data[5]};
    const std::span<const uint8_t> file(data + kHeader, size - kHeader);

    ScriptedReader reader(file, sizes);
    const FileRead r = reader.Read("PDATA.bin", cap);
    if (file.size() <= cap) {
        if (r.outcome != FileReadOutcome::Read) __builtin_trap();
        if (r.bytes.size() != file.size() || !std::equal(r.bytes.begin(), r.bytes.end(), file.begin()))
            __builtin_trap();
    } else if (r.outcome != FileReadOutcome::TooBig || !r.bytes.empty()) {
        __builtin_trap();
    }
    if (!r.ok()) return 0;
    const auto plain = AesCryptography().Decrypt(r.bytes);
    if (plain) (void)GameDataCodec::Decode(*plain);
    return 0;
}
