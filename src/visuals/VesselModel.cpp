// Vessel models from their look: a lofted hull, then what stands on deck.
#include "visuals/VesselModel.h"

#include <algorithm>
#include <cmath>

#include "visuals/MeshBuilder.h"

namespace bm {
namespace {

constexpr int kStations = 32;
constexpr Vec4 kGlass{0.05f, 0.07f, 0.10f, 1};
constexpr Vec4 kMastGrey{0.62f, 0.63f, 0.64f, 1};

// How many small pieces a model lays out at most: window panes and portholes in
// one count, containers, hatch covers, cars and deck chairs in the other. The
// fleet's largest vessels use a fraction of either; a look written larger than
// any ship (which the ranges of its fields still allow) keeps its model within
// what a frame can draw instead of running to millions of triangles.
constexpr int kMaxPanes = 6000;
constexpr int kMaxCargoPieces = 3000;

struct PieceBudget {
  int left;
  bool ranOut = false;
  bool Take() {
    if (left > 0) {
      --left;
      return true;
    }
    ranOut = true;
    return false;
  }
};

// Shares of the length: where a station lies, from the stern (0) to the stem (1).
float Share(const VesselLook& v, float z) { return Clamp01((z + v.length * 0.5f) / v.length); }

// How much of the full beam a station has.
float BeamShare(const VesselLook& v, float z) {
  const float u = Share(v, z);
  const float bowStart = 1.0f - std::clamp(v.bowLength, 0.02f, 0.9f);
  const float sternEnd = std::clamp(v.sternLength, 0.0f, 0.5f);
  if (u > bowStart) {
    const float t = (u - bowStart) / (1.0f - bowStart);
    return std::pow(std::max(0.0f, 1.0f - t * t), 0.6f);
  }
  if (u < sternEnd && sternEnd > 0) {
    const float t = (sternEnd - u) / sternEnd;
    const float w = Clamp01(v.sternWidth);
    return w + (1.0f - w) * std::sqrt(std::max(0.0f, 1.0f - t * t));
  }
  return 1;
}

float DeckY(const VesselLook& v, float z) {
  const float forward = std::max(0.0f, z / (v.length * 0.5f));
  return v.deckY() + v.sheer * forward * forward;
}

// The stem leans forward with height over the bow's length.
float RakedZ(const VesselLook& v, float z, float y) {
  const float bowStart = 1.0f - std::clamp(v.bowLength, 0.02f, 0.9f);
  const float u = Share(v, z);
  if (u <= bowStart) return z;
  const float t = (u - bowStart) / (1.0f - bowStart);
  return z + v.bowRake * v.depth * Clamp01((y + v.draft) / v.depth) * t;
}

// Stations along the hull, closer together towards the ends where the shape changes.
std::vector<float> Stations(const VesselLook& v) {
  std::vector<float> z;
  for (int i = 0; i <= kStations; ++i) {
    const float s = static_cast<float>(i) / kStations;
    const float eased = 0.5f - 0.5f * std::cos(s * kPi);
    z.push_back((0.35f * s + 0.65f * eased - 0.5f) * v.length);
  }
  return z;
}

void BuildHull(const VesselLook& v, MeshBuilder& b) {
  const float band = std::clamp(0.006f * v.length, 0.2f, 1.0f);
  const float rail = std::max(v.bulwarkHeight, 0.0f);
  struct Segment { float top, bottom; Vec4 color; };
  const std::vector<float> zs = Stations(v);
  const auto point = [&](float z, float y) {
    return Vec3(HullHalfWidth(v, z, std::min(y, DeckY(v, z))), y, RakedZ(v, z, y));
  };
  for (std::size_t i = 0; i + 1 < zs.size(); ++i) {
    const float z0 = zs[i], z1 = zs[i + 1];
    // Heights of the section lines at each station, top to bottom.
    const auto lines = [&](float z) {
      const float deck = DeckY(v, z);
      return std::vector<float>{deck + rail, deck, band, -band * 0.6f, -0.35f * v.draft, -0.7f * v.draft,
                                -0.9f * v.draft, -v.draft};
    };
    const std::vector<float> a = lines(z0), c = lines(z1);
    const Vec4 colors[] = {v.hullColor, v.hullColor, v.bootTopColor, v.bottomColor, v.bottomColor, v.bottomColor,
                           v.bottomColor};
    for (std::size_t k = 0; k + 1 < a.size(); ++k) {
      const Vec3 p0 = point(z0, a[k]), p1 = point(z1, c[k]), p2 = point(z1, c[k + 1]), p3 = point(z0, a[k + 1]);
      const auto m = [](Vec3 p) { return Vec3(-p.x, p.y, p.z); };
      b.Quad(p0, p1, p2, p3, colors[k]);               // starboard, facing +x
      b.Quad(m(p0), m(p3), m(p2), m(p1), colors[k]);   // port, facing -x
    }
    // Inside of the bulwarks, a shade lighter, and the deck.
    const Vec4 inner = glm::mix(v.hullColor, Vec4(1), 0.35f);
    const Vec3 s0 = point(z0, a[1]), s1 = point(z1, c[1]), t0 = point(z0, a[0]), t1 = point(z1, c[0]);
    const auto m = [](Vec3 p) { return Vec3(-p.x, p.y, p.z); };
    b.Quad(t0, s0, s1, t1, inner);
    b.Quad(m(t0), m(t1), m(s1), m(s0), inner);
    b.Quad(m(s0), m(s1), s1, s0, v.deckColor);
  }
  // The transom closes the stern.
  const float zs0 = zs.front();
  if (HullHalfWidth(v, zs0, 0) > 0.01f) {
    const float deck = DeckY(v, zs0);
    const std::vector<float> ys{deck + rail, deck, band, -band * 0.6f, -0.35f * v.draft, -0.7f * v.draft,
                                -0.9f * v.draft, -v.draft};
    const Vec4 colors[] = {v.hullColor, v.hullColor, v.bootTopColor, v.bottomColor, v.bottomColor, v.bottomColor,
                           v.bottomColor};
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
      const Vec3 p0 = point(zs0, ys[k]), p1 = point(zs0, ys[k + 1]);
      b.Quad(Vec3(-p0.x, p0.y, p0.z), p0, p1, Vec3(-p1.x, p1.y, p1.z), colors[k]);
    }
  }
}

// Rows of window panes on the four walls of a block, just proud of them.
void BuildWindows(const SuperstructureBlock& s, MeshBuilder& w, MeshBuilder& bands, PieceBudget& budget) {
  const float deck = std::max(s.deckHeight, 1.0f);
  const int rows = std::max(1, static_cast<int>(s.size.y / deck));
  const Vec3 lo = s.center - s.size * 0.5f, hi = s.center + s.size * 0.5f;
  constexpr float kProud = 0.04f, kPane = kWindowPanePitch * kWindowBandGlass, kGap = kWindowPanePitch - kPane;
  const Vec4 band = glm::mix(s.color, kGlass, kWindowBandGlass);
  for (int r = 0; r < rows; ++r) {
    const float y0 = lo.y + (static_cast<float>(r) + 0.35f) * deck;
    const float y1 = std::min(y0 + 0.38f * deck, hi.y - 0.15f);
    if (y1 <= y0) continue;
    // Along each wall: (start, along, outward offset, length).
    struct Wall { Vec3 origin, along, out; float length; };
    const Wall walls[] = {
        {Vec3(hi.x + kProud, 0, lo.z), Vec3(0, 0, 1), Vec3(1, 0, 0), s.size.z},
        {Vec3(lo.x - kProud, 0, hi.z), Vec3(0, 0, -1), Vec3(-1, 0, 0), s.size.z},
        {Vec3(hi.x, 0, hi.z + kProud), Vec3(-1, 0, 0), Vec3(0, 0, 1), s.size.x},
        {Vec3(lo.x, 0, lo.z - kProud), Vec3(1, 0, 0), Vec3(0, 0, -1), s.size.x},
    };
    for (const Wall& wall : walls) {
      const int panes = static_cast<int>((wall.length - kGap) / (kPane + kGap));
      if (panes < 1) continue;
      const float margin = (wall.length - static_cast<float>(panes) * (kPane + kGap) + kGap) * 0.5f;
      {
        const Vec3 e0 = wall.origin + wall.along * margin, e1 = wall.origin + wall.along * (wall.length - margin);
        const Vec3 q0(e0.x, y0, e0.z), q1(e1.x, y0, e1.z), q2(e1.x, y1, e1.z), q3(e0.x, y1, e0.z);
        if (glm::dot(glm::cross(q1 - q0, q2 - q0), wall.out) > 0) bands.Quad(q0, q1, q2, q3, band);
        else bands.Quad(q0, q3, q2, q1, band);
      }
      for (int p = 0; p < panes; ++p) {
        if (!budget.Take()) return;
        const float a = margin + static_cast<float>(p) * (kPane + kGap);
        const Vec3 e0 = wall.origin + wall.along * a, e1 = wall.origin + wall.along * (a + kPane);
        const Vec3 q0(e0.x, y0, e0.z), q1(e1.x, y0, e1.z), q2(e1.x, y1, e1.z), q3(e0.x, y1, e0.z);
        // Wind so the pane faces outwards.
        if (glm::dot(glm::cross(q1 - q0, q2 - q0), wall.out) > 0) w.Quad(q0, q1, q2, q3, kGlass);
        else w.Quad(q0, q3, q2, q1, kGlass);
      }
    }
  }
}

void BuildPortholes(const VesselLook& v, MeshBuilder& w, PieceBudget& budget) {
  constexpr float kSize = 0.45f, kSpacing = 2.2f;
  for (int row = 0; row < v.portholeRows; ++row) {
    const float y = v.deckY() - 1.2f - static_cast<float>(row) * 2.6f;
    if (y < 0.8f) break;
    for (float z = -v.length * 0.38f; z < v.length * 0.3f; z += kSpacing) {
      if (!budget.Take()) return;
      const float x = HullHalfWidth(v, z, y) + 0.03f;
      const Vec3 a(x, y, z), b(x, y, z + kSize), c(x, y + kSize, z + kSize), d(x, y + kSize, z);
      w.Quad(a, d, c, b, kGlass);  // starboard, facing +x
      const auto m = [](Vec3 p) { return Vec3(-p.x, p.y, p.z); };
      w.Quad(m(a), m(b), m(c), m(d), kGlass);
    }
  }
}

// A small integer hash for the colours and heights of cargo.
std::uint32_t Hash(int a, int b, int c) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u ^
                    static_cast<std::uint32_t>(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

Vec4 CargoColor(const VesselLook& v, std::uint32_t h) {
  if (v.cargoColors.empty()) return Vec4(0.55f, 0.3f, 0.2f, 1);
  return v.cargoColors[h % v.cargoColors.size()];
}

void BuildCargo(const VesselLook& v, const CargoBay& bay, MeshBuilder& b, PieceBudget& budget) {
  const Vec3 lo = bay.center - bay.size * 0.5f;
  switch (v.cargo) {
    case CargoKind::CONTAINERS: {
      const Vec3 box(2.44f, 2.59f, 12.19f), pitch(2.5f, 2.59f, 12.6f);
      const int nx = std::max(1, static_cast<int>(bay.size.x / pitch.x));
      const int nz = std::max(1, static_cast<int>(bay.size.z / pitch.z));
      const int tiers = std::max(1, static_cast<int>(bay.size.y / pitch.y));
      const float x0 = bay.center.x - (static_cast<float>(nx) - 1) * pitch.x * 0.5f;
      const float z0 = bay.center.z - (static_cast<float>(nz) - 1) * pitch.z * 0.5f;
      for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
          // Stacks of uneven height, fuller amidships.
          const int height = std::max(1, tiers - static_cast<int>(Hash(ix, iz, 7) % 3));
          for (int iy = 0; iy < height; ++iy) {
            if (!budget.Take()) return;
            b.Box(Vec3(x0 + ix * pitch.x, lo.y + (iy + 0.5f) * pitch.y, z0 + iz * pitch.z), box,
                  CargoColor(v, Hash(ix, iy, iz)));
          }
        }
      break;
    }
    case CargoKind::HATCHES: {
      const int n = std::max(1, static_cast<int>(bay.size.z / 18.0f));
      const float pitch = bay.size.z / static_cast<float>(n);
      for (int i = 0; i < n && budget.Take(); ++i)
        b.Box(Vec3(bay.center.x, lo.y + 0.7f, lo.z + (i + 0.5f) * pitch), Vec3(bay.size.x * 0.82f, 1.4f, pitch * 0.8f),
              CargoColor(v, Hash(i, 1, 2)));
      break;
    }
    case CargoKind::VEHICLES: {
      const Vec3 car(1.8f, 1.5f, 4.4f), pitch(2.6f, 0, 5.6f);
      const int nx = std::max(1, static_cast<int>(bay.size.x / pitch.x));
      const int nz = std::max(1, static_cast<int>(bay.size.z / pitch.z));
      for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
          if (Hash(ix, iz, 3) % 5 == 0) continue;  // gaps between the cars
          if (!budget.Take()) return;
          const Vec3 at(lo.x + (ix + 0.5f) * pitch.x, lo.y + car.y * 0.5f, lo.z + (iz + 0.5f) * pitch.z);
          b.Box(at, car, CargoColor(v, Hash(ix, iz, 4)));
        }
      break;
    }
    case CargoKind::PASSENGERS: {
      // An awning over part of the bay and rows of deck chairs under the sky.
      b.Box(Vec3(bay.center.x, lo.y + 2.6f, lo.z + bay.size.z * 0.2f), Vec3(bay.size.x * 0.9f, 0.15f, bay.size.z * 0.35f),
            CargoColor(v, 1));
      for (float z = lo.z + bay.size.z * 0.45f; z < lo.z + bay.size.z - 1.0f; z += 2.4f)
        for (float x = lo.x + 1.0f; x < lo.x + bay.size.x - 0.5f && budget.Take(); x += 1.3f)
          b.Box(Vec3(x, lo.y + 0.25f, z), Vec3(0.6f, 0.5f, 1.6f), CargoColor(v, Hash(static_cast<int>(x), static_cast<int>(z), 5)));
      break;
    }
    case CargoKind::NONE: break;
  }
}

}  // namespace

