/*
 * Makes the directory, then passes each clip of the sound bank's effects and music to WriteWav16,
 * stopping at the first failure and leaving the files already written in place.
 */
#include "art/sound/SoundExport.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "art/sound/SoundBank.h"
#include "art/sound/WavFile.h"

namespace art {

bool ExportSounds(const std::string& dir, std::string& messages) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code is tested, not the return value, which is also false when the directory
    // already exists.
    if (ec) {
        messages += "cannot create " + dir + ": " + ec.message() + "\n";
        return false;
    }
    const SoundBank& bank = SoundBank::Get();
    for (const auto* list : {&bank.Effects(), &bank.Music()}) {
        for (const engine::AudioClipPtr& clip : *list) {
            // The clip's name alone decides the file, so names must differ across both lists.
            const std::string path = (std::filesystem::path(dir) / (clip->name() + ".wav")).string();
            std::string error;
            if (!WriteWav16(path, *clip, error)) {
                messages += "cannot write " + error + "\n";
                return false;
            }
        }
    }
    return true;
}

bool ExportSounds(const std::string& dir) {
    std::string messages;
    const bool ok = ExportSounds(dir, messages);
    std::fputs(messages.c_str(), stderr);
    return ok;
}

}  // namespace art
