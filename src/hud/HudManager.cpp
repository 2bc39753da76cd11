/*
 * Ties the player's commands to the ship, camera, sound and window objects, and keeps the state
 * that the drawn HUD reads. Commands arrive as operations registered in Awake or as direct calls;
 * fades and ship stops report back through callbacks subscribed in Start. Update advances the rest
 * frame by frame, from the map marker and anchor ring to time compression and text fades. Two
 * flags tie these paths together: isLoading marks a scene change under way and sequenceStarted a
 * win or loss that has begun, and several commands test them before they open a window or start a
 * fade.
 */
#include "hud/HudManager.h"

#include <cmath>
#include <cstdio>

#include "audio/SoundsManager.h"
#include "camera/CameraController.h"
#include "camera/FadeTransition.h"
#include "hud/CustomButtonThrust.h"
#include "hud/HudTutorial.h"
#include "hud/MapProjection.h"
#include "menu/OptionsManager.h"
#include "menu/PauseManager.h"
#include "platform/core/Operations.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraComponent.h"
#include "scene/GameManager.h"
#include "scene/GameMode.h"
#include "traffic/AIManager.h"
#include "vessel/ShipController.h"
#include "world/EnvironmentSpawner.h"

namespace bm {

namespace {

using LightType = ShipEffectsController::LightType;

// The same value as the lever's own idle tint; if the two differ, a ship that stops leaves the
// thrust buttons in another shade than a lever moved to 0.
constexpr Vec4 kWhiteDim{1, 1, 1, 0.35f};
constexpr float kWaypointCalmDistance = 500;  // m: time compression ends this close to a waypoint
constexpr float kTrackSpacing = 4;            // canvas units between points of the ship's track
constexpr size_t kTrackPoints = 2000;

void SetVisible(const Ref<GameObject>& obj, bool visible) {
  if (GameObject* go = obj.get()) go->SetActive(visible);
}
bool IsVisible(const Ref<GameObject>& obj) {
  const GameObject* go = obj.get();
  return go && go->activeSelf();
}
ShipController* Controller() { return ShipController::instance.get(); }
CameraController* CameraCtl() { return CameraController::instance.get(); }
SoundsManager* Sounds() { return SoundsManager::instance.get(); }

const char* LightCaption(LightType type) {
  switch (type) {
    case LightType::AUTO: return "Nav. Lights Auto";
    case LightType::OFF: return "Nav. Lights Off";
    case LightType::ANCHORED: return "Nav. Lights Anchored";
    case LightType::UNDERWAY: return "Nav. Lights Underway";
    case LightType::NOT_UNDER_COMMAND: return "Nav. Lights Not Under Command";
    case LightType::NOT_UNDER_COMMAND_UNDERWAY: return "Nav. Lights Not Under Command Underway";
    case LightType::RESTRICTED_MANEUVERABILITY: return "Nav. Lights Restricted Maneuverability";
  }
  return "";
}

}  // namespace

// Defined here, after HudTutorial.h is included, because destroying the tutorial's owning pointer
// needs the full type.
HudManager::HudManager() = default;
HudManager::~HudManager() = default;

void HudManager::Awake() {
  instance = this;
  RegisterOperations();
  if (SoundsManager* s = Sounds()) s->PauseSound(SoundsManager::SoundType::DEFAULT);
  imgAnchorState[2].fillAmount = 0;
  imgAnchorState[2].SetAlpha(0);
}

// What the layout's buttons call by name. Keys and gamepad reach the same through
// the game's operation table, which hands them to this HUD.
void HudManager::RegisterOperations() {
  using A = const OperationArg&;
  // These look their target up when the operation runs, not when it is registered, so a panel that
  // is unset or gone makes the button do nothing instead of leaving a stale pointer in use.
  auto lever = [this] { return thrustControl.get(); };
  auto pause = [this] { return pauseObj.get() ? pauseObj.get()->GetComponent<PauseManager>() : nullptr; };
  auto options = [this] { return optionsManager.get(); };
  const std::pair<const char*, Operation> ops[] = {
      {"ChangeShipThrust", [this](A a) { ChangeShipThrust(a.Int()); }},
      {"ChangeShipHeading", [this](A a) { ChangeShipHeading(a.Int()); }},
      {"ToggleThrustDown", [lever](A a) { if (auto* l = lever()) l->ToggleThrustDown(a.Int()); }},
      {"ToggleThrustUp", [lever](A a) { if (auto* l = lever()) l->ToggleThrustUp(a.Int()); }},
      {"BtnHeadingDown", [lever](A a) { if (auto* l = lever()) l->BtnHeadingDown(a.Int()); }},
      {"BtnHeadingUp", [lever](A a) { if (auto* l = lever()) l->BtnHeadingUp(a.Int()); }},
      {"JumpTravel", [this](A) { JumpTravel(); }},
      {"LoadScene", [this](A a) { LoadScene(a.text); }},
      {"ClickSound", [this](A a) { ClickSound(a.Int()); }},
      {"CloseWindow", [this](A) { if (!sequenceStarted) ShowWindow(defaultUIObj.get()); }},
      {"BtnOther", [pause](A) { if (auto* p = pause()) p->BtnOther(); }},
      {"BtnOptions", [pause](A) { if (auto* p = pause()) p->BtnOptions(); }},
      {"ShowAskWindow", [pause](A a) { if (auto* p = pause()) p->ShowAskWindow(a.text); }},
      {"AskWindow", [pause](A a) { if (auto* p = pause()) p->AskWindow(a.Int()); }},
      {"ChooseGraphics", [options](A a) { if (auto* o = options()) o->ChooseGraphics(a.Int()); }},
      {"ChooseController", [options](A a) { if (auto* o = options()) o->ChooseController(a.Int()); }},
      {"MasterVolume", [options](A a) { if (auto* o = options()) o->StepVolume(0, a.Float()); }},
      {"MusicVolume", [options](A a) { if (auto* o = options()) o->StepVolume(1, a.Float()); }},
      {"EffectsVolume", [options](A a) { if (auto* o = options()) o->StepVolume(2, a.Float()); }},
      {"SetMasterVolume", [options](A a) { if (auto* o = options()) o->SetVolume(0, a.Float()); }},
      {"SetMusicVolume", [options](A a) { if (auto* o = options()) o->SetVolume(1, a.Float()); }},
      {"SetEffectsVolume", [options](A a) { if (auto* o = options()) o->SetVolume(2, a.Float()); }},
      {"ToggleNmeaFeed", [options](A) { if (auto* o = options()) o->ToggleNmeaFeed(); }},
  };
  for (const auto& [name, op] : ops) Operations::Register(*this, name, op);
}

// Subscriptions are keyed by this, and OnDestroy must drop the same three, or a later event would
// call into a destroyed HUD.
void HudManager::Start() {
  FadeTransition::onDoneFadeIN.Subscribe(this, [this](const std::string& tag) { FadeInDone(tag); });
  FadeTransition::onDoneFadeOUT.Subscribe(this, [this](const std::string& tag) { FadeOutDone(tag); });
  ShipController::onStopMovement.Subscribe(this, [this] { UpdateShipStoped(); });
  if (OptionsManager* options = optionsManager.get()) options->LoadOptions();
  sliderShipLife.Start();
  SetupHUD(true);
}

void HudManager::OnDestroy() {
  FadeTransition::onDoneFadeIN.Unsubscribe(this);
  FadeTransition::onDoneFadeOUT.Unsubscribe(this);
  ShipController::onStopMovement.Unsubscribe(this);
  // Another HUD may have taken instance over in its own Awake, so it is cleared only while it
  // still points here.
  if (instance.get() == this) instance.reset();
}

void HudManager::Update() {
  BackKey();
  MapUpdate();
  CameraButtons();
  NotificationStep();
  AnchorUpdateUI();
  if (tutorial) tutorial->CustomUpdate();
  TimeCompressionStep();
  // Fades advance after the rules above have run, so one started there takes its first step in the
  // same frame. Both clocks are passed because a fade that ignores the time scale goes on while
  // game time stands still.
  const float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
  for (HudText* t : {&textNotification, &textLight, &textAnchor, &textAnchorAlert, &textCamera, &textInfo,
                     &textInfoShadow, &textTutorial, &textTimeScale})
    t->Step(dt, udt);
  sliderShipLife.Step(dt);
}

// --- ship and camera commands ---------------------------------------------------

void HudManager::ChangeShipThrust(int dir) {
  ShipController* c = Controller();
  if (!c) return;
  const Ship::Thrust thrust = c->ChangeThrust(dir);
  if (tutorial) {
    if (thrust == Ship::Thrust::BACKWARD) tutorial->ChangeIndex("ReverseThrust");
    else if (thrust == Ship::Thrust::MAX) tutorial->ChangeIndex("MaxThrust");
  }
}

void HudManager::ChangeShipHeading(int dir) {
  if (ShipController* c = Controller()) c->ChangeHeading(dir);
}

void HudManager::StopShip() {
  if (ShipController* c = Controller()) c->StopMovement();
}

void HudManager::ZoomInOut(int dir) {
  if (CameraController* cam = CameraCtl()) cam->changeDistance = dir;
}

void HudManager::CenterCamera() {
  if (CameraController* cam = CameraCtl()) cam->centeringCamera = true;
}

void HudManager::ChangeCamera() {
  // A camera fade would take the place of the scene-load fade, whose end never came.
  if (isLoading) return;
  if (CameraController* cam = CameraCtl()) cam->ChangeCamera(false);
}

void HudManager::ChangeFixedFreeCamera() {
  CameraController* cam = CameraCtl();
  if (!cam) return;
  if (cam->cameraType == CameraType::FOLLOW_LOCKED) cam->ForceCamera(static_cast<int>(CameraType::FOLLOW_UNLOCKED));
  else if (cam->cameraType == CameraType::FOLLOW_UNLOCKED) cam->ForceCamera(static_cast<int>(CameraType::FOLLOW_LOCKED));
}

void HudManager::ChangeLight() {
  ShipController* c = Controller();
  ShipEffectsController* effects = c ? c->shipEffectsController.get() : nullptr;
  // Steps through the light modes in enum order and wraps to AUTO after
  // RESTRICTED_MANEUVERABILITY. CurrentLight is static, so the choice is kept even when there is
  // no effects controller to show it.
  int next = static_cast<int>(ShipEffectsController::CurrentLight) + 1;
  if (next > static_cast<int>(LightType::RESTRICTED_MANEUVERABILITY)) next = static_cast<int>(LightType::AUTO);
  if (effects) effects->EnableLight(static_cast<LightType>(next), true);
  else ShipEffectsController::CurrentLight = static_cast<LightType>(next);
  textLight.visible = false;
  SetVisible(objLight, true);
  const LightType now = ShipEffectsController::CurrentLight;
  textLight.text = LightCaption(now);
  if (now == LightType::OFF) SetVisible(objLight, false);
  // Alpha goes back to 1 before the fade because CrossFadeAlpha takes its rate from the current
  // alpha: 1 to 0 over 5 seconds is 0.2 per second, whereas starting from a finished fade's 0
  // would give a rate of 0 and a caption that stays invisible.
  textLight.alpha = 1;
  textLight.visible = true;
  textLight.CrossFadeAlpha(0, 5, false);
}

void HudManager::PlayHorn() {
  SoundsManager* s = Sounds();
  if (!s) return;
  const std::string ship = PlayerPrefsManager::SelectedShip();
  s->PlaySound(ship == "emma_jearsk" || ship == "rms_tatinic" ? SoundsManager::SoundType::SHIP_HORN_02
                                                               : SoundsManager::SoundType::SHIP_HORN_01);
}

void HudManager::OnTouchArea(bool value) {
  if (CameraController* cam = CameraCtl()) cam->isOnTouchArea = value;
}

void HudManager::ClickSound(int index) {
  if (SoundsManager* s = Sounds()) s->PlayClick(index);
}

// A press and its release in one call. The lever and the ship each get the step once, which keeps
// toggleIndex level with the ship's thrust, and the button is back at scale 1 on return.
void HudManager::ThrustStep(int dir) {
  if (CustomButtonThrust* lever = thrustControl.get()) lever->ToggleThrustDown(dir);
  ChangeShipThrust(dir);
  if (CustomButtonThrust* lever = thrustControl.get()) lever->ToggleThrustUp(dir);
}

void HudManager::Helm(int dir) {
  if (CustomButtonThrust* lever = thrustControl.get()) {
    // Both sides are released first, so going straight from port to starboard cannot leave the
    // port highlight on; a dir of 0 stops there and leaves both buttons idle.
    lever->BtnHeadingUp(-1);
    lever->BtnHeadingUp(1);
    if (dir != 0) lever->BtnHeadingDown(dir);
  }
  ChangeShipHeading(dir);
}

// --- anchor -----------------------------------------------------------------------

void HudManager::ChangeAnchor() {
  // An order still running blocks the next, so a press while the ring moves neither reverses it
  // nor counts in the tally. The ship's own anchored flag changes later, in SetAnchor.
  if (!anchorDone) return;
  ++tally.anchorPresses;
  anchorDone = false;
  anchored = !anchored;
  AnchorDisplay(true);
}

void HudManager::SetupAnchor(bool value) {
  if (!anchorDone) return;
  anchored = value;
  anchorDone = false;
  AnchorDisplay(false);
}

void HudManager::AnchorDisplay(bool ignoreTimeScale) {
  imgAnchorState[2].SetAlpha(0.5f);
  textAnchor.visible = false;
  textAnchor.text = anchored ? "Anchor Down" : "Anchor Up";
  textAnchor.alpha = 1;
  textAnchor.visible = true;
  textAnchor.CrossFadeAlpha(0, 5, ignoreTimeScale);
  // Lowered gives the two icons alphas of 1 and 0, raised gives both 0.5. SetupHUD repeats this
  // rule, so change the two together.
  const float down = anchored ? 1.0f : 0.5f;
  imgAnchorState[0].color = Vec4(1, 1, 1, down);
  imgAnchorState[1].color = Vec4(1, 1, 1, 1 - down);
  // The ring runs down to 0 when lowering and up to 1 when raising; at 0.2 per second in
  // AnchorUpdateUI, a full run takes 5 seconds of game time.
  anchorFillAmountTarget = anchored ? 0.0f : 1.0f;
}

void HudManager::AnchorUpdateUI() {
  ShipController* c = Controller();
  if (!c || !c->ship) return;
  Ship& ship = *c->ship;
  // Reads the ship's flag, not the HUD's, so the warning follows the anchor's present state and
  // not an order still in progress.
  if (ship.anchored && ship.thrust != Ship::Thrust::OFF) {
    textAnchorAlert.text = "The ship is anchored!!!";
    alertAnimTime += Time::deltaTime();
    if (alertAnimTime > alertAnimRate) {
      alertAnimTime = 0;
      if (GameObject* alert = objAnchorAlert.get()) alert->SetActive(!alert->activeSelf());
      textAnchorAlert.visible = !textAnchorAlert.visible;
    }
  } else {
    SetVisible(objAnchorAlert, false);
    textAnchorAlert.visible = false;
  }
  HudImage& ring = imgAnchorState[2];
  // Stays true on later frames once the ring has reached its target, which is why SetAnchor
  // returns at once when the order is already done.
  if (ring.fillAmount == anchorFillAmountTarget) SetAnchor();
  else ring.fillAmount = MoveTowards(ring.fillAmount, anchorFillAmountTarget, 0.2f * Time::deltaTime());
}

void HudManager::SetAnchor() {
  if (anchorDone) return;
  anchorDone = true;
  imgAnchorState[2].SetAlpha(0);
  if (ShipController* c = Controller(); c && c->ship) c->ship->anchored = anchored;
}

// --- texts ------------------------------------------------------------------------

void HudManager::ShowNotification(std::string_view text) {
  textNotification.alpha = 0;
  textNotification.text = std::string(text);
  textNotificationAnim = true;
  // A new text stays its full time, however long the one it replaces had been up.
  alphaTime = 0;
}

// Alpha itself is the state: 0 starts the fade in, 1 holds and counts, and in between the fade
// just goes on. At one unit of alpha per second, a text takes 1 second to appear, stays for
// alphaRate seconds and takes 1 second to go. Clearing textNotificationAnim when the way out
// begins keeps it from rising again at 0.
void HudManager::NotificationStep() {
  if (textNotificationAnim) {
    if (textNotification.alpha == 0) {
      alphaTarget = 1;
    } else if (textNotification.alpha == 1) {
      alphaTime += Time::deltaTime();
      if (alphaTime > alphaRate) {
        alphaTarget = 0;
        textNotificationAnim = false;
        alphaTime = 0;
      }
    }
  }
  textNotification.alpha = MoveTowards(textNotification.alpha, static_cast<float>(alphaTarget), Time::deltaTime());
}

void HudManager::ShowInfo(std::string_view info, int delay, int wait) {
  // Otherwise the earlier text's routine would still reach its end and clear the new text.
  if (infoRoutine_) StopRoutine(infoRoutine_);
  infoRoutine_ = StartRoutine(InfoRoutine(std::string(info), delay, wait));
}

// Takes the text by value because it is read after a suspension, when the caller's string may be
// gone. A wait of 0 leaves the box up instead of closing it.
Routine HudManager::InfoRoutine(std::string info, int delay, int wait) {
  if (delay > 0) co_await WaitSeconds{static_cast<float>(delay)};
  SetVisible(objInfoBox, true);
  textInfo.text = textInfoShadow.text = info;
  co_await WaitSeconds{static_cast<float>(wait)};
  if (wait != 0) {
    SetVisible(objInfoBox, false);
    textInfo.text.clear();
    textInfoShadow.text.clear();
  }
}

// --- windows ----------------------------------------------------------------------

bool HudManager::defaultHudVisible() const { return IsVisible(defaultUIObj); }

void HudManager::BackKey() {
  // Escape in a text field of the pause window is the field's.
  if (!Input::GetKeyDown(KeyCode::Escape) || Input::TextEntry()) return;
  TogglePause();
}

void HudManager::TogglePause() {
  // Once an end or loss has begun, the result window is the way out: going back
  // to the controls could skip the award.
  if (sequenceStarted) return;
  if (CameraController* cam = CameraCtl(); cam && cam->cameraType == CameraType::ROTATE) return;
  // The test is whether the default HUD is showing, so from the map this returns to the controls,
  // and a second call is needed to reach the pause window.
  ShowWindow(defaultHudVisible() ? pauseObj.get() : defaultUIObj.get());
}

void HudManager::ToggleMap() {
  if (sequenceStarted) return;
  ShowWindow(IsVisible(mapObj) ? defaultUIObj.get() : mapObj.get());
}

// Hides the other listed windows, so a null obj closes them all. The target is activated last,
// when the others are hidden and compression has been dropped, so whatever its activation starts
// begins from that state.
void HudManager::ShowWindow(GameObject* obj) {
  for (const Ref<GameObject>& w : listObjWindow)
    if (GameObject* go = w.get(); go && go != obj) go->SetActive(false);
  if (obj != defaultUIObj.get()) {
    SetVisible(defaultUIObj, false);
    if (CameraController* cam = CameraCtl()) cam->isOnTouchArea = false;
    if (timeCompression.compressed()) {
      timeCompression.Reset();
      ApplyTimeScale();
    }
  } else {
    SetupHUD(false);
  }
  if (obj && obj == mapObj.get()) ++tally.mapOpened;
  if (obj && obj == pauseObj.get()) ++tally.pauseOpened;
  if (obj && obj == mapObj.get() && tutorial) tutorial->ChangeIndex("Map");
  if (obj) obj->SetActive(true);
}

void HudManager::SetupHUD(bool first) {
  // The thrust group and the radar swap sides with the control layout; the drawn
  // layout reads the preference itself, so only the anchor is left here.
  textAnchor.alpha = 0;
  // The first call gives a real anchor order, which runs the ring and in the end writes the ship's
  // flag. Later calls must not, or closing a window would raise a lowered anchor.
  if (first) {
    SetupAnchor(false);
    return;
  }
  // Back from a window: show the anchor as it stands, without moving it.
  const float down = anchored ? 1.0f : 0.5f;
  imgAnchorState[0].color = Vec4(1, 1, 1, down);
  imgAnchorState[1].color = Vec4(1, 1, 1, 1 - down);
}

// --- camera buttons ---------------------------------------------------------------

void HudManager::CameraButtons() {
  CameraController* cam = CameraCtl();
  if (!cam) return;
  const CameraType type = cam->currentCameraType;
  if (type == CameraType::MENU || type == CameraType::ROTATE) return;
  // Both follow modes share number 1 and so read 01; the other modes show their enum value.
  const int n = type == CameraType::FOLLOW_LOCKED || type == CameraType::FOLLOW_UNLOCKED ? 1 : static_cast<int>(type);
  if (objCamLock.size() >= 2) {
    if (type == CameraType::FOLLOW_LOCKED && !IsVisible(objCamLock[0])) {
      SetVisible(objCamLock[0], true);
      SetVisible(objCamLock[1], false);
    } else if (type == CameraType::FOLLOW_UNLOCKED && !IsVisible(objCamLock[1])) {
      SetVisible(objCamLock[0], false);
      SetVisible(objCamLock[1], true);
    }
  }
  textCamera.text = "0" + std::to_string(n);
  if (n == 1) {
    SetVisible(objCamFixed, true);
  } else if (n == 2) {
    SetVisible(objCamFixed, false);
  } else {
    SetVisible(objCamFixed, false);
    SetVisible(objCenterCam, false);
  }
}

// --- jump travel --------------------------------------------------------------------

void HudManager::JumpTravel() {
  SetVisible(jumpObj, false);
  MoveToJumpPos();
}

void HudManager::MoveToJumpPos() {
  ShipController* c = Controller();
  if (!c) return;
  // She arrives in clear water: traffic lying at the jump position gives way to her.
  for (AIManager* traffic : FindObjectsOfType<AIManager>()) traffic->ClearArrival(jumpPos);
  c->ChangePos(jumpPos, Identity(), true);
}

// Stores the position even when hiding the button; JumpTravel and the ChangeShipPos fade both go
// to the last one stored.
void HudManager::ShowJumpBtn(bool show, Vec3 pos) {
  jumpPos = pos;
  SetVisible(jumpObj, show);
}

// --- fades --------------------------------------------------------------------------

void HudManager::LoadScene(std::string sceneName) {
  if (isLoading) return;
  // Set before the fade starts, so a second click cannot begin another load. The name travels as
  // the fade's tag and comes back in FadeOutDone, which has to know it: "Restart" is such a tag,
  // not a scene, and reloads the active one.
  isLoading = true;
  FadeTransition::FadeOUT(2, std::move(sceneName), FadeType::CANVAS_CAM);
}

void HudManager::FadeOutDone(const std::string& tag) {
  if (tag == "ChangeShipPos") {
    MoveToJumpPos();
    if (CameraController* cam = CameraCtl()) {
      cam->ForceCamera(static_cast<int>(CameraType::FOLLOW_LOCKED));
      cam->centeringCamera = true;
    }
    StartRoutine(FadeInAfter(0.5f));
  } else if (tag == "Camera") {
    ++tally.cameraChanges;
    if (CameraController* cam = CameraCtl()) cam->FadeOutDone();
  } else if (tag == "MenuScene") {
    Engine::Current().LoadScene("MenuScene");
  } else if (tag == "Restart") {
    Engine::Current().LoadScene(Engine::Current().ActiveSceneName());
  }
}

Routine HudManager::FadeInAfter(float seconds) {
  co_await WaitSeconds{seconds};
  // Tested after the wait, because a scene load may have begun in the meantime and a fade-in now
  // would replace the fade that load depends on.
  if (!isLoading) FadeTransition::FadeIN(2, "", FadeType::CAM);
}

void HudManager::FadeInDone(const std::string& tag) {
  if (tag == "Camera")
    if (CameraController* cam = CameraCtl()) cam->FadeInDone();
  MapPortsPos();
  if (PlayerPrefsManager::SelectedMission() == 0 &&
      PlayerPrefsManager::GameModeSelected() == static_cast<int>(GameMode::MISSION) && !rearyStartedTutorial) {
    rearyStartedTutorial = true;
    Invoke(&HudManager::ShowTutorial, 1);
  }
  SetVisible(wipObj, false);
}

// --- ship stopped, mission end, ship lost -------------------------------------------

void HudManager::UpdateShipStoped() {
  ShipController* c = Controller();
  if (c && c->ship) sliderShipLife.SetValue(c->ship->life / 100);
  // A stop does not pass through the lever's own press handling, so its display is put back to
  // level 0 here; otherwise the next press would count from the old level.
  if (CustomButtonThrust* lever = thrustControl.get()) {
    for (HudImage& bar : lever->listToggleUpDown) bar.enabled = false;
    lever->thrustDown.tint.color = lever->thrustUp.tint.color = kWhiteDim;
    lever->toggleIndex = 0;
  }
  // The hull's value itself, not the clamped bar: a wreck below 0 is lost too.
  const float life = c && c->ship ? c->ship->life / 100 : sliderShipLife.sliderValue;
  if (life <= 0) StartRoutine(ShowFailMission());
}

Routine HudManager::ShowFinalMission() {
  // The hull at 0 inside the last waypoint is a loss, not a win.
  ShipController* c = Controller();
  if (sequenceStarted || (c && c->ship && c->ship->life <= 0)) co_return;
  // Set before StopShip and the wait, so a stop report from here on makes ShowFailMission end at
  // once instead of starting a second sequence.
  sequenceStarted = true;
  SetVisible(defaultUIObj, false);
  StopShip();
  if (CameraController* cam = CameraCtl()) cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_MOVING_02));
  if (SoundsManager* s = Sounds()) s->PlayFinalMissionMusic(0);
  co_await WaitSeconds{5};
  ShowWindow(EndMissionObj.get());
  if (SoundsManager* s = Sounds()) s->PlayFinalMissionMusic(1);
}

