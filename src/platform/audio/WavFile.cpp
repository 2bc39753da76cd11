/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go; the two Put helpers append little-endian numbers and four-letter tags.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace bm {
namespace {

void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));  // little-endian
}
void Put(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
  const std::vector<float>& samples = clip.Samples();
  const auto rate = static_cast<std::uint32_t>(clip.frequency());
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36, plus the data.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, rate, 4);
  // Bytes per second, then bytes per frame: one channel of 2 bytes.
  Put(out, rate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  for (float s : samples) {
    // Clamped first, as a sample beyond 1 would not fit 16 bits; -1 becomes -32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * SHRT_MAX));
    Put(out, static_cast<std::uint16_t>(v), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace bm
