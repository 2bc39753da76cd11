/*
 * Plays the game's sounds on six channels added to its own object, one clip at a time on each.
 * Awake builds the channels and Start begins following the volume settings. The play methods pick
 * a channel and a list index, and PlayFrom checks the index before it starts the clip. LateUpdate
 * carries the screen fade over to the music, ambience and interface channels. Since effects share
 * one channel, each method decides whether to replace the sound playing there or give way to it.
 */
#include "audio/SoundsManager.h"

#include <algorithm>

#include "camera/FadeTransition.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "scene/GameManager.h"
#include "weather/WeatherSystem.h"

namespace bm {
namespace {

// List indices the game fixes.
enum Effect { kGull1 = 0, kGull2 = 1, kBell = 2, kWaypoint = 3, kImpact = 4, kHornA = 5, kHornB = 6,
              // kHornA and kHornB must stay neighbours, because SHIP_HORN_01 draws its index from
              // the range they bound. The numbers are positions in listEffects, so reordering that
              // list changes the sounds.
              kReward = 7, kAlarm1 = 8, kAlarm2 = 9, kHorn2 = 10 };
enum Ambient { kCalm = 0, kStorm = 1, kStormLoop = 2, kSnowLoop = 3, kRainLoop = 4 };

using Type = SoundsManager::SoundType;

// The sound types that put one fixed effect on the effects channel, replacing
// whatever plays there.
constexpr std::pair<Type, int> kReplacingEffects[] = {
    {Type::SEAGULL_01, kGull1}, {Type::SEAGULL_02, kGull2}, {Type::SHIP_BELL, kBell},
    {Type::REWARD, kReward},    {Type::ALERT_01, kAlarm1}};
constexpr std::pair<Type, int> kWeatherLoops[] = {
    {Type::RAINY, kRainLoop}, {Type::STORMY, kStormLoop}, {Type::SNOWY, kSnowLoop}};

AudioSource& NewChannel(GameObject& object, bool loop) {
  AudioSource* s = object.AddComponent<AudioSource>();
  s->SetLoop(loop);
  return *s;
}

}  // namespace

void SoundsManager::Awake() {
  GameObject& object = gameObject();
  asMusic = &NewChannel(object, true);
  asAmbientSounds = &NewChannel(object, true);
  asUISounds = &NewChannel(object, false);
  asEffects = &NewChannel(object, false);
  asWeather = &NewChannel(object, true);
  asWeatherEffects = &NewChannel(object, false);
  // Set last, so that code which finds the instance also finds its channels.
  instance = this;
}

void SoundsManager::Start() {
  PlayerPrefsManager::onVolumeChange.Subscribe(this, [this] { UpdateVolume(); });
  UpdateVolume();
}

void SoundsManager::OnDestroy() {
  PlayerPrefsManager::onVolumeChange.Unsubscribe(this);
  // Another manager may have taken over the instance by now; that one must stay.
  if (instance.get() == this) instance = nullptr;
}

// The master sound volume scales both groups, and the fade scales only three channels. With sound
// 0.5, music 0.8 and fade 0.5, music plays at 0.2, while the effects and weather channels ignore
// the fade.
void SoundsManager::UpdateVolume() {
  volumesSet_ = true;
  const float sound = PlayerPrefsManager::SoundVolume();
  const float music = PlayerPrefsManager::MusicVolume() * sound;
  const float effects = PlayerPrefsManager::EffectsVolume() * sound;
  const float fade = currentFadeValue;
  const std::pair<Ref<AudioSource>*, float> volumes[] = {
      {&asMusic, music * fade},    {&asAmbientSounds, effects * fade}, {&asUISounds, effects * fade},
      {&asEffects, effects},       {&asWeather, effects},              {&asWeatherEffects, effects}};
  for (auto [channel, volume] : volumes)
    if (AudioSource* s = channel->get()) s->SetVolume(volume);
}

// End of the frame: the picture's brightness carries over to the sounds that fade
// with it.
void SoundsManager::LateUpdate() {
  FadeTransition* fade = FadeTransition::instance.get();
  currentFadeValue = fade ? 1 - fade->alphaValue : 0;
  // Volumes are set again only when the fade has moved, not on every frame.
  if (currentFadeValue != previousFadeValue) {
    previousFadeValue = currentFadeValue;
    UpdateVolume();
  }
}

// Warns once for each list and index, such as "listEffects[9]", so a sound requested over and over
// does not flood the log.
void SoundsManager::ReportMissing(const char* listName, int index) {
  std::string what = Str(listName, "[", index, "]");
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), what) != reportedMissing_.end()) return;
  reportedMissing_.push_back(what);
  LogWarning("sound: ", gameObject().name, " has no clip ", what, "; that sound stays silent");
}

void SoundsManager::PlayFrom(AudioSource& channel, const std::vector<AudioClipRef>& list, int index,
                             const char* listName) {
  // Catches a negative index, one past the end and an entry without a clip. It returns before the
  // channel's clip is touched.
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)].clip) {
    ReportMissing(listName, index);
    return;
  }
  // The channels follow the settings from the first sound on, not only from the
  // first PlaySound: a click before any music must not play at full volume.
  if (!volumesSet_) UpdateVolume();
  channel.SetClip(list[static_cast<std::size_t>(index)].clip);
  channel.Play();
}

