// The options panel as the pause window shows it in the game scene: the stored
// settings into its controls, and back into the store when it closes.
#include <algorithm>

#include "app/PlayerControls.h"
#include "hud/HudFixture.h"
#include "instruments/NmeaFeed.h"
#include "instruments/UdpListener.h"
#include "menu/OptionsManager.h"
#include "menu/PauseManager.h"
#include "platform/render/Display.h"
#include "platform/ui/InputField.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

struct Options : HudFixture {
  OptionsManager* options = nullptr;
  PauseManager* pause = nullptr;
  void Boot() {
    BootFreeSailing();
    options = hud->optionsManager.get();
    ASSERT_TRUE(options);
    pause = hud->pauseObj->GetComponent<PauseManager>();
    ASSERT_TRUE(pause);
  }
};

TEST_F(Options, WithNothingStoredTheFirstTogglesAreOnTheSlidersFullAndQualityZero) {
  Display::SetQualityLevel(2);
  Boot();
  Frames(1);
  ASSERT_EQ(options->graphicsToggles.size(), static_cast<size_t>(Display::kQualityLevelCount));
  ASSERT_EQ(options->controllerToggles.size(), 2u);
  EXPECT_TRUE(options->graphicsToggles[0].isOn);
  EXPECT_FALSE(options->graphicsToggles[1].isOn || options->graphicsToggles[2].isOn);
  EXPECT_TRUE(options->controllerToggles[0].isOn);
  EXPECT_EQ(options->soundSlider, 1.0f);
  EXPECT_EQ(options->musicSlider, 1.0f);
  EXPECT_EQ(options->effectsSlider, 1.0f);
  EXPECT_EQ(Display::QualityLevel(), 0);
}

TEST_F(Options, StoredSettingsLoadAndClosingThePauseSavesTheLaterOfTwoToggles) {
  PlayerPrefsManager::SetGraphic(1);
  PlayerPrefsManager::SetController(1);
  PlayerPrefsManager::SetMusicVolume(0.25f);
  Boot();
  Frames(1);
  EXPECT_TRUE(options->graphicsToggles[1].isOn);
  EXPECT_TRUE(options->controllerToggles[1].isOn);
  EXPECT_EQ(options->musicSlider, 0.25f);
  EXPECT_EQ(Display::QualityLevel(), 1);

  hud->TogglePause();
  pause->BtnOptions();
  EXPECT_TRUE(Shown(pause->objOptions));
  EXPECT_FALSE(Shown(pause->objOther));
  options->graphicsToggles[0].isOn = true;  // two on at once: the later one counts
  options->graphicsToggles[2].isOn = true;
  options->effectsSlider = 0.5f;
  int volumeChanges = 0;
  PlayerPrefsManager::onVolumeChange.Subscribe(this, [&] { ++volumeChanges; });
  hud->TogglePause();
  PlayerPrefsManager::onVolumeChange.Unsubscribe(this);
  EXPECT_EQ(PlayerPrefsManager::Graphic(), 2);
  EXPECT_EQ(Display::QualityLevel(), 2);
  EXPECT_EQ(PlayerPrefsManager::EffectsVolume(), 0.5f);
  EXPECT_GE(volumeChanges, 3);
}

TEST_F(Options, ASliderIsStoredAtOnceAndOtherIndicesDoNothing) {
  Boot();
  options->soundSlider = 0.3f;
  options->SoundValueChanged(0);
  EXPECT_EQ(PlayerPrefsManager::SoundVolume(), 0.3f);
  options->musicSlider = 0.1f;
  options->SoundValueChanged(7);
  EXPECT_EQ(PlayerPrefsManager::MusicVolume(), 1.0f);
}

// The chart plotter's feed, switched on and off on the pause window's options tab
// by the pointer, as a player does it: on sends to the stored address, off stops.
TEST_F(Options, TheChartPlotterSwitchStartsAndStopsTheFeedToTheStoredAddress) {
  bm::testing::UdpListener plotter;
  PlayerPrefsManager::SetNmeaAddress(plotter.url());
  Boot();
  CreatePlayerControls();
  AnchorRaised();
  EXPECT_FALSE(options->nmeaFeedOn) << "off by default";
  EXPECT_EQ(options->nmeaStatus, "Off");
  EXPECT_FALSE(RunningNmeaFeed());

  const std::string tab = "Safe/Pause/Panel/Options/";
  auto switchOnPanel = [&] {
    Click("Safe/DefaultUI/PauseButton");
    ASSERT_TRUE(Shown(hud->pauseObj));
    Click("Safe/Pause/Panel/TabOptions");
    Click(tab + "Nmea");
    Click("Safe/Pause/Panel/TabOther");
    Click("Safe/Pause/Panel/Other/Resume");
  };
  auto sentences = [&](const std::vector<std::string>& got, const char* kind) {
    return std::count_if(got.begin(), got.end(), [&](const std::string& s) { return s.find(kind) != std::string::npos; });
  };

  switchOnPanel();
  EXPECT_TRUE(options->nmeaFeedOn);
  EXPECT_EQ(options->nmeaStatus, "Sending to " + plotter.url());
  EXPECT_TRUE(PlayerPrefsManager::NmeaFeedOn()) << "stored";
  EXPECT_FALSE(Shown(hud->pauseObj));
  Seconds(3);
  const auto on = plotter.Received();
  EXPECT_GE(sentences(on, "GGA"), 2);
  EXPECT_GE(sentences(on, "HDT"), 20);

  switchOnPanel();
  EXPECT_FALSE(options->nmeaFeedOn);
  EXPECT_EQ(options->nmeaStatus, "Off");
  EXPECT_FALSE(PlayerPrefsManager::NmeaFeedOn());
  const size_t before = plotter.Received().size();
  Seconds(3);
  EXPECT_EQ(plotter.Received().size(), before) << "nothing after it went off";
}

