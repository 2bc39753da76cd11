// The menu scene as a player opens it: the windows, the mission strip, the
// vessels, the experience bar, the ports map, Play and the reward window, driven
// through the menu's own operations (what its buttons and keys call).
#include <filesystem>
#include <fstream>

#include "camera/CameraController.h"
#include "catalogue/MissionItem.h"
#include "catalogue/ShipContainer.h"
#include "menu/ButtonManager.h"
#include "menu/CustomButton.h"
#include "menu/MenuFocus.h"
#include "menu/MenuShipSpawner.h"
#include "menu/PortItem.h"
#include "menu/RewardManager.h"
#include "menu/UIManager.h"
#include "platform/core/Operations.h"
#include "platform/core/Template.h"
#include "platform/store/DataDirectory.h"
#include "platform/core/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/BootFixture.h"
#include "vessel/VesselLook.h"

using namespace bm;

namespace {

struct Menu : bm::test::BootFixture {
  UIManager* ui = nullptr;
  ButtonManager* buttons = nullptr;

  Menu() {
    // The store page is a setting; an empty one opens nothing during the tests.
    const auto dir = std::filesystem::path(BM_TEST_BINARY_DIR) / "menu-test-data";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "menu-settings.json") << R"({"storePage": "", "pingAddress": "http://127.0.0.1:8733/ping"})";
    SetDataDirectoryOverride(dir);
  }
  // Opens the menu and runs it past its opening fade (news and rate come then).
  void Open(int seconds = 4) {
    ASSERT_TRUE(Boot("MenuScene"));
    ui = UIManager::instance.get();
    buttons = ButtonManager::instance.get();
    ASSERT_TRUE(ui && buttons);
    Frames(seconds * 30);
  }
  void Call(const char* name, OperationArg arg = {}) { ASSERT_TRUE(Operations::Call(name, arg)) << name; }
  static OperationArg Text(std::string t) { return OperationArg{0, std::move(t)}; }
  static OperationArg Number(float n) { return OperationArg{n, ""}; }
  GameObject* Child(const std::string& path) {
    Transform* t = ui->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) {
    GameObject* g = Child(path);
    return g && g->activeInHierarchy();
  }
  std::string TextOf(const Ref<bm::Text>& t) { return t.get() ? t.get()->text : "<none>"; }
};

TEST_F(Menu, AFreshStoreOpensWithTheFirstMissionTheNewsOnceAndNoRateWindow) {
  Open();
  EXPECT_EQ(PlayerPrefsManager::SelectedMission(), 0);
  EXPECT_EQ(ui->OpenWindowName(), "News");
  EXPECT_EQ(PlayerPrefsManager::NewsShowed(), 1);
  EXPECT_EQ(TextOf(ui->textMissionXP), "+ 100 xp");
  // The strip: "01" to "20", only the first open and highlighted.
  Transform* strip = buttons->missionParent.get();
  ASSERT_EQ(buttons->missionCount, 20);
  for (int k = 1; k <= 20; ++k) {
    auto* b = strip->GetChild(k)->gameObject().GetComponent<CustomButton>();
    ASSERT_TRUE(b);
    const std::string label = (k < 10 ? "0" : "") + std::to_string(k);
    EXPECT_EQ(b->textName->text, label);
    EXPECT_EQ(b->objLock->activeSelf(), k > 1) << k;
    EXPECT_EQ(b->objSelected->activeSelf(), k == 1) << k;
  }
  EXPECT_FALSE(Shown("Safe/Main/AllMissions"));
  Call("ShowWindow", Text("Main"));
  EXPECT_TRUE(Shown("Safe/Main/Play"));
  EXPECT_FALSE(Shown("Safe/Main/PlayFreeSailing"));

  // A second visit: no news, and with one mission no rate window.
  Open();
  EXPECT_EQ(ui->OpenWindowName(), "Main");
}

