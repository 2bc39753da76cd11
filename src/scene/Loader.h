#pragma once
// The scene's loader. For now it only holds the ship catalogue and answers
// lookups in it; template loading and the game-scene bootstrap come later.
#include <optional>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "scene/ShipContainer.h"

namespace bm {

class Loader : public Component {
  BM_COMPONENT(Loader)
 public:
  static inline Ref<Loader> instance;

  ShipContainer shipContainer;  // empty when the catalogue could not be read

  void Awake() override;

  // The catalogue entry of a vessel id (first exact match), or none.
  std::optional<ShipItem> LoadShip(std::string_view ship) const;
};

}  // namespace bm
