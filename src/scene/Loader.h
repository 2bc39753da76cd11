#pragma once
// The scene's loader. When its scene starts it loads a list of templates from the
// resource store, one after another in the background, then creates them all in
// one frame and raises onLoadDone. The game scene's list holds the fade, the game
// manager, the selected vessel and, in a mission, the mission's object; the menu's
// holds the weather and the fade. The fade and the weather live for the whole run,
// so they are created only when none exists yet.
//
// It also answers catalogue lookups: vessels by id, missions by index.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "scene/GameMode.h"
#include "catalogue/MissionContainer.h"
#include "catalogue/ShipContainer.h"

namespace bm {

class Template;

class Loader : public Component {
  BM_COMPONENT(Loader)
 public:
  enum class LoadType : int { MAIN_MENU = 0, GAME_SCENE = 1, LOAD_SCENE = 2 };

  static inline Ref<Loader> instance;
  // Raised once every template of the list has been created.
  static inline Event<> onLoadDone;

  TemplateRef aiManagerObj;  // the traffic manager, created after the list; optional
  LoadType loadType = LoadType::GAME_SCENE;
  std::vector<std::string> pathToLoad;
  std::vector<std::shared_ptr<const Template>> listLoadedObj;  // same order; empty where a load failed
  std::string missionPath = "Missions";
  std::optional<MissionContainer> missionContainer;  // read on first use
  ShipContainer shipContainer;  // empty when the catalogue could not be read

  template <class V>
  void VisitFields(V& v) {
    v("aiManagerObj", aiManagerObj);
    v("loadType", loadType);
    v("missionPath", missionPath);
  }

  // The templates a scene loads, in order: "New Missions/Mission NN" comes only
  // with a mission, NN being selectedMission + 1 in two digits.
  static std::vector<std::string> LoadList(LoadType type, GameMode mode, std::string_view selectedShip,
                                           int selectedMission);
  static std::string MissionResource(int selectedMission);

  // What the menu scene's loader creates for the whole run (the weather, with
  // its sky, and the fade), created now by the same rules and kept across scene
  // loads: a start straight to sea, without the menu, sets out from the world
  // the menu would have left. Templates that cannot be loaded are logged.
  static void CreateRunWideObjects();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The catalogue entry of a vessel id (first exact match), or none.
  std::optional<ShipItem> LoadShip(std::string_view ship) const;
  // Entry `missionSelected` (from 0) of the mission catalogue, read on first use.
  MissionItem GetMissionItem(int missionSelected);

 private:
  Routine LoadEnvironments();
  void CreateLoaded(const Template& t);
  // The weather and fade rules; false for a template carrying neither.
  static bool CreateRunWide(const Template& t);
};

BM_ENUM_NAMES(Loader::LoadType, {"MAIN_MENU", Loader::LoadType::MAIN_MENU},
              {"GAME_SCENE", Loader::LoadType::GAME_SCENE}, {"LOAD_SCENE", Loader::LoadType::LOAD_SCENE});

}  // namespace bm