float HullHalfWidth(const VesselLook& v, float z, float y) {
  const float half = v.beam * 0.5f * BeamShare(v, z);
  if (y >= 0 || v.draft <= 0) return half;
  // Fuller hulls keep their breadth further down: the section bends from a
  // V (block coefficient 0.35) to a box with a round bilge (0.85).
  const float p = 1.0f + 9.0f * Clamp01((v.blockCoefficient - 0.35f) / 0.5f);
  const float d = Clamp01(-y / v.draft);
  return half * std::pow(std::max(0.0f, 1.0f - std::pow(d, p)), 1.0f / p);
}

Vec4 LampRgba(LampColor c) {
  switch (c) {
    case LampColor::RED: return Vec4(1.0f, 0.12f, 0.08f, 1);
    case LampColor::GREEN: return Vec4(0.1f, 1.0f, 0.35f, 1);
    case LampColor::YELLOW: return Vec4(1.0f, 0.8f, 0.2f, 1);
    case LampColor::WHITE: break;
  }
  return Vec4(1.0f, 0.97f, 0.9f, 1);
}

VesselMeshes BuildVesselModel(const VesselLook& v) {
  VesselMeshes out;
  if (!(v.length > 0) || !(v.beam > 0) || !(v.depth > 0)) return out;  // nothing sensible to build
  MeshBuilder body, windows, bands;
  PieceBudget panes{kMaxPanes}, cargo{kMaxCargoPieces};
  BuildHull(v, body);
  for (const SuperstructureBlock& s : v.superstructure) {
    body.Box(s.center, s.size, s.color);
    if (s.windows) BuildWindows(s, windows, bands, panes);
  }
  for (const Funnel& f : v.funnels) {
    const float h = std::max(f.height, 0.1f);
    body.Cylinder(f.base, f.radius, h * 0.82f, f.color);
    body.Cylinder(f.base + Vec3(0, h * 0.82f, 0), f.radius * 1.02f, h * 0.18f, f.topColor);
  }
  const float mastRadius = std::clamp(0.0015f * v.length, 0.08f, 0.45f);
  for (const Mast& m : v.masts) {
    body.Cylinder(m.base, mastRadius, m.height, kMastGrey, 8);
    body.Box(m.base + Vec3(0, m.height * 0.75f, 0), Vec3(v.beam * 0.35f, mastRadius * 1.5f, mastRadius * 1.5f), kMastGrey);
  }
  for (const CargoBay& bay : v.cargoBays) BuildCargo(v, bay, body, cargo);
  BuildPortholes(v, windows, panes);
  out.detailCapped = panes.ranOut || cargo.ranOut;
  out.body = body.Take();
  out.windows = windows.Take();
  out.windowBands = bands.Take();
  MeshBuilder lamp;
  const float size = std::clamp(0.004f * v.length, 0.25f, 0.8f);
  lamp.Box(Vec3(0), Vec3(size), Vec4(1), true);
  out.lamp = lamp.Take();
  for (const NavLamp& l : v.navLamps) out.lamps.push_back({l.position, LampRgba(l.color), l.arc, l.groups});
  return out;
}

}  // namespace bm
