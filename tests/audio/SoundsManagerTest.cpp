/*
 * Drives one sound manager through its play and pause calls, then reads back what its six channels
 * hold: clip, loop flag, playing state and volume. Clips are compared by their index in the
 * manager's own lists, so a renamed clip breaks nothing here but a reordered list does. Each test
 * starts from a new engine, an in-memory store and a manager that has had one frame. Clip time
 * passes only when a test runs frames, so whether a sound has ended is a matter of frame counts
 * and not of the machine's speed. The fade and weather tests add those objects from their
 * templates and set their shared state directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/SoundsFixture.h"
#include "camera/FadeTransition.h"
#include "platform/core/Random.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using namespace bm::test;

namespace {

using Sounds = SoundsFixture;

TEST_F(Sounds, ChannelsAreMadeSilentWithTheirLoopingAndTheListsHaveTheGamesClips) {
  EXPECT_EQ(SoundsManager::instance.get(), sounds);
  // At the settings from the start (no fade yet: the fading channels are silent).
  EXPECT_EQ(Volumes(), (std::array<float, 6>{0, 0, 0, 1, 1, 1}));
  for (const Ref<AudioSource>* c : {&sounds->asMusic, &sounds->asAmbientSounds, &sounds->asUISounds,
                                    &sounds->asEffects, &sounds->asWeather, &sounds->asWeatherEffects}) {
    ASSERT_TRUE(c->get());
    EXPECT_FALSE((*c)->isPlaying());
  }
  EXPECT_TRUE(sounds->asMusic->loop());
  EXPECT_TRUE(sounds->asAmbientSounds->loop());
  EXPECT_TRUE(sounds->asWeather->loop());
  EXPECT_FALSE(sounds->asEffects->loop());
  EXPECT_FALSE(sounds->asUISounds->loop());
  EXPECT_FALSE(sounds->asWeatherEffects->loop());
  // The least the game expects of its lists.
  EXPECT_GE(sounds->listMusic.size(), 1u);
  // The minimum sizes cover the fixed indices used further down: ambience 0 to 4 and weather
  // effects 0 to 2. The effects list is held to exactly 11 because its positions carry meaning, up
  // to the deep horn at index 10.
  EXPECT_GE(sounds->listAmbientSounds.size(), 5u);
  EXPECT_EQ(sounds->listEffects.size(), 11u);
  EXPECT_GE(sounds->listWeatherEffects.size(), 3u);
  EXPECT_EQ(sounds->finalMissionMusic.size(), 3u);
  EXPECT_GE(sounds->listClicks.size(), 1u);
}

// Volumes: settings (sound, music, effects) and the fade (none, clear, half, black)
// against the six channels.
TEST_F(Sounds, EachChannelsVolumeIsItsSettingsTimesTheFadeWhereItFades) {
  struct Case {
    float sound, music, effects;
    int fade;  // -1 no fade component; else its alpha in percent
    std::array<float, 6> expected;  // music, ambience, interface, effects, weather, weather effects
  };
  // Music is sound × music × (1 − alpha); ambience and interface are sound × effects × (1 −
  // alpha); the last three channels are sound × effects and ignore the fade. With sound 0.5, music
  // 0.8, effects 0.6 and a clear fade, that gives 0.4 for music and 0.5 × 0.6 = 0.3 for the rest.
  // Having no fade component counts as black, so the first two rows expect 0 on the fading
  // channels.
  const Case cases[] = {
      {1, 1, 1, -1, {0, 0, 0, 1, 1, 1}},
      {1, 0.8f, 0.6f, -1, {0, 0, 0, 0.6f, 0.6f, 0.6f}},
      {1, 1, 1, 0, {1, 1, 1, 1, 1, 1}},
      {1, 0.8f, 0.6f, 0, {0.8f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}},
      {0.5f, 1, 1, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},  // the master halves every channel
      {0.5f, 0.8f, 0.6f, 0, {0.4f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}},
      {1, 1, 1, 50, {0.5f, 0.5f, 0.5f, 1, 1, 1}},
      {1, 1, 1, 100, {0, 0, 0, 1, 1, 1}},
  };
  // Shared between rows: the first row that wants a fade makes it, and later rows only change its
  // alpha.
  GameObject* fadeObject = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sound " << c.sound << " music " << c.music << " effects " << c.effects
                                      << " fade " << c.fade);
    if (c.fade >= 0 && !fadeObject) fadeObject = Instantiate(*Resources::LoadTemplate("FadeTransition"));
    if (c.fade < 0 && fadeObject) {
      Destroy(fadeObject);
      fadeObject = nullptr;
      Frames(1);
    }
    if (fadeObject) {
      FadeTransition::color.w = static_cast<float>(c.fade) / 100;  // the fade's current alpha
      FadeTransition::instance->CancelInvoke();  // hold it there
    }
    PlayerPrefsManager::SetSoundVolume(c.sound);
    PlayerPrefsManager::SetMusicVolume(c.music);
    PlayerPrefsManager::SetEffectsVolume(c.effects);
    Frames(1);  // the end-of-frame fade test
    const auto v = Volumes();
    // The expected values are products of floats, so they are compared with a small tolerance.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-5) << "channel " << i;
  }
}

TEST_F(Sounds, MusicAmbienceAndClicksComeBackAsAFadeToClearRuns) {
  // The fade object starts black and clears after its first second.
  Instantiate(*Resources::LoadTemplate("FadeTransition"));
  Frames(1);
  EXPECT_FLOAT_EQ(sounds->asMusic->volume(), 0);
  // 36 frames on top of the first one, just past the second in which the fade stays black, so the
  // volume is read early in the clearing.
  Seconds(1.2);
  const float early = sounds->asMusic->volume();
  Frames(10);
  const float later = sounds->asMusic->volume();
  EXPECT_LT(early, later);
  // The settings are at their default of 1 here, so the music volume is exactly what the fade
  // leaves over.
  EXPECT_NEAR(later, 1 - FadeTransition::instance->alphaValue, 1e-6);
  EXPECT_FLOAT_EQ(sounds->asAmbientSounds->volume(), later);
  EXPECT_FLOAT_EQ(sounds->asUISounds->volume(), later);
  EXPECT_FLOAT_EQ(sounds->asEffects->volume(), 1);
  Frames(60);
  EXPECT_FLOAT_EQ(sounds->asMusic->volume(), 1);
}

// Two rules share the effects channel. Horns and the impact are dropped while it is playing,
// whereas the bell and the gulls replace whatever is there. A dropped request leaves the old clip
// in place, which is how the test tells the two apart.
TEST_F(Sounds, AHornWaitsForNoEffectButABellOrAGullTakesTheChannel) {
  sounds->PlaySound(Type::SHIP_BELL);
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 2));
  sounds->PlaySound(Type::SHIP_HORN_01);
  sounds->PlaySound(Type::SHIP_HORN_02);
  sounds->PlayImpact();
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 2));  // all three dropped
  Frames(3);
  sounds->PlaySound(Type::SEAGULL_01);
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 0));
  EXPECT_TRUE(effects().isPlaying());
  sounds->PlaySound(Type::SEAGULL_02);
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 1));

  // Once the gull is done, horns play: the first horn is either variant, the
  // second the deep one.
  Seconds(effects().clip()->length() + 0.1);
  ASSERT_FALSE(effects().isPlaying());
  sounds->PlaySound(Type::SHIP_HORN_02);
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 10));
  std::set<std::string> firstHorns;
  // A fixed seed makes the twenty draws repeatable, so the check that both variants turn up cannot
  // pass or fail by chance.
  Random::Seed(3);
  for (int i = 0; i < 20; ++i) {
    // Without the stop, the horn from the previous turn would still be sounding, the new request
    // would be dropped and the same name would be read again.
    effects().Stop();
    sounds->PlaySound(Type::SHIP_HORN_01);
    firstHorns.insert(On(sounds->asEffects));
  }
  EXPECT_EQ(firstHorns, (std::set<std::string>{Clip(sounds->listEffects, 5), Clip(sounds->listEffects, 6)}));
}

TEST_F(Sounds, AOneShotStopsAtItsLengthOnTheSilentOutput) {
  sounds->PlayWaypoint();
  const float length = effects().clip()->length();
  // Keeps the length − 0.1 below well above zero, so the clip is really observed while it plays.
  ASSERT_GT(length, 0.5f);
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 3));
  // Seconds rounds up to whole frames, so this lands less than 1/30 s beyond length − 0.1, still
  // before the end. The 0.15 s that follows becomes 5 frames, about 0.167 s, which is enough to
  // pass it.
  Seconds(length - 0.1);
  EXPECT_TRUE(effects().isPlaying());
  Seconds(0.15);
  EXPECT_FALSE(effects().isPlaying());
  // An impact plays only on a quiet channel, once.
  sounds->PlayImpact();
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 4));
  EXPECT_FALSE(effects().loop());
}

TEST_F(Sounds, TheSecondAlarmLoopsUntilPausedAndOtherRequestsLeaveItLooping) {
  sounds->PlaySound(Type::ALERT_02);
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 9));
  EXPECT_TRUE(effects().loop());
  // The pause window closing, music, weather and a click do not end it.
  sounds->PlaySound(Type::AMBIENT);
  sounds->PlaySound(Type::MUSIC);
  sounds->PlaySound(Type::RAINY);
  sounds->PlaySound(Type::SHIP_HORN_01);  // dropped: the alarm sounds
  sounds->PlayClick(0);
  EXPECT_TRUE(effects().loop());
  // Three lengths on, a one-shot would long have ended; only a looping clip is still playing.
  Seconds(3 * effects().clip()->length());
  EXPECT_TRUE(effects().isPlaying());
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 9));
  sounds->PauseSound(Type::ALERT_02);
  EXPECT_FALSE(effects().isPlaying());
  // The first alarm replaces a looping second alarm and plays once.
  sounds->PlaySound(Type::ALERT_02);
  sounds->PlaySound(Type::ALERT_01);
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 8));
  // The loop flag belongs to the channel and was set by the second alarm, so the first alarm has
  // to clear it or it would never end.
  EXPECT_FALSE(effects().loop());
  Seconds(effects().clip()->length() + 0.1);
  EXPECT_FALSE(effects().isPlaying());
}

TEST_F(Sounds, PausingEverythingLeavesAThunderClapRollingOut) {
  sounds->PlaySound(Type::MUSIC);
  sounds->PlaySound(Type::AMBIENT);
  sounds->PlaySound(Type::STORMY);
  sounds->PlaySound(Type::SHIP_BELL);
  sounds->PlayClick(1);
  sounds->PlayWeatherEffect(2);
  EXPECT_EQ(On(sounds->asWeatherEffects), Clip(sounds->listWeatherEffects, 2));
  sounds->PauseSound(Type::DEFAULT);
  // The weather effects channel is left out of this list on purpose: DEFAULT pauses the other
  // five, and the clap is checked separately below.
  for (const Ref<AudioSource>* c :
       {&sounds->asMusic, &sounds->asAmbientSounds, &sounds->asUISounds, &sounds->asEffects, &sounds->asWeather})
    EXPECT_FALSE((*c)->isPlaying());
  EXPECT_TRUE(sounds->asWeatherEffects->isPlaying());
  Seconds(1);
  EXPECT_TRUE(sounds->asWeatherEffects->isPlaying());
  EXPECT_FALSE(sounds->asMusic->isPlaying());  // paused stays silent
}

// The value 1 is the second gull to PlaySound and the weather to PauseSound.
TEST_F(Sounds, PauseByTypeAndTheTwoReadingsOfTheValueOne) {
  sounds->PlaySound(Type::SNOWY);
  EXPECT_EQ(On(sounds->asWeather), Clip(sounds->listAmbientSounds, 3));
  // Started so that the pause below can show it covers both weather channels, unlike DEFAULT,
  // which leaves this one running.
  sounds->PlayWeatherEffect(0);
  sounds->PlaySound(Type::SHIP_BELL);
  // Both names have the same value, so the manager cannot tell them apart; the method called
  // decides the meaning. The bell playing on shows that the pause did not read it as a gull.
  sounds->PauseSound(Type::SEAGULL_02);  // = WEATHER_GENERAL
  EXPECT_FALSE(sounds->asWeather->isPlaying());
  EXPECT_FALSE(sounds->asWeatherEffects->isPlaying());
  EXPECT_TRUE(effects().isPlaying());
  sounds->PlaySound(Type::WEATHER_GENERAL);  // = SEAGULL_02
  EXPECT_EQ(On(sounds->asEffects), Clip(sounds->listEffects, 1));
  EXPECT_TRUE(effects().isPlaying());

  // A pointer to member lets the table name the channel that a type should silence.
  struct Case {
    Type type;
    Ref<AudioSource> SoundsManager::*channel;
  };
  const Case pauses[] = {{Type::SEAGULL_01, &SoundsManager::asEffects}, {Type::SHIP_BELL, &SoundsManager::asEffects},
                         {Type::ALERT_01, &SoundsManager::asEffects},   {Type::MUSIC, &SoundsManager::asMusic},
                         {Type::AMBIENT, &SoundsManager::asAmbientSounds}};
  // Each turn starts the three sounds again, since the turn before paused one of them. Exactly one
  // may fall silent, so the sum of the playing flags must be 3 − 1 = 2.
  for (const Case& c : pauses) {
    sounds->PlaySound(Type::MUSIC);
    sounds->PlaySound(Type::AMBIENT);
    sounds->PlaySound(Type::SHIP_BELL);
    sounds->PauseSound(c.type);
    EXPECT_FALSE((sounds->*c.channel)->isPlaying()) << static_cast<int>(c.type);
    int playing = sounds->asMusic->isPlaying() + sounds->asAmbientSounds->isPlaying() + effects().isPlaying();
    EXPECT_EQ(playing, 2) << static_cast<int>(c.type);
  }
  // Types without a pause of their own change nothing.
  for (Type t : {Type::UI, Type::SHIP_HORN_01, Type::REWARD, Type::RAINY, static_cast<Type>(11)}) {
    // The last turn above paused the ambience, so music and the bell are the two still playing and
    // the ones to watch. No frame runs in between, so the bell cannot end by itself.
    sounds->PauseSound(t);
    EXPECT_TRUE(sounds->asMusic->isPlaying());
    EXPECT_TRUE(effects().isPlaying());
  }
}

TEST_F(Sounds, ClicksOutsideTheListAndTheSoundsWithoutAClipPlayNothing) {
  const int count = static_cast<int>(sounds->listClicks.size());
  // The first index past the end, one further, and two negative ones: an index outside the list
  // must be ignored, not read.
  for (int index : {count, count + 1, -1, -100}) {
    sounds->PlayClick(index);
    EXPECT_FALSE(sounds->asUISounds->isPlaying()) << index;
  }
  sounds->PlayClick(count - 1);
  EXPECT_EQ(On(sounds->asUISounds), Clip(sounds->listClicks, count - 1));
  EXPECT_TRUE(sounds->asUISounds->isPlaying());
  // The loop below expects silence on all six channels, so the valid click must not still be
  // sounding.
  sounds->asUISounds->Stop();

  for (Type t : {Type::UI, Type::DEFAULT, static_cast<Type>(11), static_cast<Type>(99)}) {
    sounds->PlaySound(t);
    for (const Ref<AudioSource>* c : {&sounds->asMusic, &sounds->asAmbientSounds, &sounds->asUISounds,
                                      &sounds->asEffects, &sounds->asWeather, &sounds->asWeatherEffects})
      EXPECT_FALSE((*c)->isPlaying()) << static_cast<int>(t);
  }
}

TEST_F(Sounds, AmbienceFollowsTheStormAndWeatherLoopsTakeTheirChannel) {
  sounds->PlaySound(Type::AMBIENT);
  EXPECT_EQ(On(sounds->asAmbientSounds), Clip(sounds->listAmbientSounds, 0));  // no weather system: calm
  Instantiate(*Resources::LoadTemplate("WeatherSystem"));
  ASSERT_TRUE(WeatherSystem::instance);
  // No sea here, so SetWeather would change nothing: the preset is put on directly.
  WeatherSystem::instance->weather = WeatherSystem::Weather::STORMY;
  sounds->PlaySound(Type::AMBIENT);
  EXPECT_EQ(On(sounds->asAmbientSounds), Clip(sounds->listAmbientSounds, 1));
  // Only STORMY selects the rough ambience at index 1; LIGHTNING goes back to the calm clip at 0.
  WeatherSystem::instance->weather = WeatherSystem::Weather::LIGHTNING;
  sounds->PlaySound(Type::AMBIENT);
  EXPECT_EQ(On(sounds->asAmbientSounds), Clip(sounds->listAmbientSounds, 0));

  // The weather loops live in the ambience list, after the two ambience clips, but play on the
  // weather channel. Each request replaces the loop before it.
  const std::pair<Type, int> loops[] = {{Type::RAINY, 4}, {Type::STORMY, 2}, {Type::SNOWY, 3}};
  for (auto [type, index] : loops) {
    sounds->PlaySound(type);
    EXPECT_EQ(On(sounds->asWeather), Clip(sounds->listAmbientSounds, index));
    EXPECT_TRUE(sounds->asWeather->loop());
  }
  // Runs a second past the clip's length, so it must have started over.
  Seconds(sounds->asWeather->clip()->length() + 1);
  EXPECT_TRUE(sounds->asWeather->isPlaying());
}

TEST_F(Sounds, MissionEndMusicPlaysOnceInsteadOfTheLoop) {
  sounds->PlaySound(Type::MUSIC);
  EXPECT_EQ(On(sounds->asMusic), Clip(sounds->listMusic, 0));
  EXPECT_TRUE(sounds->asMusic->loop());
  sounds->PlayFinalMissionMusic(2);
  EXPECT_EQ(On(sounds->asMusic), Clip(sounds->finalMissionMusic, 2));
  // The looping music had set this flag on the same channel; left set, the closing piece would
  // repeat.
  EXPECT_FALSE(sounds->asMusic->loop());
  Seconds(sounds->asMusic->clip()->length() + 0.1);
  EXPECT_FALSE(sounds->asMusic->isPlaying());
  // Outside the game scene the menu's music takes over again.
  sounds->PlayFinalMissionMusic(0);
  // The closing piece is still playing at this point, so this also shows that a music request
  // replaces it without waiting for its end.
  sounds->PlaySound(Type::MUSIC);
  EXPECT_EQ(On(sounds->asMusic), Clip(sounds->listMusic, 0));
}

}  // namespace
