#pragma once
// Makes sure one sound manager serves the whole run: when none is in the scene it
// creates one from "Utils/<soundsManagerName>" and keeps it across scene changes.
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class DontDestroy : public Component {
  BM_COMPONENT(DontDestroy)
 public:
  std::string soundsManagerName = "SoundsManager";  // the tag looked for and the resource name

  template <class V>
  void VisitFields(V& v) {
    v("soundsManagerName", soundsManagerName);
  }

  void Awake() override;
};

}  // namespace bm
