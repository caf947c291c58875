#pragma once
// `--export-sounds DIR`: every effect and the music as 16-bit WAV files named after them
// (SE_PIKO_OK.wav ... SE_DRAW_FOUL.wav, BGM_MAIN.wav).
#include <string>

namespace art {

// Creates `dir` if needed. False, with a line added to `messages` saying why, when a file cannot be
// written.
bool ExportSounds(const std::string& dir, std::string& messages);
// The same, with messages on standard error.
bool ExportSounds(const std::string& dir);

}  // namespace art
