#pragma once
// Marks a port as discovered when the player's ship arrives in its volume.
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class FreeSailingWaypoint : public Component {
  BM_COMPONENT(FreeSailingWaypoint)
 public:
  std::string portName;  // the port's key among the discovered ports

  template <class V>
  void VisitFields(V& v) {
    v("portName", portName);
  }

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace bm
