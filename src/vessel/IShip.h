#pragma once
// What every hull that can be hit offers: losing condition, sinking, repair.
namespace bm::ShipSystem {

class IShip {
 public:
  virtual ~IShip() = default;
  // Takes `damage` off the hull's condition; true once the condition is gone.
  virtual bool Damage(float damage) = 0;
  virtual void Kill() = 0;
  virtual void Restore() = 0;
};

}  // namespace bm::ShipSystem