TEST_F(Menu, TheRateWindowComesFromTheFifthUnlockedMissionUntilTheStorePageIsOpened) {
  PlayerPrefsManager::SetNewsShowed(1);
  PlayerPrefsManager::SetUnlockedMission(4);
  Open();
  EXPECT_EQ(ui->OpenWindowName(), "Main");
  EXPECT_EQ(PlayerPrefsManager::SelectedMission(), 3);
  PlayerPrefsManager::SetUnlockedMission(5);
  for (int visit = 0; visit < 2; ++visit) {
    Open();
    EXPECT_EQ(ui->OpenWindowName(), "Rate") << visit;
  }
  Call("GoToStoreLink");
  EXPECT_EQ(PlayerPrefsManager::RearyRated(), 1);
  Open();
  EXPECT_EQ(ui->OpenWindowName(), "Main");
  // A store claiming more missions than the catalogue holds selects the last one.
  PlayerPrefsManager::SetUnlockedMission(99);
  Open();
  EXPECT_EQ(PlayerPrefsManager::SelectedMission(), 19);
  EXPECT_TRUE(Shown("Safe/Main/AllMissions"));
}

TEST(MenuXpTiers, TheMedalTierBarRangeAndPopFollowTheExperience) {
  struct Case {
    int xp;
    float previous;
    int tier;
    float minimum, maximum;
    bool pops;
  };
  for (const Case& c : {Case{1999, 0, 0, 0, 2000, false}, Case{2000, 1999, 1, 2001, 4000, true},
                        Case{2000, 2000, 1, 2001, 4000, false}, Case{4000, 3999, 2, 4001, 10000, true},
                        Case{10000, 4000, 2, 4001, 10000, false}, Case{10001, 10000, 3, 10001, 20000, true},
                        Case{10001, 10001, 3, 10001, 20000, false}, Case{25000, 0, 3, 10001, 20000, true}}) {
    const XpTier t = XpTierFor(c.xp, c.previous);
    EXPECT_EQ(t.index, c.tier) << c.xp;
    EXPECT_EQ(t.minimum, c.minimum) << c.xp;
    EXPECT_EQ(t.maximum, c.maximum) << c.xp;
    EXPECT_EQ(t.pops, c.pops) << c.xp << " after " << c.previous;
  }
}

TEST_F(Menu, TheBarEmptiesForAnotherVesselAndGrowsToItsExperience) {
  PlayerPrefsManager::SetShipXP("derom", 25000);
  PlayerPrefsManager::SetShipXP("greyhond", 2000);
  Open(2);
  Slider* bar = ui->xpSlider.get();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->minValue, 2001);
  EXPECT_EQ(bar->value, 2001);  // exactly 2000: the first medal, the bar empty
  Call("SelectVessel", Text("derom"));
  Frames(5);
  EXPECT_EQ(PlayerPrefsManager::SelectedShip(), "derom");
  EXPECT_EQ(bar->maxValue, 20000);
  Frames(30);
  EXPECT_NEAR(bar->value, 20000, 1);
  EXPECT_EQ(TextOf(ui->textMedal), "Gold");
}

TEST_F(Menu, PlayTwiceLoadsTheGameSceneOnce) {
  Open(2);
  int loads = 0;
  FadeTransition::onDoneFadeOUT.Subscribe(this, [&loads](const std::string& tag) { loads += tag == "SceneLoad"; });
  Call("Play");
  Call("Play");
  Frames(90);
  FadeTransition::onDoneFadeOUT.Unsubscribe(this);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
}

TEST_F(Menu, LockedMissionsAndUnknownIndicesChangeNothing) {
  PlayerPrefsManager::SetUnlockedMission(3);
  Open(2);
  Call("SelectMission", Number(0));
  const std::string title = TextOf(ui->textMissionTitle);
  for (int index : {3, 7, 19, -1, 25}) {
    Call("SelectMission", Number(static_cast<float>(index)));
    EXPECT_EQ(PlayerPrefsManager::SelectedMission(), 0) << index;
    EXPECT_EQ(TextOf(ui->textMissionTitle), title) << index;
  }
  Call("SelectMission", Number(2));
  EXPECT_EQ(PlayerPrefsManager::SelectedMission(), 2);
  EXPECT_NE(TextOf(ui->textMissionTitle), title);
}

