#pragma once
// The main menu: one window at a time, the two game modes, the selected mission's
// title, text and experience, the selected vessel's experience bar and medal, the
// news and rate windows, the ports map, the catch-up of old players' rewards and
// Play, which fades out and loads the game scene.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "scene/GameMode.h"

namespace bm {

class Image;
class OptionsManager;
class PortItem;
class RectTransform;
class Slider;
class Text;
struct MissionItem;

// The four tiers of the experience bar, lowest first.
struct XpTier {
  int index;
  float minimum, maximum;
  bool pops;  // the medal pops for the previous experience
};
XpTier XpTierFor(int xp, float previousXP);

class UIManager : public Component {
  BM_COMPONENT(UIManager)
 public:
  static inline Ref<UIManager> instance;

  std::vector<Ref<GameObject>> listObjWindow;
  Ref<GameObject> mainObj, exitObj, newsObj, rateObj, optionsObj;
  Ref<GameObject> playObj, playFreeSailingObj, playLockedObj;
  Ref<GameObject> scrollMissionsObj, textMissionTitleObj, missionInfoObj, newMissionsMsgObj, portsMapObj;
  std::vector<Ref<GameObject>> modeMarks;  // under the mode switch: mission, free sailing
  Ref<RectTransform> expRectTransform;
  Ref<Text> textMissionTitle, textMissionInfo, textMissionXP, textShipName, textMedal;
  Ref<Slider> xpSlider;
  float xpTarget = 0;
  Ref<Image> medalImg;
  std::vector<Ref<Image>> metalSprites;
  std::vector<std::string> medalNames;
  Ref<OptionsManager> optionsManager;

  std::vector<Ref<PortItem>> listPorts;
  Ref<RectTransform> portInfo;
  Ref<Text> textPortInfo;
  Ref<Slider> portUnlockedProgress;
  Ref<PortItem> portItemSelected;
  float portProgress = 0;

  GameMode gameMode = GameMode::MISSION;
  float seagullSoundRate = 5, seagullSoundTime = 0;
  bool canClickPlay = true;
  std::string previousShipName;
  float previousXP = 0;

  template <class V>
  void VisitFields(V& v) {
    v("listObjWindow", listObjWindow);
    v("mainObj", mainObj);
    v("exitObj", exitObj);
    v("newsObj", newsObj);
    v("rateObj", rateObj);
    v("optionsObj", optionsObj);
    v("playObj", playObj);
    v("playFreeSailingObj", playFreeSailingObj);
    v("playLockedObj", playLockedObj);
    v("scrollMissionsObj", scrollMissionsObj);
    v("textMissionTitleObj", textMissionTitleObj);
    v("missionInfoObj", missionInfoObj);
    v("newMissionsMsgObj", newMissionsMsgObj);
    v("portsMapObj", portsMapObj);
    v("modeMarks", modeMarks);
    v("expRectTransform", expRectTransform);
    v("textMissionTitle", textMissionTitle);
    v("textMissionInfo", textMissionInfo);
    v("textMissionXP", textMissionXP);
    v("textShipName", textShipName);
    v("textMedal", textMedal);
    v("xpSlider", xpSlider);
    v("medalImg", medalImg);
    v("metalSprites", metalSprites);
    v("medalNames", medalNames);
    v("optionsManager", optionsManager);
    v("listPorts", listPorts);
    v("portInfo", portInfo);
    v("textPortInfo", textPortInfo);
    v("portUnlockedProgress", portUnlockedProgress);
    v("seagullSoundRate", seagullSoundRate, Range{0.1, 3600});
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowWindow(GameObject* obj);
  void LoadScene();
  void SetGameMode(int index);
  void EnablePlayButton(bool active);
  void EnablePlayLockedButton(bool active);
  void UpdateMissionInfo(const MissionItem& item);
  void SetXpSlider(const std::string& shipName);
  void VerifyRewards();
  void GoToStoreLink();
  void ExitGame();
  void ClickSound(int index);
  void OnTouchArea(bool value);
  void PauseTime(bool pause);
  void SetupPortItems();
  void SelectPortItem(PortItem* portItem);
  void UnselectAll();

  // The name of the window on show ("Reward" while a reward is announced).
  std::string OpenWindowName() const;
  bool IsShown(const Ref<GameObject>& obj) const;

 private:
  void RegisterOperations();
  void FadeInDone(const std::string& tag);
  void FadeOutDone(const std::string& tag);
  void ShowModeParts(bool freeSailing);
  Vec3 medalScale_{1};
};

}  // namespace bm
