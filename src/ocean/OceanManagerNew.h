#pragma once
// The wave field of the running scene: the sea's waves and settings, the height
// queries hulls float on, and the copy of the waves the ocean surface material
// draws. Both sides evaluate the one wave sum of ocean/WaveSum.h on the game
// clock (the renderer's "_Time".y), so hulls ride the surface the player sees.
//
// The field brings its own surface: when it is created it takes the ocean
// renderer on its object (adding one when the object has none) and writes its
// waves into that renderer's material, and every setter of the sea state
// writes them again, so the drawn sea is always the sea the queries sum. The
// shader draws up to kMaxOceanWaves waves; a longer list is cut to that length
// (with a warning), so the queries never sum a wave nobody can see.
//
// Authored:
//   { "type": "OceanManagerNew", "worldScale": -900, "speedMultiplier": 0.05,
//     "waves": [ { "dir": [1, 0], "steepness": 1, "waveLength": 0.2, "waveUpSize": 40 }, ... ] }
#include <memory>
#include <span>
#include <vector>

#include "ocean/WaveSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"

namespace bm {

class Transform;

class OceanManagerNew : public Component {
  BM_COMPONENT(OceanManagerNew)
 public:
  static inline Ref<OceanManagerNew> instance;

  // The ocean surface's material (its renderer's own instance): the wave
  // parameters written here and the waypoint marker's.
  std::shared_ptr<Material> mat;

  // Authored form of one wave (the list is copied into the sea state on creation).
  struct WaveFields {
    Vec2 dir{0, 0};
    float steepness = 0.5f;
    float waveLength = 0;
    float waveUpSize = 0;
    template <class V>
    void VisitFields(V& v) {
      v("dir", dir, Range{-100, 100});
      v("steepness", steepness, Range{0, 10});
      v("waveLength", waveLength, Range{0, 10000});
      v("waveUpSize", waveUpSize, Range{-1000, 1000});
    }
  };

  template <class V>
  void VisitFields(V& v) {
    v("worldScale", sea_.worldScale, Range{-100000, 100000});
    v("speedMultiplier", sea_.speedMultiplier, Range{-100, 100});
    v("waves", authoredWaves_, Count{0, 8});
  }

  void Awake() override;

  // The sea state: the ordered waves and both settings.
  const WaveSet& sea() const { return sea_; }
  const std::vector<Wave>& waves() const { return sea_.waves; }
  float worldScale() const { return sea_.worldScale; }
  float speedMultiplier() const { return sea_.speedMultiplier; }

  // Each of these changes the sea and writes the material at once.
  void SetSeaState(const WaveSet& sea);
  void SetWaves(std::vector<Wave> waves);
  // Replaces wave i, lengthening the list with still waves when it is shorter.
  void SetWave(std::size_t i, const Wave& wave);
  void SetWorldScale(float worldScale);
  void SetSpeedMultiplier(float speedMultiplier);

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
  void GetHeight2(std::span<const Vec3> pos, std::span<Vec3> out) const;

  // Writes every wave slot "_Wave01" ... "_Wave010" (unused ones as zero, so a
  // shorter list leaves nothing of a longer one behind), their gains,
  // "_SpeedMultiplier" and "_WorldScale" to `mat` (see OceanWaves.h).
  // "_WaveUpSize" carries the first three waves' gains and 0.
  void UpdateMaterial();

 private:
  void KeepDrawableWaves();

  WaveSet sea_;
  std::vector<WaveFields> authoredWaves_;
};

}  // namespace bm
