#pragma once
// Writing a clip as a 16-bit PCM WAV file, so sounds can be heard and measured outside the game.
#include <string>

#include "engine/audio/AudioClip.h"

namespace art {

// False with the reason in `error` when the file cannot be written.
bool WriteWav16(const std::string& path, const engine::AudioClip& clip, std::string& error);

}  // namespace art
