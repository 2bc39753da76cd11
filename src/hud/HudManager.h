#pragma once
// The game scene's HUD: turns the controls into commands for the player's ship
// (thrust, helm, stop, anchor, lights, horn) and the camera (zoom, centre, mode,
// fixed/free), shows the short texts (notification line, information box, anchor
// alert, light caption), switches between its windows (default HUD, pause, map,
// mission end, ship lost), answers the ends of screen fades, and runs the
// mission-end and ship-lost sequences. It also holds the chart, the waypoint
// marker, the first mission's tutorial and the time compression.
//
// The texts and images are values (HudElements.h) that the drawn widgets copy;
// the windows and icons that come and go are scene objects of the HUD's layout.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hud/HudElements.h"
#include "hud/SliderCustom.h"
#include "hud/TimeCompression.h"
#include "hud/WaypointMarker.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class CameraController;
class CustomButtonThrust;
class HudTutorial;
class OptionsManager;
class ShipController;

class HudManager : public Component {
  BM_COMPONENT(HudManager)
 public:
  static inline Ref<HudManager> instance;

  // --- scene-set: windows and objects of the layout ---
  Ref<GameObject> defaultUIObj, pauseObj, alertObj, EndMissionObj, FailMissionObj, FailSailingObj, mapObj;
  std::vector<Ref<GameObject>> listObjWindow;  // every window ShowWindow switches between
  Ref<OptionsManager> optionsManager;
  Ref<CustomButtonThrust> thrustControl;  // the lever whose bars listThrustToggles names
  Ref<GameObject> objLight, objCamFixed, objCenterCam, objInfoBox, jumpObj, wipObj, objAnchorAlert;
  std::vector<Ref<GameObject>> objCamLock;  // [0] FOLLOW_LOCKED icon, [1] FOLLOW_UNLOCKED icon
  // Tutorial: the panel, the hand, the controls it points at (map, astern, full
  // ahead) and the overlays that lock controls until the map has been opened.
  Ref<GameObject> tutorialObj;
  Ref<Transform> handTransform;
  std::vector<Ref<Transform>> listHudElements;
  std::vector<Ref<GameObject>> blockTouchObj;
  Vec2 mapOffset{0};          // added to every chart position
  Vec2 mapImgSize{900, 600};  // the chart's size in canvas units: the map's scale
  float mapAttRate = 2;       // s after start before the ship marker follows
  Vec2 canvasSize{1280, 720};  // the screen in canvas units
  Vec2 waypointIconSize{48, 48};
  float alertAnimRate = 0.5f;  // s between blinks of the anchor alert
  float alphaRate = 5;         // s a notification stays fully visible

  template <class V>
  void VisitFields(V& v) {
    v("defaultUIObj", defaultUIObj);
    v("pauseObj", pauseObj);
    v("alertObj", alertObj);
    v("EndMissionObj", EndMissionObj);
    v("FailMissionObj", FailMissionObj);
    v("FailSailingObj", FailSailingObj);
    v("mapObj", mapObj);
    v("listObjWindow", listObjWindow);
    v("optionsManager", optionsManager);
    v("thrustControl", thrustControl);
    v("objLight", objLight);
    v("objCamFixed", objCamFixed);
    v("objCenterCam", objCenterCam);
    v("objInfoBox", objInfoBox);
    v("jumpObj", jumpObj);
    v("wipObj", wipObj);
    v("objAnchorAlert", objAnchorAlert);
    v("objCamLock", objCamLock);
    v("tutorialObj", tutorialObj);
    v("handTransform", handTransform);
    v("listHudElements", listHudElements);
    v("blockTouchObj", blockTouchObj);
    v("mapOffset", mapOffset, Range{-16384, 16384});
    v("mapImgSize", mapImgSize, Range{1, 16384});
    v("mapAttRate", mapAttRate, Range{0, 3600});
    v("canvasSize", canvasSize, Range{1, 16384});
    v("waypointIconSize", waypointIconSize, Range{0, 4096});
    v("alertAnimRate", alertAnimRate, Range{0, 60});
    v("alphaRate", alphaRate, Range{0, 3600});
  }