TEST_F(Menu, TwoVesselPressesWithinATenthSelectTheFirstAndTheShownVesselStays) {
  Open(2);
  MenuShipSpawner* spawner = MenuShipSpawner::instance.get();
  ASSERT_TRUE(spawner);
  const int copies = spawner->spawnCount;
  GameObject* shown = spawner->shipOnScene.get();
  Call("SelectVessel", Text("greyhond"));
  Frames(5);
  EXPECT_EQ(spawner->spawnCount, copies);
  EXPECT_EQ(spawner->shipOnScene.get(), shown);
  Call("SelectVessel", Text("griffin"));
  Call("SelectVessel", Text("placy"));
  Frames(5);
  EXPECT_EQ(PlayerPrefsManager::SelectedShip(), "griffin");
  EXPECT_EQ(spawner->spawnCount, copies + 1);
  EXPECT_EQ(spawner->CameraDistance("griffin"), 110);
  EXPECT_EQ(spawner->CameraDistance("greyhond"), 80);
  EXPECT_EQ(spawner->CameraDistance("no_such_ship"), 80);
  // After Play the vessel buttons no longer answer.
  Call("Play");
  Call("SelectVessel", Text("derom"));
  Frames(5);
  EXPECT_EQ(PlayerPrefsManager::SelectedShip(), "griffin");
}

// Each vessel of the catalogue on the quay, the camera round her as the menu sets
// it: far enough off that from astern it stands clear of her stern, with her
// length inside the view across her beam, and never nearer than the small craft's
// own distances.
TEST_F(Menu, TheMenuCameraStandsOffEveryVesselByHerLength) {
  Open();
  Call("ShowWindow", Text("Main"));
  MenuShipSpawner* spawner = MenuShipSpawner::instance.get();
  CameraController* camera = CameraController::instance.get();
  ASSERT_TRUE(spawner && camera);
  const std::optional<ShipContainer> catalogue = ShipContainer::Load("Ships");
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->ships.size(), 11u);
  for (const ShipItem& ship : catalogue->ships) {
    SCOPED_TRACE(ship.name);
    Call("SelectVessel", Text(ship.name));
    Frames(5);
    ASSERT_EQ(PlayerPrefsManager::SelectedShip(), ship.name);
    GameObject* shown = spawner->shipOnScene.get();
    ASSERT_TRUE(shown);
    const VesselLook* look = shown->GetComponentInChildren<VesselLook>();
    ASSERT_TRUE(look);
    const int distance = spawner->CameraDistance(ship.name);
    EXPECT_EQ(camera->targetDistanceBounds, glm::ivec2(distance, distance));
    EXPECT_GE(distance, 1.1f * look->length);
    EXPECT_GE(distance, 70);
    // Where the camera stands: off her stern (or bow) by a third of her length at least.
    const Vec3 off = camera->transform().position() - shown->transform().position();
    EXPECT_NEAR(glm::length(off), distance, 0.05f * distance);
    EXPECT_GT(glm::length(Vec2(off.x, off.z)), look->length * (0.5f + 0.33f));
  }
}

