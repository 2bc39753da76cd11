#pragma once
// Pictures the renderer makes itself, as RGBA8 pixels (rows bottom-up), so the
// sea and sky need no image files: the default waypoint marker, the cloud
// noise, the stars and the ripple slopes. All tile seamlessly except the marker.
#include <cstdint>
#include <vector>

namespace bm {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A white ring with a pointer at the top (+v), transparent elsewhere and at the
// border; the ocean tints it with "_WaypointColor".
Pixels WaypointRingPixels(int size = 256);

// Four octaves of tiling Perlin noise, one per channel (r coarsest), 0.5 = mean.
Pixels CloudNoisePixels(int size = 256);

// A sparse tiling star field: r brightness (most texels 0), g a twinkle phase.
Pixels StarFieldPixels(int size = 512);

// Slopes of a tiling field of short waves: r = d/dx, g = d/dz, mapped from
// -1..1 to 0..255; b = height. One tile spans one texture repeat.
Pixels RippleSlopePixels(int size = 256);

}  // namespace bm