Routine HudManager::ShowFailMission() {
  // Every later stop report of the sinking hull would start another one.
  if (sequenceStarted) co_return;
  sequenceStarted = true;
  SetVisible(defaultUIObj, false);
  SetVisible(alertObj, true);
  if (CameraController* cam = CameraCtl()) cam->ForceCamera(static_cast<int>(CameraType::FOLLOW_LOCKED));
  co_await WaitSeconds{40};
  const bool mission = PlayerPrefsManager::GameModeSelected() == static_cast<int>(GameMode::MISSION);
  ShowWindow(mission ? FailMissionObj.get() : FailSailingObj.get());
  if (SoundsManager* s = Sounds()) {
    s->PauseSound(SoundsManager::SoundType::ALERT_02);
    s->PlayFinalMissionMusic(2);
  }
}

// --- tutorial -----------------------------------------------------------------------

void HudManager::ShowTutorial() { tutorial = std::make_unique<HudTutorial>(*this); }

// --- map and waypoint marker --------------------------------------------------------

void HudManager::MapUpdate() {
  if (!GameManager::instance) return;
  ShipController* c = Controller();
  if (!c) return;
  mapAttTime += Time::deltaTime();
  const Vec2 p = CanvasPos(c->transform().position(), mapImgSize);
  if (mapAttTime > mapAttRate) {
    shipMarkerPos = mapOffset + p;
    // A point is kept only after 4 units of movement, so a ship lying still adds nothing. At 2000
    // points the oldest goes, and a full track is at least 1999 x 4 = 7996 units long.
    if (shipTrack.empty() || glm::distance(shipTrack.back(), shipMarkerPos) >= kTrackSpacing) {
      if (shipTrack.size() >= kTrackPoints) shipTrack.erase(shipTrack.begin());
      shipTrack.push_back(shipMarkerPos);
    }
  }
  shipMarkerRoll = -c->transform().eulerAngles().y;
}

