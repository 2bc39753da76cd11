#pragma once
// The wave field of the running scene: the sea's waves and settings, the height
// queries hulls float on, and the copy of the waves the ocean surface material
// draws. Both sides evaluate the one wave sum of ocean/WaveSum.h on the game
// clock (the renderer's "_Time".y), so hulls ride the surface the player sees.
//
// Authored:
//   { "type": "OceanManagerNew", "worldScale": -900, "speedMultiplier": 0.05,
//     "waves": [ { "dir": [1, 0], "steepness": 1, "waveLength": 0.2, "waveUpSize": 40 }, ... ] }
#include <span>
#include <vector>

#include "ocean/WaveSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"

namespace bm {

class Transform;

// The wave field keeps its waves and both settings as a WaveSet, so the queries
// hand them to the wave sum without copying: `waves`, `worldScale` and
// `speedMultiplier` are its members.
class OceanManagerNew : public Component, public WaveSet {
  BM_COMPONENT(OceanManagerNew)
 public:
  static inline Ref<OceanManagerNew> instance;

  // The ocean surface's material: the wave parameters written here and the
  // waypoint marker's. The component's own until the surface's renderer points it
  // at the renderer's material instance.
  Material* mat = &ownMaterial_;

  // Authored form of one wave (the list is copied into `waves` on creation).
  struct WaveFields {
    Vec2 dir{0, 0};
    float steepness = 0.5f;
    float waveLength = 0;
    float waveUpSize = 0;
    template <class V>
    void VisitFields(V& v) {
      v("dir", dir);
      v("steepness", steepness);
      v("waveLength", waveLength);
      v("waveUpSize", waveUpSize);
    }
  };

  template <class V>
  void VisitFields(V& v) {
    v("worldScale", worldScale);
    v("speedMultiplier", speedMultiplier);
    v("waves", authoredWaves_);
  }

  void Awake() override;

  // The displaced surface point under each transform's world position, read at one
  // clock reading; a new vector, element i for transf[i]. An absent transform
  // gets the point under the origin.
  std::vector<Vec3> GetHeight(std::span<const Ref<Transform>> transf) const;
  std::vector<Vec3> GetHeight(std::span<Transform* const> transf) const;
  // The same into `out`, which must be at least as long as `transf`: a hull asking
  // every step keeps one buffer instead of a new vector per query.
  void GetHeight(std::span<const Ref<Transform>> transf, std::span<Vec3> out) const;
  Vec3 GetHeightSimple(const Transform& transf) const;
  // The same from world positions.
  std::vector<Vec3> GetHeight2(std::span<const Vec3> pos) const;

  // Writes "_Wave01"... "_Wave0<n>", "_SpeedMultiplier", "_WaveUpSize" and
  // "_WorldScale" to `mat`. "_WaveUpSize" carries the first three waves' gains;
  // missing waves count as 0 there.
  void UpdateMaterial();

 private:
  Material ownMaterial_;
  std::vector<WaveFields> authoredWaves_;
};

}  // namespace bm