  // --- what the HUD shows ---
  HudText textNotification{"", 0};
  HudText textLight{"", 0, false};
  HudText textAnchor{"", 0};
  HudText textAnchorAlert{"", 1};
  HudText textCamera{"01"};
  HudText textInfo, textInfoShadow;
  HudText textTutorial;
  HudText textTimeScale{"Time x1"};
  std::array<HudImage, 3> imgAnchorState;  // [0] down, [1] up, [2] progress ring
  SliderCustom sliderShipLife;
  HudImage waypointImg{Vec4(1, 0.55f, 0.1f, 1)};  // the mission sets its alpha by the distance
  HudImage imgBkgTutorial{Vec4(0, 0, 0, 0)};
  // The chart: the ship marker's position and heading, the port icons.
  struct PortIcon {
    std::string name;
    Vec2 position{0};
    Vec4 color{1, 1, 1, 1};
  };
  Vec2 shipMarkerPos{0};
  float shipMarkerRoll = 0;  // degrees: the marker turns with the heading
  std::vector<PortIcon> portIcons;
  std::vector<Vec2> shipTrack;  // chart positions the ship has passed, oldest first
  // The waypoint marker of this frame.
  WaypointMarkerPlace waypointMarker;
  Vec3 waypointPos{0};  // the world position the marker points at
  bool waypointShown = false;

  // --- internal state ---
  float alertAnimTime = 0;
  bool textNotificationAnim = false;
  int alphaTarget = 0;
  float alphaTime = 0;
  bool rearyStartedTutorial = false;
  float anchorFillAmountTarget = 0;
  bool anchored = false;
  bool anchorDone = true;
  Vec3 jumpPos{0};
  bool isLoading = false;
  // What the player did through the HUD in this scene, for the run summary.
  struct Tally {
    int anchorPresses = 0, mapOpened = 0, pauseOpened = 0, cameraChanges = 0;
  } tally;
  float mapAttTime = 0;
  // The mission-end or ship-lost sequence has begun; the first one wins and runs once.
  bool sequenceStarted = false;
  TimeCompression timeCompression;
  std::unique_ptr<HudTutorial> tutorial;

  HudManager();
  ~HudManager() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- operations bound to the HUD's controls ---
  void ChangeShipThrust(int dir);   // +1 / -1 per press
  void ChangeShipHeading(int dir);  // -1 port, +1 starboard on press, 0 on release
  void StopShip();                  // also the missions' and the end sequence's
  void ZoomInOut(int dir);          // a small signed step while held, 0 on release
  void CenterCamera();
  void ChangeCamera();
  void ChangeFixedFreeCamera();
  void ChangeLight();
  void PlayHorn();
  void ChangeAnchor();
  void SetupAnchor(bool anchored);
  void JumpTravel();
  // Jump travel's move: the ship to jumpPos, clear of traffic there.
  void MoveToJumpPos();
  void ShowJumpBtn(bool show, Vec3 jumpPos);
  void ShowWindow(GameObject* obj);
  void ShowInfo(std::string_view info, int delay, int wait);
  void ShowNotification(std::string_view text);
  // Timed routines; the caller starts them (the missions on their own component).
  Routine ShowFinalMission();
  Routine ShowFailMission();
  void OnTouchArea(bool value);
  void LoadScene(std::string sceneName);
  void ClickSound(int index);
  void SetWaypointPos(Vec3 pos);
  // The mission's icon: shown with its waypoint, its alpha by the distance.
  void ShowWaypointIcon() { waypointIconShown = true; }
  void SetWaypointAlpha(float alpha) { waypointImg.SetAlpha(alpha); }
  bool waypointIconShown = false;

  // --- the same, as keys and gamepad buttons reach them ---
  // One press of the lever: the display and the ship together.
  void ThrustStep(int dir);
  // The helm held (-1, +1) or let go (0), display and ship together.
  void Helm(int dir);
  void ToggleMap();    // map open, or back to the default HUD
  void TogglePause();  // the back key's rule
  void TimeFaster();
  void TimeSlower();
  void CycleTimeScale();

  // --- fade and ship-stop handlers ---
  void FadeInDone(const std::string& tag);
  void FadeOutDone(const std::string& tag);
  void UpdateShipStoped();

  // Layout set-up: the controls by the control layout; `first` also raises the
  // anchor (the HUD's start), otherwise the anchor state is only shown again.
  void SetupHUD(bool first);
  void ShowTutorial();
  void MapPortsPos();

  bool defaultHudVisible() const;
  // "12.3 kn", "045°": the readouts beside the lever.
  std::string speedText() const;
  std::string headingText() const;

 private:
  void RegisterOperations();
  void BackKey();
  void MapUpdate();
  void CameraButtons();
  void NotificationStep();
  void AnchorUpdateUI();
  void AnchorDisplay(bool ignoreTimeScale);
  void SetAnchor();
  void TimeCompressionStep();
  void ApplyTimeScale();
  Routine InfoRoutine(std::string info, int delay, int wait);
  Routine FadeInAfter(float seconds);

  RoutineHandle infoRoutine_;
  bool portIconsBuilt_ = false;
  float lastLife_ = -1;
  int slowFrames_ = 0;
};

}  // namespace bm