void HudManager::MapPortsPos() {
  if (portIconsBuilt_) return;
  EnvironmentSpawner* world = EnvironmentSpawner::instance.get();
  if (!world) return;
  // Set only once a world exists, so a fade-in that ends before then leaves the icons to the next
  // one.
  portIconsBuilt_ = true;
  portIcons.clear();
  for (const auto& port : world->listPorts)
    for (const Ref<Transform>& t : port.portTransform)
      if (Transform* tr = t.get())
        portIcons.push_back({tr->gameObject().name, mapOffset + CanvasPos(tr->position(), mapImgSize), Vec4(1)});
}

void HudManager::SetWaypointPos(Vec3 pos) {
  // Stored before the camera check, because TimeCompressionStep measures from waypointPos whether
  // or not the marker could be placed.
  waypointShown = true;
  waypointPos = pos;
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 viewport = camera->WorldToViewportPoint(pos);
  const Transform& ct = camera->transform();
  const bool inFront = glm::dot(pos - ct.position(), ct.forward()) > 0;
  waypointMarker = PlaceWaypointMarker(viewport, inFront, canvasSize, waypointIconSize);
}

// --- time compression ---------------------------------------------------------------

void HudManager::TimeFaster() {
  // TimeCompressionStep ends compression on these same conditions, so a rate raised under one of
  // them would not last. TimeSlower goes without the test, as it can only lower the rate.
  if (sequenceStarted || !defaultHudVisible() || isLoading) return;
  if (timeCompression.Faster()) ApplyTimeScale();
}

