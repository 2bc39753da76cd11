#pragma once
// Writes a clip as a 16-bit mono PCM WAV file, to listen to or measure outside the game.
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace bm {

// False, with the reason in `error`, when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error);

}  // namespace bm
