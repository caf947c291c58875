/*
 * Builds the whole WAV file in memory, header first and then the samples, and writes it out in one
 * go. The Put helpers append numbers low byte first, as the format requires, whatever the
 * machine's own byte order.
 */
#include "art/sound/WavFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace art {

namespace {

void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Copies exactly four characters, without the terminator, so `tag` must have at least four.
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav16(const std::string& path, const engine::AudioClip& clip, std::string& error) {
    const uint64_t dataBytes =
        static_cast<uint64_t>(clip.frames()) * static_cast<uint64_t>(clip.channels()) * 2;
    // The RIFF size field has 32 bits and counts the 36 header bytes that follow it as well as the
    // samples. The product above is taken in 64 bits so that it cannot wrap before this test.
    if (dataBytes > 0xFFFFFFFFu - 36) {
        error = path + ": clip too long for a WAV file";
        return false;
    }
    const auto channels = static_cast<uint16_t>(clip.channels());
    const uint32_t rate = engine::AudioClip::kSampleRate;

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second; the next field is the bytes per frame, 4 for a stereo clip.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(dataBytes));
    std::vector<int16_t> samples(static_cast<size_t>(clip.frames() * clip.channels()));
    clip.ReadPcm16(0, clip.frames(), samples.data());
    for (int16_t v : samples) Put16(out, static_cast<uint16_t>(v));

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first in the test so that the file is closed even after a short write; buffered
    // data may also fail only here.
    if (std::fclose(file) != 0 || !written) {
        error = path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace art
