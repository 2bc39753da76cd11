// The sound in the run summary: where it went ("openal" for a sound card, "null"
// when silent, "loopback" in tests) and what each of the sound manager's
// channels holds. `sounds` is null while there is no sound manager.
#include "audio/SoundsManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SummaryFields.h"

namespace bm {
namespace {

Json Channel(const Ref<AudioSource>& channel) {
  const AudioSource* s = channel.get();
  if (!s) return nullptr;
  return {{"clip", s->clip() ? Json(s->clip()->name()) : Json(nullptr)},
          {"playing", s->isPlaying()},
          {"loop", s->loop()},
          {"volume", s->volume()}};
}

}  // namespace

BM_SUMMARY_FIELD(soundOutput, [](const Engine& engine) -> Json {
  const AudioSystem* audio = engine.FindSystem<AudioSystem>();
  return audio ? Json(audio->outputName()) : Json("null");
})

BM_SUMMARY_FIELD(sounds, [](const Engine&) -> Json {
  const SoundsManager* m = SoundsManager::instance.get();
  if (!m) return nullptr;
  return {{"music", Channel(m->asMusic)},
          {"ambience", Channel(m->asAmbientSounds)},
          {"interface", Channel(m->asUISounds)},
          {"effects", Channel(m->asEffects)},
          {"weather", Channel(m->asWeather)},
          {"weatherEffects", Channel(m->asWeatherEffects)},
          {"requests", m->soundsRequested}};
})

}  // namespace bm
