/*
 * Reads the words of the clips subcommand, then has the clip library make each sound asked for,
 * measures it and writes it as a WAV file. The arguments are settled first, so a bad one ends the
 * run before a folder or file is made. After that the clips are independent: one that can't be
 * written is reported and the loop goes on, with the exit status keeping the failure.
 */
#include "app/ClipsCommand.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/WavFile.h"

namespace bm {

std::string ClipsUsageText() {
  return "usage: brinmoor clips --out DIR [--only NAME]\n"
         "  writes each of the game's sounds as DIR/<name>.wav (16-bit mono) and lists\n"
         "  its length, peak level and the time it took to make\n";
}

int RunClipsCommand(const std::vector<std::string>& args) {
  std::filesystem::path out;
  std::string only;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--out" && hasValue) out = args[++i];
    else if (args[i] == "--only" && hasValue) only = args[++i];
    else if (args[i] == "--help") {
      std::printf("%s", ClipsUsageText().c_str());
      return 0;
    } else {
      std::fprintf(stderr, "brinmoor clips: unknown or incomplete argument \"%s\"\n\n%s", args[i].c_str(),
                   ClipsUsageText().c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "brinmoor clips: --out DIR is needed\n\n%s", ClipsUsageText().c_str());
    return 2;
  }
  std::vector<std::string> names = ClipLibrary::Names();
  if (!only.empty()) {
    if (!ClipLibrary::Find(only)) return 2;  // the library names what is missing
    names = {only};
  }
  if (names.empty()) {
    std::fprintf(stderr, "brinmoor clips: no clips (see above)\n");
    return 1;
  }
  int status = 0;
  double totalMs = 0;
  std::printf("%-26s %8s %9s %9s\n", "clip", "seconds", "peak dBFS", "made (ms)");
  for (const std::string& name : names) {
    AudioClipPtr clip = ClipLibrary::Find(name);
    // Only the Samples() call is timed, so neither the lookup nor the file writing counts in the
    // time shown.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<float>& samples = clip->Samples();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    totalMs += ms;
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    const std::filesystem::path file = out / (name + ".wav");
    std::error_code ec;
    // A clip name may hold folders, so they are made per clip; one that already exists sets no
    // error.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (ec || !WriteWav(file, *clip, error)) {
      std::fprintf(stderr, "brinmoor clips: %s\n", ec ? (file.parent_path().string() + ": " + ec.message()).c_str()
                                                        : error.c_str());
      status = 1;
      continue;
    }
    // Decibels against a full scale of 1: a peak of 0.5 prints as 20 * log10(0.5) = -6.0. A silent
    // clip prints as minus infinity.
    std::printf("%-26s %8.2f %9.1f %9.1f\n", name.c_str(), clip->length(),
                peak > 0 ? 20 * std::log10(peak) : -INFINITY, ms);
  }
  std::printf("%zu clips made in %.0f ms\n", names.size(), totalMs);
  return status;
}

}  // namespace bm
