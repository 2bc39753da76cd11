#pragma once
// The behaviour of every button of the menu's lists: a mission button shows its
// lock or its number and its highlight; a vessel button highlights itself, stores
// the vessel, puts it on the quay and sets the Play buttons.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class RewardVesselButton;
class Text;

enum class ButtonType : int { DEFAULT = 0, MISSION = 1, VESSEL = 2 };
BM_ENUM_NAMES(ButtonType, {"DEFAULT", ButtonType::DEFAULT}, {"MISSION", ButtonType::MISSION},
              {"VESSEL", ButtonType::VESSEL});

class CustomButton : public Component {
  BM_COMPONENT(CustomButton)
 public:
  ButtonType btnType = ButtonType::DEFAULT;
  Ref<GameObject> objSelected, objLock;
  Ref<Text> textName;
  bool isShip = false;
  Ref<RewardVesselButton> rewardVesselButton;

  template <class V>
  void VisitFields(V& v) {
    v("btnType", btnType);
    v("objSelected", objSelected);
    v("objLock", objLock);
    v("textName", textName);
    v("isShip", isShip);
  }

  void Awake() override;
  void OnDestroy() override;
  void Setup(int unlockedMission, int index);
  void OnMissionSelected(int index);
  void OnVesselSelected(const std::string& name);
};

}  // namespace bm
