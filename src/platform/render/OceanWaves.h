#pragma once
// How a material carries the sea's waves to the ocean shader. Wave n (1-based,
// up to kMaxOceanWaves) is the 4-vector "_Wave0<n>" ("_Wave01" ... "_Wave010")
// = (dir x, dir z, steepness, waveLength); its sideways gain is one component
// of a gain vector: waves 1-3 in "_WaveUpSize" (x, y, z; its w stays 0), waves
// 4-7 in "_WaveUpSizeFrom4" and waves 8-10 in "_WaveUpSizeFrom8". A wave whose
// length is 0 adds nothing, so unused slots are written as zero vectors.
#include <string>
#include <string_view>

namespace bm {

inline constexpr int kMaxOceanWaves = 10;

// "_Wave0<n>" for wave n, 1-based.
inline std::string OceanWaveName(int n) { return "_Wave0" + std::to_string(n); }

// Where wave n's gain goes: the gain vector's name and the component in it.
struct OceanGainSlot {
  std::string_view vector;
  int component;
};
inline OceanGainSlot OceanWaveGainSlot(int n) {
  if (n <= 3) return {"_WaveUpSize", n - 1};
  if (n <= 7) return {"_WaveUpSizeFrom4", n - 4};
  return {"_WaveUpSizeFrom8", n - 8};
}
inline constexpr std::string_view kOceanGainVectors[] = {"_WaveUpSize", "_WaveUpSizeFrom4", "_WaveUpSizeFrom8"};

}  // namespace bm