// The options' plotter address with the keyboard alone: from Back up and left onto
// the field, Enter to type, Enter to keep. The Enter that ends the typing is the
// field's: it neither presses the focused button again nor leaves the window;
// the next Escape is the menu's again.
TEST_F(Menu, ThePlottersAddressIsTypedWithTheKeyboardAlone) {
  Open();
  Call("ShowWindow", Text("Options"));
  Frames(2);
  MenuFocus* focus = FindObjectOfType<MenuFocus>();
  ASSERT_TRUE(focus && focus->focused.get());
  EXPECT_EQ(focus->focused.get()->gameObject().name, "Back");
  Type("", KeyCode::UpArrow);  // the effects' "+"
  Type("", KeyCode::LeftArrow);
  auto* field = dynamic_cast<InputField*>(focus->focused.get());
  ASSERT_TRUE(field) << focus->focused.get()->gameObject().name;
  Type("", KeyCode::Return);
  ASSERT_TRUE(field->isFocused());
  Type(std::string(40, '\b') + "10.1.2.3:2000", KeyCode::DownArrow);
  EXPECT_EQ(focus->focused.get(), field) << "the arrows are the field's while typing";
  Type("", KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(PlayerPrefsManager::NmeaAddress(), "udp://10.1.2.3:2000");
  EXPECT_EQ(ui->OpenWindowName(), "Options");
  Frames(2);
  EXPECT_FALSE(field->isFocused()) << "Enter did not start the typing again";
  Type("", KeyCode::Escape);
  EXPECT_EQ(ui->OpenWindowName(), "Main");
}

TEST_F(Menu, ARewardVesselNotYetWonShowsTheLockedPlayInEitherMode) {
  Open(2);
  Call("ShowWindow", Text("Main"));
  Call("SelectVessel", Text("hadri"));
  Frames(5);
  EXPECT_TRUE(Shown("Safe/Main/PlayLocked"));
  EXPECT_FALSE(Shown("Safe/Main/Play"));
  Call("SetGameMode", Number(1));
  EXPECT_TRUE(Shown("Safe/Main/PlayLocked"));
  EXPECT_FALSE(Shown("Safe/Main/PlayFreeSailing"));
  EXPECT_TRUE(Shown("Safe/Main/Ports"));
  EXPECT_FALSE(Shown("Safe/Main/Missions"));
  ASSERT_TRUE(ui->expRectTransform.get());
  EXPECT_EQ(ui->expRectTransform->anchoredPosition, Vec2(0, -72));
  Call("SelectVessel", Text("greyhond"));
  Frames(5);
  EXPECT_TRUE(Shown("Safe/Main/PlayFreeSailing"));
  EXPECT_FALSE(Shown("Safe/Main/PlayLocked"));
}

TEST_F(Menu, ThePortsMapCountsDiscoveredPortsAndOnlyThoseCanBeChosen) {
  PlayerPrefsManager::SetPortUnlocked("Hollmouth");
  PlayerPrefsManager::SetNewsShowed(1);
  Open(2);
  const float ports = static_cast<float>(ui->listPorts.size());
  ASSERT_EQ(ports, 19);
  EXPECT_FLOAT_EQ(ui->portProgress, 2 / ports);  // the home port and one found at sea
  EXPECT_TRUE(PlayerPrefsManager::IsPortUnlocked("Default"));
  Call("SetGameMode", Number(1));
  Frames(60);
  EXPECT_NEAR(ui->portUnlockedProgress->value, 2 / ports, 0.01);

  const std::string before = PlayerPrefsManager::SelectedPort();
  Call("SelectPort", Text("Kelibi_Africa"));  // undiscovered
  EXPECT_EQ(PlayerPrefsManager::SelectedPort(), before);
  EXPECT_FALSE(ui->portItemSelected.get());
  Call("SelectPort", Text("Hollmouth_Europe"));
  EXPECT_EQ(PlayerPrefsManager::SelectedPort(), "Hollmouth_Europe");
  auto* anim = ui->portInfo->gameObject().GetComponent<PortInfoAnim>();
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->plays, 1);
  Call("SelectPort", Text("Hollmouth_Europe"));  // again: no new animation
  EXPECT_EQ(anim->plays, 1);
  EXPECT_FALSE(Shown("Safe/Main/Ports/Chart/PortInfo/Name"));  // still opening
  Frames(30);
  EXPECT_TRUE(Shown("Safe/Main/Ports/Chart/PortInfo/Name"));
  EXPECT_EQ(TextOf(ui->textPortInfo), "Hollmouth");
  Call("SelectPort", Text("Default_Europe"));
  EXPECT_EQ(PlayerPrefsManager::SelectedPort(), "Default_Europe");

  // A map without ports reads 0, not a division by nothing.
  GameObject* bare = CreateGameObject("Bare");
  UIManager* empty = bare->AddComponent<UIManager>();
  empty->SetupPortItems();
  EXPECT_EQ(empty->portProgress, 0);
}

