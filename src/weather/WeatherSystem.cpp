/*
 * Runs the weather of the scene: precipitation objects, their sounds, lightning, the lens flare
 * and the hour. Awake finds the sky parts and makes the precipitation objects once, all inactive;
 * SetWeather then only switches them on and off from a table keyed by preset name. Update keeps
 * them around the ship and the eye and, in the two lightning presets, starts strikes whose flashes
 * run on as routines over later frames. The object outlives scene loads, so the ship to follow is
 * looked up again after each load.
 */
#include "weather/WeatherSystem.h"

#include <optional>
#include <string>

#include "audio/SoundsManager.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Fields.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Engine.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/LensFlare.h"
#include "platform/render/LightFlash.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkyAnimation.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SkyTime.h"
#include "scene/GameManager.h"
#include "scene/Loader.h"
#include "vessel/ShipController.h"
#include "weather/WeatherLook.h"

namespace bm {
namespace {

// Slots in listWeatherObj, which the templates in weatherObjects must match in order. The camera
// list shares the first two and has no lightning slot.
constexpr std::size_t kSnow = 0, kRain = 1, kLightning = 2;
constexpr float kFlashSeconds = 0.05f;  // a flash: the light shown this long
constexpr float kFlashGap = 0.1f;       // between two flashes of a sequence

// What each preset shows and plays (assets/weather/Precipitation.json):
//   "RAINY": { "objects": ["rain"], "particleCamera": true, "rainEmission": 100,
//              "cameraObjects": ["rain"], "cameraRainEmission": 1000, "sound": "RAINY" }
const Json& Precipitation() {
  // Read once. After a failure the empty table still lets SetWeather clear the old weather and set
  // the sea and sky.
  static const Json table = [] {
    const std::optional<std::string> text = Resources::LoadText("weather/Precipitation");
    JsonText parsed = text ? ParseJsonText(*text) : JsonText{};
    Json j = parsed ? std::move(parsed.value) : Json();
    if (!j.is_object()) {
      LogWarning("assets/weather/Precipitation.json ",
                 !parsed ? parsed.error : std::string("is missing or not a JSON object"),
                 "; the weather shows no precipitation and plays no weather sound");
      j = Json::object();
    }
    return j;
  }();
  return table;
}

// A name without a match leaves the ambient sound that SetWeather has already started as the only
// one it asks for.
std::optional<SoundsManager::SoundType> WeatherSound(const std::string& name) {
  using T = SoundsManager::SoundType;
  if (name == "RAINY") return T::RAINY;
  if (name == "STORMY") return T::STORMY;
  if (name == "SNOWY") return T::SNOWY;
  return std::nullopt;
}

std::optional<std::size_t> ObjectIndex(const std::string& name) {
  if (name == "snow") return kSnow;
  if (name == "rain") return kRain;
  if (name == "lightning") return kLightning;
  return std::nullopt;
}

}  // namespace

void WeatherSystem::Awake() {
  instance = this;
  Loader::onLoadDone.Subscribe(this, [this] { Setup(); });
  if (Camera* cam = Camera::main()) cameraFollow = &cam->transform();
  DontDestroyOnLoad(&gameObject());
  sky_ = gameObject().GetComponentInChildren<SkyDome>(true);
  clock_ = gameObject().GetComponentInChildren<SkyTime>(true);
  wind_ = gameObject().GetComponentInChildren<SkyAnimation>(true);
  flare_ = gameObject().GetComponentInChildren<LensFlare>(true);
  if (SkyDome* sky = sky_.get()) {
    sky->animation = wind_;
    hour_ = sky->hour;
  }
  MakeWeatherObjects();
}

// The instance is cleared only if it is still this one, so a system that has since taken its place
// stays registered.
void WeatherSystem::OnDestroy() {
  Loader::onLoadDone.Unsubscribe(this);
  if (instance.get() == this) instance.reset();
}

// A template that is missing leaves its slot empty instead of moving the others up, so the fixed
// indices stay right. Without a particle camera no camera objects are made.
void WeatherSystem::MakeWeatherObjects() {
  listWeatherObj.assign(3, Ref<GameObject>());
  for (std::size_t i = 0; i < weatherObjects.size() && i < listWeatherObj.size(); ++i) {
    const auto t = weatherObjects[i].Get();
    if (!t) continue;
    GameObject* o = Instantiate(*t, &transform());
    if (!o) continue;
    o->SetActive(false);
    listWeatherObj[i] = o;
  }
  if (GameObject* rain = listWeatherObj[kRain].get()) rain_ = rain->GetComponent<ParticleSystem>();
  listCameraObj.assign(2, Ref<GameObject>());
  cameraHeights_.assign(2, 0.0f);
  Transform* particleCam = particleCamTransform.get();
  for (std::size_t i = 0; i < cameraObjects.size() && i < listCameraObj.size() && particleCam; ++i) {
    const auto t = cameraObjects[i].Get();
    if (!t) continue;
    if (GameObject* o = Instantiate(*t, particleCam)) {
      // The template's own height is kept here because FollowCamera overwrites the position every
      // frame it is shown. With the eye at 12 and a height of 10, the object sits at 22.
      cameraHeights_[i] = o->transform().localPosition().y;
      o->SetActive(false);
      listCameraObj[i] = o;
    }
  }
  // The flash light is a child of the bolt object, so it can show only while that object is
  // active; it starts off and Flash alone turns it on.
  if (GameObject* bolt = listWeatherObj[kLightning].get()) {
    lightning_ = bolt->GetComponent<ParticleSystem>();
    if (LightFlash* light = bolt->GetComponentInChildren<LightFlash>(true)) {
      lightningLightObj = &light->gameObject();
      lightningLightObj->SetActive(false);
    }
  }
}

SkyDome* WeatherSystem::Sky() const { return sky_.get(); }

ParticleSystem* WeatherSystem::cameraRainParticles() const {
  GameObject* o = listCameraObj.size() > kRain ? listCameraObj[kRain].get() : nullptr;
  return o ? o->GetComponent<ParticleSystem>() : nullptr;
}

// The main camera of the scene now (the one the weather was made with may be
// gone): rain and snow fall round the eye wherever the player turns it.
void WeatherSystem::FollowCamera() {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Vec3 eye = cam->transform().position();
  for (std::size_t i = 0; i < listCameraObj.size(); ++i)
    if (GameObject* o = listCameraObj[i].get(); o && o->activeInHierarchy())
      o->transform().SetPositionAndRotation(eye + Vec3(0, cameraHeights_[i], 0), Quat(1, 0, 0, 0));
}

// The old ship is dropped first, so a scene without one leaves the weather objects where they are.
void WeatherSystem::Setup() {
  playerFollow.reset();
  if (GameManager* manager = GameManager::instance.get())
    if (ShipController* ship = manager->shipController.get()) playerFollow = &ship->transform();
}

void WeatherSystem::Update() {
  if (Transform* ship = playerFollow.get()) {
    const Vec3 at = ship->position();
    const auto follow = [&](Transform* t) {
      if (!t) return;
      // Only x and z follow the ship; each object keeps its own height.
      t->SetPosition(Vec3(at.x, t->position().y, at.z));
    };
    for (const Ref<GameObject>& o : listWeatherObj)
      if (o) follow(&o->transform());
    for (const Ref<Transform>& t : listFollowPlayer) follow(t.get());
  }
  if (Transform* cam = cameraFollow.get())
    if (Transform* particleCam = particleCamTransform.get()) particleCam->SetRotation(cam->rotation());
  // Must come after the particle camera is turned: the camera objects are its children, and this
  // sets them upright again in the world.
  FollowCamera();
  LightningStep();
  LensFlare* flare = flare_.get();
  SkyDome* sky = Sky();
  if (!flare || !sky) return;
  const int h = sky->WholeHour();
  // Whole hours 6 to 17 inclusive, so the flare is off from 18 through 5.
  const bool shown = h >= 6 && h <= 17;
  if (flare->enabled() != shown) flare->SetEnabled(shown);
}

// Time gathers only in these two presets and is not reset by a change of weather. Once the rate is
// reached, the strike waits for a live bolt particle, so sound and flash come with something to
// see.
void WeatherSystem::LightningStep() {
  if (weather != Weather::STORMY && weather != Weather::LIGHTNING) return;
  lightningSoundTime += Time::deltaTime();
  const ParticleSystem* bolts = lightning_.get();
  if (lightningSoundTime >= lightningSoundRate && bolts && bolts->particleCount() > 0) Strike();
}

void WeatherSystem::Strike() {
  lightningSoundTime = 0;
  ++strikes;
  if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayWeatherEffect(Random::Range(0, 3));
  StartRoutine(FlashSequence());
}

// The flash is counted even when there is no light. The light is fetched again after the wait,
// since it may have gone in the meantime.
Routine WeatherSystem::Flash() {
  ++flashes;
  if (GameObject* light = lightningLightObj.get()) light->SetActive(true);
  co_await WaitSeconds{kFlashSeconds};
  if (GameObject* light = lightningLightObj.get()) light->SetActive(false);
}

// The first draw picks between a sequence of two or three flashes and one of one or two; the
// second settles which. Three flashes take about 3 × 0.05 + 2 × 0.1 = 0.35 s. The tally is indexed
// by the count, 1 to 3, and is made only after the last flash.
Routine WeatherSystem::FlashSequence() {
  int count = 1;
  co_await Flash();
  if (Random::Range(0, 4) > 0) {
    co_await WaitSeconds{kFlashGap};
    ++count;
    co_await Flash();
    if (Random::Range(0, 2) != 1) {
      co_await WaitSeconds{kFlashGap};
      ++count;
      co_await Flash();
    }
  } else if (Random::Range(0, 2) != 1) {
    co_await WaitSeconds{kFlashGap};
    ++count;
    co_await Flash();
  }
  ++sequencesByFlashes[static_cast<std::size_t>(count)];
}

// Does nothing, not even record the weather, unless ocean, sky and wind are all there. Otherwise
// everything from the last preset is switched off before the new one is read, so objects a preset
// does not name stay hidden.
void WeatherSystem::SetWeather(Weather w) {
  OceanManagerNew* ocean = OceanManagerNew::instance.get();
  SkyDome* sky = Sky();
  SkyAnimation* wind = wind_.get();
  if (!ocean || !sky || !wind) return;
  weather = w;

  for (const Ref<GameObject>& o : listWeatherObj)
    if (o) o->SetActive(false);
  for (const Ref<GameObject>& o : listCameraObj)
    if (o) o->SetActive(false);
  // Set before the look is applied, so a preset without a cloud size gets 1 and not the previous
  // preset's size.
  sky->cloudSize = 1;
  if (Transform* cam = particleCamTransform.get()) cam->gameObject().SetActive(false);
  SoundsManager* sounds = SoundsManager::instance.get();
  if (sounds) {
    sounds->PlaySound(SoundsManager::SoundType::AMBIENT);
    sounds->PauseSound(SoundsManager::SoundType::WEATHER_GENERAL);
  }

  // DEFAULT skips this block: precipitation stays off, the ambient sound plays, and the sea state
  // and the other sky values remain. The enum's order must match WeatherName's.
  if (w >= Weather::SUNNY && w <= Weather::LIGHTNING) {
    const std::string_view name = WeatherName(static_cast<int>(w));
    ApplyWeatherLook(name, ocean, sky, wind);
    const Json& table = Precipitation();
    const auto it = table.find(std::string(name));
    if (it != table.end() && it->is_object()) {
      if (const auto objs = it->find("objects"); objs != it->end() && objs->is_array())
        for (const Json& o : *objs)
          if (o.is_string())
            if (const auto i = ObjectIndex(o.get<std::string>()))
              if (GameObject* obj = listWeatherObj[*i].get()) obj->SetActive(true);
      // The camera objects hang under this one, so a preset that lists them without this flag
      // shows none of them.
      if (const auto cam = it->find("particleCamera"); cam != it->end() && cam->is_boolean() && cam->get<bool>())
        if (Transform* t = particleCamTransform.get()) t->gameObject().SetActive(true);
      // A missing or negative rate keeps the one last set, even by another preset; zero is
      // accepted and stops the emission over time.
      if (const auto rate = it->find("rainEmission"); rate != it->end() && rate->is_number() && rate->get<float>() >= 0)
        if (ParticleSystem* rain = rain_.get()) rain->emission().rateOverTime = rate->get<float>();
      // The bound matters here: "lightning" is a known name with index 2, but this list holds two
      // slots.
      if (const auto objs = it->find("cameraObjects"); objs != it->end() && objs->is_array())
        for (const Json& o : *objs)
          if (const auto i = o.is_string() ? ObjectIndex(o.get<std::string>()) : std::nullopt; i && *i < listCameraObj.size())
            if (GameObject* obj = listCameraObj[*i].get()) obj->SetActive(true);
      if (const auto rate = it->find("cameraRainEmission"); rate != it->end() && rate->is_number() && rate->get<float>() >= 0)
        if (ParticleSystem* rain = cameraRainParticles()) rain->emission().rateOverTime = rate->get<float>();
      if (const auto sound = it->find("sound"); sound != it->end() && sound->is_string() && sounds)
        if (const auto type = WeatherSound(sound->get<std::string>())) sounds->PlaySound(*type);
    }
  }
  ocean->UpdateMaterial();
}

// The hour is read back from the sky so that hour_ holds what the sky stored, not just what was
// asked. Without a sky the given time is kept as it is.
void WeatherSystem::SetTime(float time, bool cycle) {
  hour_ = time;
  if (SkyDome* sky = Sky()) {
    sky->SetHour(time);
    hour_ = sky->hour;
  }
  if (SkyTime* clock = clock_.get()) clock->progressTime = cycle;
}

// The sky's hour comes first because it can move on after SetTime; hour_ is only the last one
// noted here.
float WeatherSystem::GetTime() const {
  const SkyDome* sky = Sky();
  return sky ? sky->hour : hour_;
}

BM_REGISTER_COMPONENT(WeatherSystem)

}  // namespace bm
