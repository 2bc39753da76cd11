#pragma once
// The reward window: vessels won in missions, announced one after another in the
// menu. Announcing a vessel unlocks and selects it; after the last one is
// confirmed the window destroys itself.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Image;
class RectTransform;
class Text;

struct Reward {
  std::string type;  // only "ship" is handled
  std::string id;    // the vessel id
};

class RewardManager : public Component {
  BM_COMPONENT(RewardManager)
 public:
  static inline Ref<RewardManager> instance;

  std::vector<Reward> listReward;  // to announce, in order
  int currentIndex = 0;
  Ref<GameObject> window;
  Ref<Text> textTitle, textName;
  Ref<Image> img, background;
  std::vector<std::string> listKeys;   // ship ids ...
  std::vector<Ref<Image>> listValues;  // ... and their pictures, pairwise
  std::vector<std::string> nameKeys, nameValues;  // ship ids and the names shown
  float animTime = 0, animSpeed = 0.5f;
  std::vector<float> animCurve{1, 1.08f, 1};  // the picture's scale over one pulse, evenly spaced
  int shownCount = 0;                         // rewards put on show

  template <class V>
  void VisitFields(V& v) {
    v("window", window);
    v("textTitle", textTitle);
    v("textName", textName);
    v("img", img);
    v("background", background);
    v("listKeys", listKeys);
    v("listValues", listValues);
    v("nameKeys", nameKeys);
    v("nameValues", nameValues);
    v("animSpeed", animSpeed);
    v("animCurve", animCurve);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowReward();
  void ShowNextReward();
  bool shown() const;
  std::string DisplayName(const std::string& id) const;

 private:
  Routine Announce(float delay);
  RoutineHandle routine_{};
  bool routineRunning_ = false;
  std::vector<std::pair<std::string, Ref<Image>>> dicShips_;
};

}  // namespace bm
