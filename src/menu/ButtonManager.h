#pragma once
// The menu's two lists: the numbered mission strip, built from the mission
// catalogue with locks beyond the player's progress, and the vessel buttons,
// whose presses are announced through OnVesselSelected.
#include <optional>
#include <string>

#include "catalogue/MissionContainer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"

namespace bm {

class RectTransform;

class ButtonManager : public Component {
  BM_COMPONENT(ButtonManager)
 public:
  static inline Ref<ButtonManager> instance;
  static inline Event<int> OnMissionSelected;
  static inline Event<std::string> OnVesselSelected;

  Ref<Transform> missionParent;
  Ref<RectTransform> rectObjMission;
  Ref<Transform> vesselParent;  // parent of the vessel buttons
  Ref<GameObject> objBtnMission;
  int unlockedMission = 1;
  int selectedMission = 0;
  int missionCount = 0;
  std::string missionPath = "Missions";
  std::optional<MissionContainer> missionContainer;
  bool isOnVesselDelay = false;

  template <class V>
  void VisitFields(V& v) {
    v("missionParent", missionParent);
    v("rectObjMission", rectObjMission);
    v("vesselParent", vesselParent);
    v("missionPath", missionPath);
  }

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  void Setup();
  void SelectedMissionTransf(Transform* transf);
  void SelectedMission(int index);
  const MissionItem* GetMissionItem(int index);
  void SelectVessel(GameObject* obj);
  void SelectVesselDelayed(GameObject* obj);
  void SelectLastShipSelected();

 private:
  void BuildMissionStrip();
  Routine VesselDelay(std::string name);
};

}  // namespace bm