// A stored address that cannot be used leaves the switch off and says why.
TEST_F(Options, ABadAddressLeavesTheFeedOffWithAMessage) {
  PlayerPrefsManager::SetNmeaAddress("udp://127.0.0.1:70000");
  Boot();
  Frames(2);
  options->ToggleNmeaFeed();
  Frames(2);
  EXPECT_FALSE(options->nmeaFeedOn);
  EXPECT_FALSE(RunningNmeaFeed());
  EXPECT_FALSE(PlayerPrefsManager::NmeaFeedOn());
  EXPECT_EQ(options->nmeaStatus.rfind("Not sending: ", 0), 0u) << options->nmeaStatus;
  EXPECT_NE(options->nmeaStatus.find("70000"), std::string::npos) << options->nmeaStatus;
}

}  // namespace

// The plotter's address typed into its field in the pause window, as a player
// types it: a click on the field, the keys, Enter. A good address is stored and
// the running feed moves to it; a bad one is refused with a message and the
// stored one stays; Escape puts the old text back and leaves the window open;
// while the field has the keyboard the keys steer nothing.
TEST_F(Options, ThePlottersAddressIsTypedIntoItsFieldAndABadOneIsRefused) {
  bm::testing::UdpListener first, second;
  PlayerPrefsManager::SetNmeaAddress(first.url());
  Boot();
  CreatePlayerControls();
  AnchorRaised();
  const std::string tab = "Safe/Pause/Panel/Options/";
  Click("Safe/DefaultUI/PauseButton");
  Click("Safe/Pause/Panel/TabOptions");
  Click(tab + "Nmea");
  ASSERT_EQ(options->nmeaStatus, "Sending to " + first.url());
  InputField* field = options->nmeaAddressField.get();
  ASSERT_TRUE(field);
  Frames(1);
  EXPECT_EQ(field->text, first.url());

  auto typeAddress = [&](const std::string& address) {
    Click(tab + "NmeaAddress");
    EXPECT_TRUE(field->isFocused());
    Type(std::string(64, '\b'));
    EXPECT_EQ(field->text, "");
    Type(address);
    Type("", KeyCode::Return);
  };

  // A "w" typed (W held) changes nothing of the ship; Enter does not leave the window.
  const Ship::Thrust thrust = ship->thrust;
  typeAddress("  127.0.0.1:" + second.url().substr(second.url().rfind(':') + 1) + "w");
  EXPECT_EQ(ship->thrust, thrust);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(options->nmeaStatus.starts_with("Not stored: the port must be a number")) << options->nmeaStatus;
  typeAddress("127.0.0.1:" + second.url().substr(second.url().rfind(':') + 1));
  EXPECT_EQ(PlayerPrefsManager::NmeaAddress(), second.url());
  EXPECT_EQ(options->nmeaStatus, "Sending to " + second.url());
  EXPECT_TRUE(Shown(hud->pauseObj));
  Frames(1);
  EXPECT_EQ(field->text, second.url());

  const struct {
    const char* typed;
    const char* says;
  } refused[] = {
      {"127.0.0.1", "type the address as HOST:PORT"},
      {"127.0.0.1:0", "the port must be a number from 1 to 65535"},
      {"8.8.8.8:10110", "only this computer or the local network: 127.x"},
      {"plotter.example.org:10110", "only this computer or the local network: 127.x"},
      {"udp://[2001:db8::1]:10110", "only this computer or the local network: 127.x"},
      {"", "type the address as HOST:PORT"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed);
    typeAddress(r.typed);
    EXPECT_TRUE(options->nmeaStatus.starts_with(std::string("Not stored: ") + r.says)) << options->nmeaStatus;
    EXPECT_EQ(PlayerPrefsManager::NmeaAddress(), second.url());
    EXPECT_TRUE(RunningNmeaFeed()) << "the feed goes on to the stored address";
    Frames(1);
    EXPECT_EQ(field->text, second.url());
  }
  // The local network's addresses are taken.
  typeAddress("192.168.1.20:10110");
  EXPECT_EQ(PlayerPrefsManager::NmeaAddress(), "udp://192.168.1.20:10110");
  typeAddress("[::1]:" + second.url().substr(second.url().rfind(':') + 1));
  EXPECT_EQ(PlayerPrefsManager::NmeaAddress(), "udp://[::1]:" + second.url().substr(second.url().rfind(':') + 1));
  typeAddress(second.url());
  EXPECT_EQ(PlayerPrefsManager::NmeaAddress(), second.url());

  // Escape while typing: the old text, the window still open, then Escape closes it.
  Click(tab + "NmeaAddress");
  Type("\b\b\b\b\b9");
  Type("", KeyCode::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text, second.url());
  EXPECT_TRUE(Shown(hud->pauseObj));
  EXPECT_EQ(PlayerPrefsManager::NmeaAddress(), second.url());
  Press(KeyCode::Escape);
  EXPECT_FALSE(Shown(hud->pauseObj));

  const size_t before = second.Received().size();
  Seconds(2);
  EXPECT_GT(second.Received().size(), before) << "the feed sends to the typed address";
}