void SoundsManager::PlaySound(SoundType soundType) {
  // Counted and remembered before any early return, so these record requests, not sounds that were
  // heard.
  ++soundsRequested;
  lastSound = soundType;
  UpdateVolume();
  AudioSource* effects = asEffects.get();
  if (!effects) return;
  // Only a sound that takes the effects channel ends its looping: the alarm that
  // loops there must outlive a request for music or ambience.
  for (auto [type, index] : kReplacingEffects)
    if (type == soundType) {
      // ALERT_02 may have left the channel looping; without this a bell would repeat without end.
      effects->SetLoop(false);
      PlayFrom(*effects, listEffects, index, "listEffects");
      return;
    }
  for (auto [type, index] : kWeatherLoops)
    if (type == soundType) {
      PlayFrom(*asWeather, listAmbientSounds, index, "listAmbientSounds");
      return;
    }
  switch (soundType) {
    case Type::SHIP_HORN_01:
    case Type::SHIP_HORN_02:
      if (effects->isPlaying()) return;  // a horn never cuts another effect short
      effects->SetLoop(false);
      PlayFrom(*effects, listEffects, soundType == Type::SHIP_HORN_02 ? kHorn2 : Random::Range(kHornA, kHornB + 1),
               "listEffects");
      return;
    case Type::ALERT_02:
      PlayFrom(*effects, listEffects, kAlarm2, "listEffects");
      // Stays on until another sound takes the channel and turns it off. While the alarm plays,
      // horns and impacts give way to it, but a waypoint or bell replaces it.
      effects->SetLoop(true);
      return;
    case Type::MUSIC:
      // The mission-complete music is not interrupted in the game scene.
      if (GameManager::instance && !finalMissionMusic.empty() && asMusic->clip() &&
          asMusic->clip() == finalMissionMusic[0].clip)
        return;
      // PlayFinalMissionMusic turns looping off on this channel, so ordinary music has to turn it
      // back on.
      asMusic->SetLoop(true);
      PlayFrom(*asMusic, listMusic, 0, "listMusic");
      return;
    case Type::AMBIENT: {
      const WeatherSystem* weather = WeatherSystem::instance.get();
      // The weather is read at the moment of the request; a later change is heard only after
      // another AMBIENT request. Without a weather system the calm clip plays.
      const bool storm = weather && weather->weather == WeatherSystem::Weather::STORMY;
      PlayFrom(*asAmbientSounds, listAmbientSounds, storm ? kStorm : kCalm, "listAmbientSounds");
      return;
    }
    default:
      return;  // UI, DEFAULT and values without a sound
  }
}

// Pauses whole channels, not single sounds: a request for SHIP_BELL also pauses an alarm on the
// effects channel. Types without a case pause nothing.
void SoundsManager::PauseSound(SoundType soundType) {
  lastPaused = soundType;
  std::vector<AudioSource*> channels;
  switch (static_cast<int>(soundType)) {
    case static_cast<int>(Type::SEAGULL_01):
    case static_cast<int>(Type::SHIP_BELL):
    case static_cast<int>(Type::ALERT_01):
    case static_cast<int>(Type::ALERT_02):
      channels = {asEffects.get()};
      break;
    case static_cast<int>(Type::WEATHER_GENERAL):  // also SEAGULL_02's value
      channels = {asWeather.get(), asWeatherEffects.get()};
      break;
    case static_cast<int>(Type::MUSIC):
      channels = {asMusic.get()};
      break;
    case static_cast<int>(Type::AMBIENT):
      channels = {asAmbientSounds.get()};
      break;
    case static_cast<int>(Type::DEFAULT):
      // A thunder clap on its way is left to roll out.
      channels = {asEffects.get(), asMusic.get(), asAmbientSounds.get(), asUISounds.get(), asWeather.get()};
      break;
    default:
      break;
  }
  for (AudioSource* c : channels)
    if (c) c->Pause();
}

void SoundsManager::PlayFinalMissionMusic(int index) {
  lastFinalMusic = index;
  AudioSource* music = asMusic.get();
  if (!music) return;
  music->Stop();
  // The piece plays once. If it is the first in its list, later MUSIC requests in the game scene
  // leave it on the channel.
  music->SetLoop(false);
  PlayFrom(*music, finalMissionMusic, index, "finalMissionMusic");
}

void SoundsManager::PlayImpact() {
  ++impactsRequested;
  AudioSource* effects = asEffects.get();
  // An impact is dropped, not queued, while another effect plays, though it has already been
  // counted.
  if (!effects || effects->isPlaying()) return;
  effects->SetLoop(false);
  PlayFrom(*effects, listEffects, kImpact, "listEffects");
}

void SoundsManager::PlayClick(int index) {
  lastClick = index;
  // Indices outside the list, below it too, are ignored.
  if (index < 0 || index >= static_cast<int>(listClicks.size())) return;
  if (AudioSource* ui = asUISounds.get()) PlayFrom(*ui, listClicks, index, "listClicks");
}

void SoundsManager::PlayWeatherEffect(int index) {
  if (AudioSource* weather = asWeatherEffects.get()) PlayFrom(*weather, listWeatherEffects, index, "listWeatherEffects");
}

void SoundsManager::PlayWaypoint() {
  ++waypointSounds;
  AudioSource* effects = asEffects.get();
  if (!effects) return;
  // Unlike an impact, a waypoint cuts in on whatever effect is playing, and ends a looping alarm.
  effects->SetLoop(false);
  PlayFrom(*effects, listEffects, kWaypoint, "listEffects");
}

BM_REGISTER_COMPONENT(SoundsManager)

}  // namespace bm
