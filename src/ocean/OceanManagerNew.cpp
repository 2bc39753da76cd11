/*
 * Keeps one wave set, sea_, as the common source for the drawn sea and for height queries. The
 * setters change that set, trim it where it could grow too long and copy it to the ocean material
 * through UpdateMaterial; the GetHeight family evaluates the same set at the current game time.
 * Both sides must therefore see the same waves, or hulls would float off the visible surface.
 */
#include "ocean/OceanManagerNew.h"

#include <array>
#include <string>

#include "ocean/WaveSum.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/OceanRenderer.h"
#include "platform/render/OceanWaves.h"

namespace bm {

void OceanManagerNew::Awake() {
  instance = this;
  // An authored list replaces the waves already in the set; an empty one leaves them as they are.
  // The list is dropped once it has been copied.
  if (!authoredWaves_.empty()) {
    sea_.waves.clear();
    for (const WaveFields& w : authoredWaves_)
      sea_.waves.push_back(Wave{w.dir, w.steepness, w.waveLength, w.waveUpSize});
    authoredWaves_.clear();
  }
  KeepDrawableWaves();
  OceanRenderer* surface = GetComponent<OceanRenderer>();
  if (!surface) surface = gameObject().AddComponent<OceanRenderer>();
  // Has to come before UpdateMaterial, which does nothing while `mat` is null.
  mat = surface->material;
  UpdateMaterial();
}

void OceanManagerNew::KeepDrawableWaves() {
  // Surplus waves are removed from the set itself, not just from the material: height queries
  // would otherwise still add waves that are not drawn.
  if (sea_.waves.size() <= static_cast<std::size_t>(kMaxOceanWaves)) return;
  LogWarning("OceanManagerNew on \"", gameObject().name, "\": ", sea_.waves.size(), " waves, but the sea draws ",
             kMaxOceanWaves, "; the waves past the ", kMaxOceanWaves, "th are left out");
  sea_.waves.resize(kMaxOceanWaves);
}

void OceanManagerNew::SetSeaState(const WaveSet& sea) {
  sea_ = sea;
  KeepDrawableWaves();
  UpdateMaterial();
}

void OceanManagerNew::SetWaves(std::vector<Wave> waves) {
  sea_.waves = std::move(waves);
  KeepDrawableWaves();
  UpdateMaterial();
}

void OceanManagerNew::SetWave(std::size_t i, const Wave& wave) {
  // `i` counts from 0, while the warning and the material's wave names count from 1. An index past
  // the limit is refused before the resize below can grow the set beyond what is drawn.
  if (i >= static_cast<std::size_t>(kMaxOceanWaves)) {
    LogWarning("OceanManagerNew: no wave ", i + 1, "; the sea draws ", kMaxOceanWaves);
    return;
  }
  // Gaps are filled with default-constructed waves: index 2 on an empty sea makes three waves, and
  // the last of them is then overwritten.
  if (sea_.waves.size() <= i) sea_.waves.resize(i + 1);
  sea_.waves[i] = wave;
  UpdateMaterial();
}

void OceanManagerNew::SetWorldScale(float worldScale) {
  sea_.worldScale = worldScale;
  UpdateMaterial();
}

void OceanManagerNew::SetSpeedMultiplier(float speedMultiplier) {
  sea_.speedMultiplier = speedMultiplier;
  UpdateMaterial();
}

namespace {

// Positions of the asked points; hulls ask for a handful, which stay on the stack.
class PositionBuffer {
 public:
  explicit PositionBuffer(std::size_t n) : n_(n) {
    // Up to eight points use local_; nine or more go to heap_, and whether heap_ is empty tells
    // the accessors which storage is in use.
    if (n > local_.size()) heap_.resize(n);
  }
  Vec3& operator[](std::size_t i) { return heap_.empty() ? local_[i] : heap_[i]; }
  // The span points into this buffer, so it must not outlive it.
  std::span<const Vec3> span() const { return heap_.empty() ? std::span<const Vec3>(local_.data(), n_) : heap_; }

 private:
  std::size_t n_;
  std::array<Vec3, 8> local_{};
  std::vector<Vec3> heap_;
};

template <class TransformList>
void QueryTransforms(const WaveSet& sea, const TransformList& transf, std::span<Vec3> out) {
  PositionBuffer positions(transf.size());
  // A null transform is queried at the origin rather than skipped, which keeps each result at the
  // index of its transform.
  for (std::size_t i = 0; i < transf.size(); ++i) positions[i] = transf[i] ? transf[i]->position() : Vec3(0);
  // The clock is read once per call: every point of a hull sees the same instant.
  WaveSurfacePoints(sea, positions.span(), out, Time::time());
}

template <class TransformList>
std::vector<Vec3> QueryTransforms(const WaveSet& sea, const TransformList& transf) {
  std::vector<Vec3> out(transf.size());
  QueryTransforms(sea, transf, out);
  return out;
}

}  // namespace

std::vector<Vec3> OceanManagerNew::GetHeight(std::span<const Ref<Transform>> transf) const {
  return QueryTransforms(sea_, transf);
}

std::vector<Vec3> OceanManagerNew::GetHeight(std::span<Transform* const> transf) const {
  return QueryTransforms(sea_, transf);
}

// Writes into the caller's storage, which spares a frequent caller the result vector that the
// returning overloads allocate.
void OceanManagerNew::GetHeight(std::span<const Ref<Transform>> transf, std::span<Vec3> out) const {
  QueryTransforms(sea_, transf, out);
}

Vec3 OceanManagerNew::GetHeightSimple(const Transform& transf) const {
  return WaveSurfacePoint(sea_, transf.position(), Time::time());
}

std::vector<Vec3> OceanManagerNew::GetHeight2(std::span<const Vec3> pos) const {
  std::vector<Vec3> out(pos.size());
  GetHeight2(pos, out);
  return out;
}

void OceanManagerNew::GetHeight2(std::span<const Vec3> pos, std::span<Vec3> out) const {
  WaveSurfacePoints(sea_, pos, out, Time::time());
}

void OceanManagerNew::UpdateMaterial() {
  // Without a material the setters still change sea_, and queries answer from it.
  if (!mat) return;
  // Upward gains of several waves can share one vector, so they are gathered here and written
  // whole after the loop; setting a vector wave by wave would wipe its other components.
  Vec4 gains[std::size(kOceanGainVectors)] = {};
  for (int n = 1; n <= kMaxOceanWaves; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // Slots past the last wave are written as zeros. Going from three waves to two thus blanks
    // slot 3 instead of leaving the old wave on the material.
    const Wave w = i < sea_.waves.size() ? sea_.waves[i] : Wave{{0, 0}, 0, 0, 0};
    mat->SetVector(OceanWaveName(n), Vec4(w.dir.x, w.dir.y, w.steepness, w.waveLength));
    const OceanGainSlot slot = OceanWaveGainSlot(n);
    // Finds the vector by its name and puts the gain into the component that belongs to this wave.
    for (std::size_t g = 0; g < std::size(kOceanGainVectors); ++g)
      if (kOceanGainVectors[g] == slot.vector) gains[g][slot.component] = w.waveUpSize;
  }
  for (std::size_t g = 0; g < std::size(kOceanGainVectors); ++g) mat->SetVector(kOceanGainVectors[g], gains[g]);
  mat->SetFloat("_SpeedMultiplier", sea_.speedMultiplier);
  mat->SetFloat("_WorldScale", sea_.worldScale);
}

BM_REGISTER_COMPONENT(OceanManagerNew)

}  // namespace bm