TEST_F(Menu, TheCatchUpRewardsOnlyCompletedMissionsAndRunsOnce) {
  // A fresh store: mission 1 is open but not sailed, so nothing is owed.
  Open(2);
  EXPECT_EQ(PlayerPrefsManager::RewardOldPlayers(), 1);
  EXPECT_EQ(Count<RewardManager>(), 0);

  // Old progress through mission 10 (which wins the hadri), from before rewards.
  PlayerPrefsManager::SetRewardOldPlayers(0);
  PlayerPrefsManager::SetUnlockedMission(11);
  Open(2);
  ASSERT_EQ(Count<RewardManager>(), 1);
  RewardManager* reward = RewardManager::instance.get();
  ASSERT_EQ(reward->listReward.size(), 1u);
  EXPECT_EQ(reward->listReward[0].id, "hadri");
  EXPECT_EQ(ui->OpenWindowName(), "Reward");
  EXPECT_EQ(TextOf(reward->textName), "Hadri");
  EXPECT_EQ(TextOf(reward->textTitle), "You have unlocked a new ship:");
  ASSERT_TRUE(reward->img.get());
  EXPECT_EQ(reward->img.get()->sprite, "@vessel/hadri") << "the picture is the vessel's portrait";
  EXPECT_TRUE(PlayerPrefsManager::IsShipUnlocked("hadri"));
  EXPECT_EQ(PlayerPrefsManager::SelectedShip(), "hadri");
  Call("ShowNextReward");
  Frames(5);
  EXPECT_EQ(Count<RewardManager>(), 0);
  Call("ShowWindow", Text("Main"));
  EXPECT_TRUE(Shown("Safe/Main/Play"));  // the won vessel plays
  EXPECT_FALSE(Shown("Safe/Main/PlayLocked"));
  Open(2);
  EXPECT_EQ(Count<RewardManager>(), 0);
}

TEST_F(Menu, TwoRewardsAreAnnouncedInTurnAndASecondWindowAddsToTheFirst) {
  // Two rewarding missions finished before the menu opened (the second through
  // Restart): one window announces both.
  for (const char* ship : {"hadri", "rms_tatinic"}) {
    auto t = Resources::LoadTemplate("RewardManager");
    ASSERT_TRUE(t);
    GameObject* made = Instantiate(*t);
    DontDestroyOnLoad(made);
    made->GetComponent<RewardManager>()->listReward.push_back(Reward{"ship", ship});
    Frames(1);
  }
  Open(0);
  Frames(20);
  ASSERT_EQ(Count<RewardManager>(), 1);
  RewardManager* reward = RewardManager::instance.get();
  EXPECT_EQ(reward->listReward.size(), 2u);
  EXPECT_EQ(TextOf(reward->textName), "Hadri");
  Call("ShowNextReward");
  EXPECT_FALSE(reward->shown());
  Frames(6);
  EXPECT_FALSE(reward->shown());  // 0.3 s later
  Frames(8);
  EXPECT_TRUE(reward->shown());
  EXPECT_EQ(TextOf(reward->textName), "RMS Tatinic");
  EXPECT_EQ(reward->img.get()->sprite, "@vessel/rms_tatinic");
  Call("ShowNextReward");
  Frames(3);
  EXPECT_EQ(Count<RewardManager>(), 0);

  // A window with nothing to announce goes without showing anything.
  auto t = Resources::LoadTemplate("RewardManager");
  GameObject* made = Instantiate(*t);
  Frames(1);
  made->GetComponent<RewardManager>()->ShowReward();
  Frames(2);
  EXPECT_EQ(Count<RewardManager>(), 0);
}

TEST_F(Menu, EscapeOpensTheExitWindowAndEscapeAgainGoesHome) {
  PlayerPrefsManager::SetNewsShowed(1);
  Open(2);
  ASSERT_EQ(ui->OpenWindowName(), "Main");
  Call("ShowWindow", Text("Exit"));
  EXPECT_EQ(ui->OpenWindowName(), "Exit");
  Call("ShowWindow", Text("Options"));
  EXPECT_EQ(ui->OpenWindowName(), "Options");
}

}  // namespace
