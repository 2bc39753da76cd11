#include "scene/DontDestroy.h"

#include "platform/core/Template.h"

namespace bm {

void DontDestroy::Awake() {
  if (FindWithTag(soundsManagerName)) return;
  // A missing template is reported by the resource store; the game runs silent.
  auto t = Resources::LoadTemplate("Utils/" + soundsManagerName);
  if (!t) return;
  DontDestroyOnLoad(Instantiate(*t));
}

BM_REGISTER_COMPONENT(DontDestroy)

}  // namespace bm
