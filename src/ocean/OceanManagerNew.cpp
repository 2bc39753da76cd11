#include "ocean/OceanManagerNew.h"

#include <array>
#include <string>

#include "ocean/WaveSum.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace bm {

void OceanManagerNew::Awake() {
  instance = this;
  if (!authoredWaves_.empty()) {
    waves.clear();
    for (const WaveFields& w : authoredWaves_) waves.push_back(Wave{w.dir, w.steepness, w.waveLength, w.waveUpSize});
    authoredWaves_.clear();
  }
}

namespace {

// Positions of the asked points; hulls ask for a handful, which stay on the stack.
class PositionBuffer {
 public:
  explicit PositionBuffer(std::size_t n) : n_(n) {
    if (n > local_.size()) heap_.resize(n);
  }
  Vec3& operator[](std::size_t i) { return heap_.empty() ? local_[i] : heap_[i]; }
  std::span<const Vec3> span() const { return heap_.empty() ? std::span<const Vec3>(local_.data(), n_) : heap_; }

 private:
  std::size_t n_;
  std::array<Vec3, 8> local_{};
  std::vector<Vec3> heap_;
};

template <class TransformList>
void QueryTransforms(const WaveSet& sea, const TransformList& transf, std::span<Vec3> out) {
  PositionBuffer positions(transf.size());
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
  return QueryTransforms(*this, transf);
}

std::vector<Vec3> OceanManagerNew::GetHeight(std::span<Transform* const> transf) const {
  return QueryTransforms(*this, transf);
}

void OceanManagerNew::GetHeight(std::span<const Ref<Transform>> transf, std::span<Vec3> out) const {
  QueryTransforms(*this, transf, out);
}

Vec3 OceanManagerNew::GetHeightSimple(const Transform& transf) const {
  return WaveSurfacePoint(*this, transf.position(), Time::time());
}

std::vector<Vec3> OceanManagerNew::GetHeight2(std::span<const Vec3> pos) const {
  std::vector<Vec3> out(pos.size());
  WaveSurfacePoints(*this, pos, out, Time::time());
  return out;
}

void OceanManagerNew::UpdateMaterial() {
  for (std::size_t n = 1; n <= waves.size(); ++n) {
    const Wave& w = waves[n - 1];
    mat->SetVector("_Wave0" + std::to_string(n), Vec4(w.dir.x, w.dir.y, w.steepness, w.waveLength));
  }
  mat->SetFloat("_SpeedMultiplier", speedMultiplier);
  auto gain = [&](std::size_t i) { return i < waves.size() ? waves[i].waveUpSize : 0.0f; };
  mat->SetVector("_WaveUpSize", Vec4(gain(0), gain(1), gain(2), 0));
  mat->SetFloat("_WorldScale", worldScale);
}

BM_REGISTER_COMPONENT(OceanManagerNew)

}  // namespace bm
