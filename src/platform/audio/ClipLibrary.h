#pragma once
// The game's sounds by name ("Effects/ShipBell"). Each is a synthesiser recipe in
// assets/Audio/Clips.json (see Synth.h), read on first use; its samples are made
// the first time something plays it, or ahead of time on a worker thread once a
// sound card is open. A name that is not in the file is reported once and plays
// as silence.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Fields.h"

namespace bm {

// An authored clip field: the clip's name in the file.
struct AudioClipRef {
  std::string name;
  AudioClipPtr clip;
};
bool ReadField(const Json& j, AudioClipRef& out, std::string& expected);

namespace ClipLibrary {

// The resource that holds the recipes.
inline constexpr const char* kRecipes = "Audio/Clips";
// Every clip is made at this rate.
inline constexpr int kSampleRate = 32000;

// The clip of that name; null when there is none (logged once per name when
// `report`; a template reports its own unknown names, with file and field).
AudioClipPtr Find(std::string_view name, bool report = true);
// Every clip's name, in name order.
std::vector<std::string> Names();
// Starts one worker that makes the samples of every clip not made yet (music
// first), so the first time a sound plays costs the main thread nothing.
void RenderAheadInBackground();

}  // namespace ClipLibrary
}  // namespace bm