void HudManager::TimeSlower() {
  if (timeCompression.Slower()) ApplyTimeScale();
}

void HudManager::CycleTimeScale() {
  if (sequenceStarted || !defaultHudVisible() || isLoading) return;
  timeCompression.Cycle();
  ApplyTimeScale();
}

void HudManager::ApplyTimeScale() {
  Engine& engine = Engine::Current();
  // The pause window owns the time scale while it is open.
  if (engine.timeScale() != 0) engine.SetTimeScale(static_cast<float>(timeCompression.scale()));
  // More game time per frame needs more fixed steps, so the cap follows the rate. The slow-frame
  // count then starts over, and the new rate is judged on its own frames.
  engine.SetMaxFixedStepsPerFrame(timeCompression.MaxStepsPerFrame(Engine::kMaxFixedStepsPerFrame));
  textTimeScale.text = timeCompression.Caption();
  slowFrames_ = 0;
}

void HudManager::TimeCompressionStep() {
  ShipController* c = Controller();
  const float life = c && c->ship ? c->ship->life : -1;
  const bool hit = lastLife_ >= 0 && life >= 0 && life < lastLife_;
  // Updated before the early return, so damage taken at normal speed is not read as a fresh hit
  // when compression starts later. With -1 standing for no ship, 80 then 75 is a hit and -1 then
  // 80 is not.
  lastLife_ = life;
  if (!timeCompression.compressed()) return;
  bool calm = !hit && !isLoading && FadeTransition::color.w == 0 && defaultHudVisible() &&
              Time::timeScale() != 0 && !sequenceStarted;
  if (calm && waypointShown && c) {
    const Vec3 d = c->transform().position() - waypointPos;
    // Horizontal distance, height ignored: offsets of 300 and 400 m give 500, which is not above
    // the limit, so compression ends there.
    calm = std::hypot(d.x, d.z) > kWaypointCalmDistance;
  }
  if (!calm) {
    timeCompression.Reset();
    ApplyTimeScale();
    return;
  }
  // A frame that used every step it may take has dropped game time: the machine
  // cannot keep this rate, so take a lower one and say so.
  Engine& engine = Engine::Current();
  if (engine.fixedStepsLastFrame() >= engine.maxFixedStepsPerFrame()) {
    // It takes thirty slow frames in a row, as one frame under the cap clears the count.
    // ApplyTimeScale clears it too, so the next step down needs another thirty.
    if (++slowFrames_ >= 30 && timeCompression.Slower()) {
      ApplyTimeScale();
      ShowNotification(timeCompression.Caption() + ": the game cannot keep up with a faster rate");
    }
  } else {
    slowFrames_ = 0;
  }
}

// --- readouts -----------------------------------------------------------------------

std::string HudManager::speedText() const {
  const ShipController* c = ShipController::instance.get();
  // Speed astern is shown without a sign: -3.24 knots reads 3.2 kn, and having no ship reads 0.0
  // kn.
  const float knots = c && c->ship ? std::fabs(c->ship->SpeedKnot()) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f kn", static_cast<double>(knots));
  return buf;
}

std::string HudManager::headingText() const {
  const ShipController* c = ShipController::instance.get();
  // Rounding comes before the modulo, so 359.6 becomes 360 and then 000; -10.2 becomes -10 and
  // then 350.
  int deg = c ? static_cast<int>(std::lround(c->transform().eulerAngles().y)) % 360 : 0;
  if (deg < 0) deg += 360;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d\xC2\xB0", deg);
  return buf;
}

BM_REGISTER_COMPONENT(HudManager)

}  // namespace bm
