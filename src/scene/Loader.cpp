#include "scene/Loader.h"

namespace bm {

void Loader::Awake() {
  instance = this;
  // A catalogue that cannot be read has been reported by its reader.
  if (auto catalogue = ShipContainer::Load("Ships")) shipContainer = std::move(*catalogue);
}

std::optional<ShipItem> Loader::LoadShip(std::string_view ship) const {
  if (const ShipItem* item = shipContainer.Find(ship)) return *item;
  return std::nullopt;
}

BM_REGISTER_COMPONENT(Loader)

}  // namespace bm
