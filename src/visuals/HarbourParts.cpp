/*
 * Turns one WorldShape into mesh parts: BuildShapeParts looks up a former by the shape's form, and
 * the former adds its pieces to the two builders of ShapeMeshes, `body` for the structure and
 * `glass` for windows and glazed rooms. The formers work from the shape's centre and size, mostly
 * through ExtentOf, and share no state but those builders. Those that scatter things draw from a
 * Scatter started from the shape's seed, so the order of the draws is part of the result: one draw
 * added or removed changes what follows it in that shape.
 */
#include "visuals/HarbourParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "world/WorldShape.h"

namespace bm {
namespace {

constexpr Vec4 kGlass{0.08f, 0.1f, 0.13f, 1};
constexpr Vec3 kUp{0, 1, 0};

// What a form scatters comes from the shape's own seed, never from the game's
// random stream: the same data always gives the same harbour.
class Scatter {
 public:
  // The arithmetic is unsigned, so it wraps without overflow, negative seeds included. The added
  // constant gives seed 0 a state other than zero, which the shifts in Next() could never leave.
  explicit Scatter(int seed) : state_(static_cast<std::uint32_t>(seed) * 2654435761u + 0x9e3779b9u) {}
  float Next() {  // in [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits fit a float exactly, so the largest result is 1 - 2^-24. Dividing all 32
    // bits could round up to 1 and break the half-open range.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
  // Gives 0 to n - 1: with n = 4, a draw of 0.8 gives 3. n has to be at least 1, since 0 would
  // give -1.
  int Below(int n) { return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n))); }

 private:
  std::uint32_t state_;
};

// The clamp lets k go above 1 to brighten without a channel leaving 0 to 1; alpha is kept as it
// is.
Vec4 Shade(Vec4 c, float k) { return Vec4(glm::clamp(Vec3(c) * k, Vec3(0), Vec3(1)), c.w); }
Vec4 Mix(Vec4 a, Vec4 b, float t) { return glm::mix(a, b, t); }

struct Extent {
  Vec3 c, h;  // centre and half size
  float bottom() const { return c.y - h.y; }
  float top() const { return c.y + h.y; }
};
Extent ExtentOf(const WorldShape& s) { return {s.center, s.size * 0.5f}; }

// A pitched roof over walls from x0 to x1 and z0 to z1 whose eaves are at `eaves`
// and ridge (along x) at `ridge`; the gable ends are in the wall colour.
void PitchedRoof(MeshBuilder& b, float x0, float x1, float z0, float z1, float eaves, float ridge, Vec4 roof,
                 Vec4 wall, float overhang) {
  const float zm = (z0 + z1) * 0.5f;
  const float ox0 = x0 - overhang, ox1 = x1 + overhang;
  // The overhang continues the roof's own plane, so the outer edge drops below the eaves. For
  // walls 10 m deep with eaves at 6, ridge at 10 and an overhang of 1, the slope is 4 / 5 = 0.8
  // and the edge lies at 5.2. The floor of 0.01 avoids a division by zero on walls without depth.
  const float slope = (ridge - eaves) / std::max(zm - z0, 0.01f);
  const float ez0 = z0 - overhang, ez1 = z1 + overhang, ey = eaves - overhang * slope;
  b.Panel(Vec3(ox0, ey, ez1), Vec3(ox1, ey, ez1), Vec3(ox1, ridge, zm), Vec3(ox0, ridge, zm), Vec3(0, 1, 1), roof);
  b.Panel(Vec3(ox0, ey, ez0), Vec3(ox1, ey, ez0), Vec3(ox1, ridge, zm), Vec3(ox0, ridge, zm), Vec3(0, 1, -1), roof);
  // The gable triangles stand on the wall lines x0 and x1, not at the overhang, so they close the
  // walls up to the ridge while the roof runs on past them.
  b.Facet(Vec3(x1, eaves, z0), Vec3(x1, eaves, z1), Vec3(x1, ridge, zm), Vec3(1, 0, 0), wall);
  b.Facet(Vec3(x0, eaves, z0), Vec3(x0, eaves, z1), Vec3(x0, ridge, zm), Vec3(-1, 0, 0), wall);
}

// A row of windows on a wall facing +z or -z (`side`), from x0 to x1 at y0..y1.
void WindowRow(MeshBuilder& g, float x0, float x1, float y0, float y1, float z, float side, float pitch,
               float width) {
  // The panes stand 6 cm off the wall; in its plane the two surfaces would fight for the same
  // depth and flicker.
  constexpr float kProud = 0.06f;
  // As many whole pitches as fit, centred on the wall: 10 m at a pitch of 3.2 gives 3 windows at
  // 1.8, 5 and 8.2 m. A wall shorter than one pitch, or one that the callers' margins turn
  // negative, gets none.
  const int n = std::max(0, static_cast<int>((x1 - x0) / pitch));
  const float start = (x0 + x1) * 0.5f - (static_cast<float>(n) - 1) * pitch * 0.5f;
  for (int i = 0; i < n; ++i) {
    const float x = start + static_cast<float>(i) * pitch;
    const float zf = z + side * kProud;
    g.Panel(Vec3(x - width / 2, y0, zf), Vec3(x + width / 2, y0, zf), Vec3(x + width / 2, y1, zf),
            Vec3(x - width / 2, y1, zf), Vec3(0, 0, side), kGlass);
  }
}

// An office block: floors of windows all round, a parapet and plant on the roof.
void Office(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  m.body.Box(e.c, s.size, s.color, false, 500);
  // The parapet is 0.6 m thick and set in by half of that, which keeps its outer face flush with
  // the wall below.
  m.body.Box(Vec3(e.c.x, e.top() + 0.5f, e.c.z + e.h.z - 0.3f), Vec3(s.size.x, 1, 0.6f), s.trim);
  m.body.Box(Vec3(e.c.x, e.top() + 0.5f, e.c.z - e.h.z + 0.3f), Vec3(s.size.x, 1, 0.6f), s.trim);
  Scatter r(s.seed);
  // Small roofs carry no plant and use no draws. The plant moves by at most 0.25 of the width and
  // is at most 0.3 wide, so its edge stays within 0.4 of the centre, inside the roof's 0.5.
  if (s.size.x > 12 && s.size.z > 10)
    m.body.Box(Vec3(e.c.x + r.Range(-0.25f, 0.25f) * s.size.x, e.top() + 1.5f, e.c.z),
               Vec3(std::min(12.0f, s.size.x * 0.3f), 3, std::min(8.0f, s.size.z * 0.4f)), s.trim);
  constexpr float kStorey = 4.0f;
  // A row is laid while its top stays under the roof. A block 12 m high gets rows from 1.6, 5.6
  // and 9.6 m, the last ending at 11.2. The rows go on the walls facing +z and -z.
  for (float y = e.bottom() + 1.6f; y + 1.6f < e.top(); y += kStorey)
    for (float side : {1.0f, -1.0f}) {
      WindowRow(m.glass, e.c.x - e.h.x + 1.5f, e.c.x + e.h.x - 1.5f, y, y + 1.6f, e.c.z + side * e.h.z, side,
                3.2f, 2.0f);
    }
}

// A warehouse: walls with roller doors on the front, a pitched roof (twin
// ridges for a deep shed) and a band of high windows.
void Gable(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  const float wallTop = e.bottom() + s.size.y * 0.62f;
  const float x0 = e.c.x - e.h.x, x1 = e.c.x + e.h.x, z0 = e.c.z - e.h.z, z1 = e.c.z + e.h.z;
  m.body.Box(Vec3(e.c.x, (e.bottom() + wallTop) * 0.5f, e.c.z), Vec3(s.size.x, wallTop - e.bottom(), s.size.z),
             s.color);
  // Variant 1 splits the depth into two roofs side by side. Both still rise from the same wall top
  // to the shape's top, so with half the depth each is twice as steep.
  const int spans = s.variant == 1 ? 2 : 1;
  for (int i = 0; i < spans; ++i) {
    const float za = z0 + s.size.z * static_cast<float>(i) / spans, zb = z0 + s.size.z * static_cast<float>(i + 1) / spans;
    PitchedRoof(m.body, x0, x1, za, zb, wallTop, e.top(), s.trim, s.color, 0.8f);
  }
  const Vec4 door = Shade(s.color, 0.45f);
  // Doors are 6 m high, or 0.7 of the wall where that is less: a shed 10 m high has walls of 6.2 m
  // and doors of 4.34 m.
  const float doorTop = e.bottom() + std::min(6.0f, (wallTop - e.bottom()) * 0.7f);
  // Doors are 6 m wide, so asking for 4 m beyond the centre leaves at least 1 m of wall at the far
  // end. A front of 60 m gets doors at 14 and 38 m; one of 18 m or less gets none.
  for (float x = x0 + 14; x + 4 < x1; x += 24)
    m.body.Panel(Vec3(x - 3, e.bottom(), z1 + 0.05f), Vec3(x + 3, e.bottom(), z1 + 0.05f),
                 Vec3(x + 3, doorTop, z1 + 0.05f), Vec3(x - 3, doorTop, z1 + 0.05f), Vec3(0, 0, 1), door);
  const float wy = wallTop - 2.2f;
  // The high windows need half a metre clear above the doors. With a height of 20 m they start at
  // 10.2 over doors ending at 6; with 10 m they would start at 4.0, below the door tops at 4.34,
  // and are left out.
  if (wy > doorTop + 0.5f)
    for (float side : {1.0f, -1.0f}) WindowRow(m.glass, x0 + 2, x1 - 2, wy, wy + 1.2f, e.c.z + side * e.h.z, side, 6, 3.5f);
}

// The harbour master's tower: a shaft with small windows, the glazed watch room
// that overhangs it, a flat roof and a signal mast.
void Tower(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  // The height is shared out from the foot: shaft to 0.76, watch room to 0.9, mast to the top. At
  // 50 m the shaft ends at 38 and the room at 45.
  const float shaftTop = e.bottom() + s.size.y * 0.76f, roomTop = e.bottom() + s.size.y * 0.9f;
  const Vec3 shaft(s.size.x * 0.7f, shaftTop - e.bottom(), s.size.z * 0.7f);
  m.body.Box(Vec3(e.c.x, e.bottom() + shaft.y * 0.5f, e.c.z), shaft, s.color);
  m.body.Box(Vec3(e.c.x, shaftTop + 0.3f, e.c.z), Vec3(s.size.x, 0.6f, s.size.z), s.trim);
  // The floor slab takes 0.6 m of the room's share, so the glass ends exactly at roomTop where the
  // roof slab begins. The shape has to be taller than about 4.3 m for any height to remain.
  const Vec3 room(s.size.x * 0.92f, roomTop - shaftTop - 0.6f, s.size.z * 0.92f);
  m.glass.Box(Vec3(e.c.x, shaftTop + 0.6f + room.y * 0.5f, e.c.z), room, kGlass);
  m.body.Box(Vec3(e.c.x, roomTop + 0.4f, e.c.z), Vec3(s.size.x + 1.5f, 0.8f, s.size.z + 1.5f), s.trim);
  m.body.Beam(Vec3(e.c.x, roomTop + 0.8f, e.c.z), Vec3(e.c.x, e.top(), e.c.z), 0.4f, s.trim);
  m.body.Beam(Vec3(e.c.x - 2.5f, e.top() - 2, e.c.z), Vec3(e.c.x + 2.5f, e.top() - 2, e.c.z), 0.25f, s.trim);
  for (float y = e.bottom() + 4; y + 2 < shaftTop; y += 4)
    for (float side : {1.0f, -1.0f})
      WindowRow(m.glass, e.c.x - shaft.x / 2, e.c.x + shaft.x / 2, y, y + 1.2f, e.c.z + side * shaft.z / 2, side,
                3, 1.2f);
}

// Quay gantries (variants 0 and 1) and portal jib cranes (variant 2), on four legs.
void Gantry(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  const Vec4 frame = s.color, house = s.trim;
  const float y0 = e.bottom();
  // Leg lines run 1 m inside the footprint; both kinds of crane are laid out from them.
  const float lx = e.h.x - 1, lz = e.h.z - 1;
  if (s.variant == 2) {
    // Portal jib crane: a low portal, a slewing house and a jib reaching out over the water.
    const float portal = y0 + s.size.y * 0.28f;
    // The legs lean inwards, from the full spread at the quay to half of it under the portal.
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) m.body.Beam(Vec3(e.c.x + sx * lx, y0, e.c.z + sz * lz),
                                                 Vec3(e.c.x + sx * lx * 0.5f, portal, e.c.z + sz * lz * 0.5f), 1.0f, frame);
    m.body.Box(Vec3(e.c.x, portal + 0.6f, e.c.z), Vec3(lx * 1.2f, 1.2f, lz * 1.2f), frame);
    const float houseTop = portal + 7;
    m.body.Box(Vec3(e.c.x, portal + 4.2f, e.c.z - 1), Vec3(5.5f, 6, 8), house);
    m.glass.Box(Vec3(e.c.x + 2, portal + 5, e.c.z + 3.2f), Vec3(1.8f, 2, 1.8f), kGlass);
    const Vec3 heel(e.c.x, houseTop - 1, e.c.z + 2);
    // The seed's parity picks the jib angle, so cranes of the same size need not look alike. At a
    // height of 40 m the reach is 38 m; at 42 degrees the tip lies about 25 m above the heel and
    // 28 m out towards +z.
    const float reach = s.size.y * 0.95f, angle = glm::radians(s.seed % 2 ? 58.0f : 42.0f);
    const Vec3 tip = heel + Vec3(0, std::sin(angle), std::cos(angle)) * reach;
    m.body.Beam(heel + Vec3(-0.9f, 0, 0), tip, 1.1f, frame);
    m.body.Beam(heel + Vec3(0.9f, 0, 0), tip, 1.1f, frame);
    m.body.Beam(Vec3(e.c.x, houseTop, e.c.z - 2), Vec3(e.c.x, houseTop + 6, e.c.z - 1), 0.8f, frame);
    m.body.Beam(Vec3(e.c.x, houseTop + 6, e.c.z - 1), tip, 0.25f, frame);
    // The fall hangs 18 m below the tip, or less on a low crane, where it ends 12 m above the
    // foot: a tip 25 m up gets 13 m.
    m.body.Beam(tip, tip - Vec3(0, std::min(tip.y - y0 - 12, 18.0f), 0), 0.15f, Shade(frame, 0.3f));
    return;
  }
  // Quay gantry: legs astride the quay, a portal beam on each side, an A-frame
  // above, and the boom along z: lowered out over the berth, or raised.
  const float portal = y0 + s.size.y * 0.5f;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) m.body.Box(Vec3(e.c.x + sx * lx, (y0 + portal) * 0.5f, e.c.z + sz * lz),
                                              Vec3(1.6f, portal - y0, 1.6f), frame);
    m.body.Box(Vec3(e.c.x + sx * lx, portal + 1.2f, e.c.z), Vec3(1.8f, 2.4f, s.size.z), frame);
    m.body.Box(Vec3(e.c.x + sx * lx, y0 + 1.2f, e.c.z), Vec3(1.2f, 1.4f, s.size.z), frame);
    m.body.Box(Vec3(e.c.x + sx * lx, y0 + 0.5f, e.c.z), Vec3(2.2f, 1.0f, s.size.z + 3), Shade(frame, 0.5f));
  }
  for (float sz : {-1.0f, 1.0f})
    m.body.Box(Vec3(e.c.x, portal + 1.2f, e.c.z + sz * lz), Vec3(s.size.x, 2.4f, 1.6f), frame);
  const float boomY = portal + s.size.y * 0.14f, apex = e.top() - 3;
  for (float sx : {-1.0f, 1.0f}) {
    m.body.Beam(Vec3(e.c.x + sx * lx, portal + 2.4f, e.c.z + lz), Vec3(e.c.x + sx * 2, apex, e.c.z + lz * 0.3f), 1.2f, frame);
    m.body.Beam(Vec3(e.c.x + sx * lx, portal + 2.4f, e.c.z - lz), Vec3(e.c.x + sx * 2, apex, e.c.z + lz * 0.3f), 1.0f, frame);
  }
  m.body.Box(Vec3(e.c.x, apex + 1, e.c.z + lz * 0.3f), Vec3(5, 2, 2), frame);
  // The boom's fixed part runs from 28 m behind the footprint to the hinge on its +z edge; beyond
  // the hinge it can be raised.
  const float back = e.c.z - e.h.z - 28, hinge = e.c.z + e.h.z;
  const float outreach = s.size.y * 0.85f;
  const float raise = glm::radians(s.variant == 1 ? 78.0f : 0.0f);
  // The outer boom as an offset from the hinge, used for the girders and their stay alike so that
  // they move together. At a height of 60 m it is 51 m long: level it reaches 51 m out, at 78
  // degrees about 50 m up and 11 m out.
  const Vec3 tipOff(0, std::sin(raise) * outreach, std::cos(raise) * outreach);
  for (float sx : {-1.6f, 1.6f}) {
    m.body.Beam(Vec3(e.c.x + sx, boomY, back), Vec3(e.c.x + sx, boomY, hinge), 1.6f, frame);
    m.body.Beam(Vec3(e.c.x + sx, boomY, hinge), Vec3(e.c.x + sx, boomY, hinge) + tipOff, 1.4f, frame);
  }
  const Vec3 apexPoint(e.c.x, apex + 2, e.c.z + lz * 0.3f);
  m.body.Beam(apexPoint, Vec3(e.c.x, boomY, back), 0.3f, frame);
  // The forward stay meets the boom at 0.6 of its length, in either position.
  m.body.Beam(apexPoint, Vec3(e.c.x, boomY + 0.8f, hinge) + tipOff * 0.6f, 0.3f, frame);
  m.body.Box(Vec3(e.c.x, boomY + 3, back + 7), Vec3(7, 5, 12), house);
  // The cab hangs below the lowered boom, 6 m past the hinge. With the boom raised nothing would
  // be above that spot to carry it.
  if (s.variant == 0) m.glass.Box(Vec3(e.c.x + 1, boomY - 2, hinge + 6), Vec3(2.4f, 2.6f, 3), kGlass);
}

// Container stacks: rows of boxes along x, each stack of its own height, in
// shades between the two colours, with the odd gap of an empty slot.
void Stacks(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  constexpr float kLength = 12.2f, kWidth = 2.44f, kHeight = 2.6f, kGap = 0.5f;
  // Whole slots that fit, and at least one, so a footprint smaller than a container still gets a
  // stack that overhangs it. A length of 50 m holds 3 bays of 12.7 m, and the block is then
  // centred on the shape.
  const int bays = std::max(1, static_cast<int>(s.size.x / (kLength + kGap)));
  const int rows = std::max(1, static_cast<int>(s.size.z / (kWidth + 0.08f)));
  const int tiers = std::max(1, static_cast<int>(s.size.y / kHeight));
  Scatter r(s.seed);
  const float x0 = e.c.x - bays * (kLength + kGap) * 0.5f, z0 = e.c.z - rows * (kWidth + 0.08f) * 0.5f;
  for (int i = 0; i < bays; ++i)
    for (int j = 0; j < rows; ++j) {
      // About 8 slots in 100 stay empty; the others are 1 to `tiers` high. An empty slot skips the
      // height draw and the colour draws.
      const int high = r.Next() < 0.08f ? 0 : 1 + r.Below(tiers);
      for (int k = 0; k < high; ++k) {
        // Four even steps between the two colours: 0, 1/3, 2/3 and 1.
        const float t = static_cast<float>(r.Below(4)) / 3.0f;
        const Vec4 colour = Shade(Mix(s.color, s.trim, t), r.Range(0.8f, 1.1f));
        // Boxes are 6 cm lower than their tier, which leaves a dark joint between them; the 8 cm
        // in the row spacing does the same sideways.
        m.body.Box(Vec3(x0 + (static_cast<float>(i) + 0.5f) * (kLength + kGap), e.bottom() + (static_cast<float>(k) + 0.5f) * kHeight,
                        z0 + (static_cast<float>(j) + 0.5f) * (kWidth + 0.08f)),
                   Vec3(kLength, kHeight - 0.06f, kWidth), colour);
      }
    }
}

// Bollards along the quay edge.
void Bollards(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  // Starting half a pitch in keeps the spacing even about the middle when the length is a multiple
  // of the pitch: 100 m in variant 0 gives bollards at 10, 30, 50, 70 and 90 m.
  const float pitch = 20.0f + 5.0f * static_cast<float>(s.variant);
  for (float x = e.c.x - e.h.x + pitch * 0.5f; x < e.c.x + e.h.x; x += pitch) {
    m.body.Cylinder(Vec3(x, e.bottom(), e.c.z), 0.32f, s.size.y * 0.8f, s.color, 8);
    // The wider head takes the top fifth of the height and sits on the post without overlapping
    // it.
    m.body.Cylinder(Vec3(x, e.bottom() + s.size.y * 0.8f, e.c.z), 0.45f, s.size.y * 0.2f, s.color, 8);
  }
}

// Rubber fenders hung on a quay face.
void Fenders(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  const float pitch = 14.0f + 2.0f * static_cast<float>(s.variant);
  for (float x = e.c.x - e.h.x + pitch * 0.5f; x < e.c.x + e.h.x; x += pitch)
    m.body.Box(Vec3(x, e.c.y, e.c.z), Vec3(2.2f, s.size.y, s.size.z), s.color);
  // The rail covers the -z half of the depth, so the fenders stand out in front of it on the +z
  // side.
  m.body.Box(Vec3(e.c.x, e.top() - 0.3f, e.c.z - e.h.z * 0.5f), Vec3(s.size.x, 0.6f, s.size.z * 0.5f), s.trim);
}

// A lighthouse in its region's style, its lantern left open for the lamp.
void Lighthouse(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  const float r0 = std::min(e.h.x, e.h.z), y0 = e.bottom();
  const float shaftTop = y0 + s.size.y * 0.8f, lanternTop = y0 + s.size.y * 0.93f;
  const Vec3 base(e.c.x, y0, e.c.z);
  struct Style { int sides; float taper; };
  // Sides of the shaft and its top radius as a share of the foot's, by variant. The clamp below
  // keeps an unknown variant inside the table.
  constexpr std::array<Style, 5> kStyles{{{20, 0.7f}, {8, 0.75f}, {4, 0.8f}, {16, 0.72f}, {12, 0.3f}}};
  const Style style = kStyles[static_cast<std::size_t>(std::clamp(s.variant, 0, 4))];
  const float r1 = r0 * style.taper;
  m.body.Box(Vec3(e.c.x, y0 + 1, e.c.z), Vec3(r0 * 2.4f, 2, r0 * 2.4f), s.accent);
  // The plinth takes the lowest 2 m, so the shaft's sections start at y0 + 2 and share what is
  // left up to shaftTop.
  const float h = shaftTop - y0 - 2;
  // One straight taper for the whole shaft, so sections of different colours meet at equal radii
  // with no step. With r0 = 4 and a taper of 0.7 the radius is 3.4 halfway up and 2.8 at the top.
  const auto radiusAt = [&](float y) { return r0 + (r1 - r0) * Clamp01((y - y0 - 2) / h); };
  const auto section = [&](float ya, float yb, Vec4 c) {
    m.body.Frustum(Vec3(e.c.x, ya, e.c.z), radiusAt(ya), radiusAt(yb), yb - ya, c, style.sides);
  };
  if (s.variant == 4) {
    // A skeleton tower: four splayed legs braced round a slim central tube.
    const float top = r0 * 0.35f;
    // Each pass makes one leg at 45 degrees plus a quarter turn per step, and its braces to the
    // next leg; the last pass comes round to the first leg.
    for (int i = 0; i < 4; ++i) {
      const float a = kPi * 0.25f + static_cast<float>(i) * kPi * 0.5f;
      const Vec3 d(std::sin(a), 0, std::cos(a));
      m.body.Beam(base + d * r0 + Vec3(0, 2, 0), base + d * top + Vec3(0, shaftTop - y0, 0), 0.7f, s.color);
      const float b = a + kPi * 0.5f;
      const Vec3 d2(std::sin(b), 0, std::cos(b));
      for (float f : {0.25f, 0.5f, 0.75f}) {
        // The radius at the brace follows the same straight line as the leg, so the brace ends
        // land on the legs at any height.
        const float y = y0 + 2 + f * h, rr = r0 + (top - r0) * f;
        m.body.Beam(base + d * rr + Vec3(0, y - y0, 0), base + d2 * rr + Vec3(0, y - y0, 0), 0.35f, s.trim);
      }
    }
    m.body.Cylinder(base + Vec3(0, 2, 0), r0 * 0.18f, h, s.trim, 8);
  } else if (s.variant == 3) {
    // An odd number of bands puts the main colour at both the foot and the top.
    const int bands = 5;
    for (int i = 0; i < bands; ++i) {
      const float ya = y0 + 2 + h * static_cast<float>(i) / bands, yb = y0 + 2 + h * static_cast<float>(i + 1) / bands;
      section(ya, yb, i % 2 ? s.trim : s.color);
    }
  } else if (s.variant == 1) {
    section(y0 + 2, y0 + 2 + h * 0.72f, s.color);
    section(y0 + 2 + h * 0.72f, shaftTop, s.trim);
  } else {
    section(y0 + 2, y0 + 2 + h * 0.6f, s.color);
    section(y0 + 2 + h * 0.6f, y0 + 2 + h * 0.74f, s.trim);
    section(y0 + 2 + h * 0.74f, shaftTop, s.color);
  }
  // Gallery, lantern mullions and the cap over the lamp.
  const float rg = std::max(r1, r0 * 0.4f) + 1.0f;
  m.body.Cylinder(Vec3(e.c.x, shaftTop, e.c.z), rg, 0.5f, s.accent, 16);
  const float rl = std::max(r1, r0 * 0.4f) * 0.8f;
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3;
    const Vec3 p(e.c.x + std::sin(a) * rl, 0, e.c.z + std::cos(a) * rl);
    m.body.Beam(Vec3(p.x, shaftTop + 0.5f, p.z), Vec3(p.x, lanternTop, p.z), 0.15f, s.trim);
  }
  m.body.Frustum(Vec3(e.c.x, lanternTop, e.c.z), rl + 0.3f, 0, e.top() - lanternTop, s.trim, 12);
}

// An oil tank: its drum, a dark ring at the foot and a low cone roof.
void Tank(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  // The drum takes 0.86 of the height and the cone the rest. On an oblong footprint the shorter
  // side sets the radius, so the tank stays inside it.
  const float radius = std::min(e.h.x, e.h.z), wall = s.size.y * 0.86f;
  m.body.Cylinder(Vec3(e.c.x, e.bottom(), e.c.z), radius, wall, s.color, 24);
  m.body.Cylinder(Vec3(e.c.x, e.bottom(), e.c.z), radius + 0.1f, 1.2f, Shade(s.color, 0.5f), 24);
  m.body.Frustum(Vec3(e.c.x, e.bottom() + wall, e.c.z), radius, 0, s.size.y - wall, s.trim, 24);
}

// A smooth hill in its footprint's ellipse, sunk into the ground at its rim.
float HillHeight(const WorldShape& s, float u, float v, float phase) {
  // u and v run from -1 to 1 across the footprint. The cosine bell is full at the centre, about
  // 0.54 halfway out and nearly 0 at the rim, where the height then drops to -0.6. The bumps scale
  // it by 0.82 to 1.18, so a crest can rise above size.y. A caller has to pass one phase for the
  // whole hill, or its surface and what stands on it disagree.
  const float r = std::sqrt(u * u + v * v);
  if (r >= 1) return -0.6f;
  const float bump = 1 + 0.12f * std::sin(u * 7 + phase) * std::cos(v * 5 - phase * 0.7f) +
                     0.06f * std::sin((u + v) * 13 + phase * 2);
  return s.size.y * std::pow(0.5f + 0.5f * std::cos(kPi * r), 0.9f) * bump;
}

// `foot` is the centre of the base, w the side along the ridge and d the side across it; alongX
// only decides which axis w takes.
void House(ShapeMeshes& m, Vec3 foot, float w, float d, float wall, Vec4 walls, Vec4 roof, bool alongX) {
  const float hx = alongX ? w / 2 : d / 2, hz = alongX ? d / 2 : w / 2;
  m.body.Box(foot + Vec3(0, wall / 2, 0), Vec3(hx * 2, wall, hz * 2), walls);
  const float ridge = foot.y + wall + std::min(w, d) * 0.35f;
  if (alongX) {
    PitchedRoof(m.body, foot.x - hx, foot.x + hx, foot.z - hz, foot.z + hz, foot.y + wall, ridge, roof, walls, 0.4f);
  } else {
    // The same roof turned a quarter: ridge along z.
    const float x0 = foot.x - hx, x1 = foot.x + hx, z0 = foot.z - hz, z1 = foot.z + hz, xm = foot.x, ey = foot.y + wall;
    m.body.Panel(Vec3(x1 + 0.4f, ey - 0.2f, z0 - 0.4f), Vec3(x1 + 0.4f, ey - 0.2f, z1 + 0.4f), Vec3(xm, ridge, z1 + 0.4f),
                 Vec3(xm, ridge, z0 - 0.4f), Vec3(1, 1, 0), roof);
    m.body.Panel(Vec3(x0 - 0.4f, ey - 0.2f, z0 - 0.4f), Vec3(x0 - 0.4f, ey - 0.2f, z1 + 0.4f), Vec3(xm, ridge, z1 + 0.4f),
                 Vec3(xm, ridge, z0 - 0.4f), Vec3(-1, 1, 0), roof);
    m.body.Facet(Vec3(x0, ey, z1), Vec3(x1, ey, z1), Vec3(xm, ridge, z1), Vec3(0, 0, 1), walls);
    m.body.Facet(Vec3(x0, ey, z0), Vec3(x1, ey, z0), Vec3(xm, ridge, z0), Vec3(0, 0, -1), walls);
  }
  // The sill is at 2.2 m, or lower under a low wall so that the 1.1 m pane stays 0.4 m below the
  // eaves: a 3 m wall puts it at 1.5.
  const float wy = foot.y + std::min(wall - 1.5f, 2.2f);
  WindowRow(m.glass, foot.x - hx + 0.8f, foot.x + hx - 0.8f, wy, wy + 1.1f, foot.z + hz, 1, 2.8f, 1.1f);
}

// A hill with houses (their number per hectare from the variant) and trees.
void Hill(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  Scatter r(s.seed);
  const float phase = r.Range(0, 6.28f);
  constexpr int kCells = 26;
  // The grid runs a little past the rim, to 1.05, so its outer points lie at -0.6 and the hill's
  // edge is buried instead of ending in the open.
  const auto at = [&](int i, int j) {
    const float u = -1.05f + 2.1f * static_cast<float>(i) / kCells, v = -1.05f + 2.1f * static_cast<float>(j) / kCells;
    return Vec3(e.c.x + u * e.h.x, e.bottom() + HillHeight(s, u, v, phase), e.c.z + v * e.h.z);
  };
  const Vec4 high = Mix(s.color, Vec4(0.55f, 0.53f, 0.48f, 1), 0.55f);
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      if (std::max({a.y, b.y, c.y, d.y}) < e.bottom()) continue;  // wholly under the ground
      // Squaring the rise holds the lower slopes near the base colour: halfway up, only a quarter
      // of the way to `high` is mixed in. The floor of 1 m avoids dividing by zero on a flat
      // shape.
      const float rise = ((a.y + b.y + c.y + d.y) * 0.25f - e.bottom()) / std::max(s.size.y, 1.0f);
      const Vec4 colour = Shade(Mix(s.color, high, Clamp01(rise * rise)), 0.97f + 0.06f * r.Next());
      m.body.Facet(a, b, c, kUp, colour);
      m.body.Facet(a, c, d, kUp, colour);
    }
  // The footprint is an ellipse. One of 400 by 200 m covers 6.28 hectares, so variant 5 asks for
  // 31 houses and the hill for 12 trees; the caps bound the mesh on large hills.
  const float hectares = kPi * e.h.x * e.h.z / 10000.0f;
  const int houses = std::min(600, static_cast<int>(hectares * static_cast<float>(s.variant)));
  const int trees = std::min(400, static_cast<int>(hectares * 2));
  // This is the smooth surface, not the flat facets drawn from it, so houses and trees are sunk a
  // little to hide the difference.
  const auto ground = [&](float x, float z) {
    return e.bottom() + HillHeight(s, (x - e.c.x) / e.h.x, (z - e.c.z) / e.h.z, phase);
  };
  for (int k = 0; k < houses; ++k) {
    // The town climbs the slope that faces the water (+z), in streets along the
    // hill's contours, thinning out towards the top and round the back.
    const float ring = 0.25f + 0.6f * std::sqrt(r.Next());
    const float spread = r.Next() < 0.75f ? 0.55f : 1.0f;
    // The angle is centred on +z. Three houses in four fall within 99 degrees of it, the rest
    // anywhere round the hill.
    const float angle = kPi * 0.5f + (r.Next() * 2 - 1) * kPi * spread;
    const float u = std::cos(angle) * ring, v = std::sin(angle) * ring;
    const float w = r.Range(7, 13), d = r.Range(6, 9), wall = r.Range(4, 7.5f);
    const float x = e.c.x + u * e.h.x, z = e.c.z + v * e.h.z;
    // On the front and back of the hill the contour runs roughly along x, on its flanks along z.
    const bool alongContour = std::abs(std::sin(angle)) > 0.7f;
    // The lowest corner sets the foot, so no corner hangs in the air on the slope; the uphill side
    // is buried instead.
    const float foot = std::min({ground(x - w / 2, z - d / 2), ground(x + w / 2, z - d / 2),
                                 ground(x - w / 2, z + d / 2), ground(x + w / 2, z + d / 2)}) - 0.3f;
    const Vec4 walls = Shade(Mix(s.accent, s.trim, r.Range(0, 0.25f)), r.Range(0.9f, 1.05f));
    const Vec4 roof = Shade(s.trim, r.Range(0.8f, 1.15f));
    // Comparing the two flags follows the contour in 85 cases of 100 and turns the house across it
    // in the others, on the front and the flanks alike.
    House(m, Vec3(x, foot, z), w, d, wall, walls, roof, alongContour == (r.Next() < 0.85f));
  }
  const Vec4 leaf = Shade(s.color, 0.55f);
  for (int k = 0; k < trees; ++k) {
    const float u = r.Range(-0.95f, 0.95f), v = r.Range(-0.95f, 0.95f);
    // Positions are drawn in a square, so those near or beyond the ellipse's rim are dropped and
    // fewer than `trees` may be planted.
    if (u * u + v * v > 0.9f) continue;
    const float x = e.c.x + u * e.h.x, z = e.c.z + v * e.h.z, y = ground(x, z) - 0.5f;
    const float height = r.Range(6, 12);
    m.body.Frustum(Vec3(x, y, z), height * 0.32f, 0, height, Shade(leaf, r.Range(0.8f, 1.2f)), 5);
  }
}

// A boat moored with her bow towards -z: a yacht (hull, cabin, mast) or a
// fishing boat (hull, wheelhouse, mast and gantry).
void Boat(ShapeMeshes& m, Vec3 mid, float length, float beam, bool fishing, Vec4 hull, Vec4 house) {
  const float fb = fishing ? 1.6f : 1.0f;
  // The bow takes the first 0.3 of the length and the boxy hull the rest. The stem leans, its
  // lower end 0.5 m behind the tip.
  const float z0 = mid.z - length / 2, z1 = mid.z + length / 2, bowStart = z0 + length * 0.3f;
  m.body.Box(Vec3(mid.x, mid.y + fb / 2, (bowStart + z1) / 2), Vec3(beam, fb, z1 - bowStart), hull);
  const Vec3 tip(mid.x, mid.y + fb, z0), tipLow(mid.x, mid.y, z0 + 0.5f);
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 top(mid.x + side * beam / 2, mid.y + fb, bowStart), low(mid.x + side * beam / 2, mid.y, bowStart);
    m.body.Panel(low, top, tip, tipLow, Vec3(side, 0, -0.4f), hull);
  }
  m.body.Facet(Vec3(mid.x - beam / 2, mid.y + fb, bowStart), Vec3(mid.x + beam / 2, mid.y + fb, bowStart), tip, kUp,
               Shade(house, 0.9f));
  if (fishing) {
    m.body.Box(Vec3(mid.x, mid.y + fb + 1.3f, bowStart + 2), Vec3(beam * 0.7f, 2.6f, 3.5f), house);
    m.glass.Box(Vec3(mid.x, mid.y + fb + 1.9f, bowStart + 0.2f), Vec3(beam * 0.6f, 0.9f, 0.2f), kGlass);
    m.body.Beam(Vec3(mid.x, mid.y + fb, bowStart + 1), Vec3(mid.x, mid.y + fb + 8, bowStart + 1), 0.25f, house);
    m.body.Beam(Vec3(mid.x - beam / 2, mid.y + fb, z1 - 1), Vec3(mid.x - beam / 2, mid.y + fb + 5, z1 - 1), 0.3f, hull);
    m.body.Beam(Vec3(mid.x + beam / 2, mid.y + fb, z1 - 1), Vec3(mid.x + beam / 2, mid.y + fb + 5, z1 - 1), 0.3f, hull);
    m.body.Beam(Vec3(mid.x - beam / 2, mid.y + fb + 5, z1 - 1), Vec3(mid.x + beam / 2, mid.y + fb + 5, z1 - 1), 0.3f, hull);
  } else {
    m.body.Box(Vec3(mid.x, mid.y + fb + 0.4f, mid.z), Vec3(beam * 0.6f, 0.8f, length * 0.35f), house);
    m.body.Beam(Vec3(mid.x, mid.y + fb, bowStart + 1), Vec3(mid.x, mid.y + fb + length * 1.2f, bowStart + 1), 0.15f,
                Vec4(0.85f, 0.85f, 0.85f, 1));
  }
}

// A marina or fishing basin: a spine pontoon on the +z side, fingers reaching
// towards -z, and boats in most berths between them.
void Pontoons(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  const bool fishing = s.variant == 1;
  const float deck = e.top(), depth = s.size.y;
  const Vec4 plank = s.color;
  m.body.Box(Vec3(e.c.x, deck - depth / 2, e.c.z + e.h.z - 1.5f), Vec3(s.size.x, depth, 3), plank);
  // The spine takes 3 m of the depth and the fingers what is left.
  const float pitch = fishing ? 9.0f : 6.5f, fingerLength = s.size.z - 3;
  Scatter r(s.seed);
  const std::array<Vec4, 3> hulls{s.trim, s.accent, Shade(s.trim, 0.6f)};
  for (float x = e.c.x - e.h.x + 0.6f; x <= e.c.x + e.h.x - 0.6f; x += pitch) {
    m.body.Box(Vec3(x, deck - depth / 2, e.c.z + e.h.z - 3 - fingerLength / 2), Vec3(1.2f, depth, fingerLength), plank);
    // A berth needs a finger's pitch of room, so the last finger gets no boat, nor does about one
    // berth in four. Skipped berths use none of the size and colour draws below.
    if (x + pitch > e.c.x + e.h.x || r.Next() < 0.25f) continue;
    const float length = std::min(fingerLength - 1, fishing ? r.Range(12, 17) : r.Range(8, 12));
    const float beam = fishing ? 4.5f : r.Range(2.8f, 3.6f);
    const Vec4 hull = fishing ? hulls[static_cast<std::size_t>(r.Below(3))] : s.accent;
    const Vec4 house = fishing ? s.accent : Shade(s.accent, 0.9f);
    // The boat lies midway between two fingers with her stern 0.5 m off the spine, and at least
    // 0.5 m short of the fingers' ends thanks to the length cap.
    Boat(m, Vec3(x + pitch / 2, 0.0f, e.c.z + e.h.z - 3.5f - length / 2), length, beam, fishing, hull, house);
  }
}

// A slope from its top at -z down to its foot at +z, shading from `trim` above
// to `color` below (dune grass to sand, or a ramp's deck).
void Wedge(const WorldShape& s, ShapeMeshes& m) {
  const Extent e = ExtentOf(s);
  const float x0 = e.c.x - e.h.x, x1 = e.c.x + e.h.x, z0 = e.c.z - e.h.z;
  constexpr int kStrips = 8;
  const int cells = std::max(1, static_cast<int>(s.size.x / 400));
  for (int k = 0; k < kStrips; ++k) {
    const float f0 = static_cast<float>(k) / kStrips, f1 = static_cast<float>(k + 1) / kStrips;
    const float za = z0 + f0 * s.size.z, zb = z0 + f1 * s.size.z;
    const float ya = e.top() - f0 * s.size.y, yb = e.top() - f1 * s.size.y;
    // The blend is complete a third of the way down: the first strip is pure trim, the next two
    // are 0.375 and 0.75 towards the colour, and the remaining five have it in full.
    const Vec4 colour = Mix(s.trim, s.color, Clamp01(f0 * 3));
    for (int c = 0; c < cells; ++c) {
      const float xa = x0 + s.size.x * static_cast<float>(c) / cells, xb = x0 + s.size.x * static_cast<float>(c + 1) / cells;
      m.body.Panel(Vec3(xa, ya, za), Vec3(xb, ya, za), Vec3(xb, yb, zb), Vec3(xa, yb, zb), Vec3(0, 1, 0.1f), colour);
    }
  }
  // Triangles close the two flanks; the back at -z and the underside get no faces.
  m.body.Facet(Vec3(x0, e.top(), z0), Vec3(x0, e.bottom(), z0), Vec3(x0, e.bottom(), z0 + s.size.z), Vec3(-1, 0, 0), s.color);
  m.body.Facet(Vec3(x1, e.top(), z0), Vec3(x1, e.bottom(), z0), Vec3(x1, e.bottom(), z0 + s.size.z), Vec3(1, 0, 0), s.color);
}

// Land, quays and breakwaters: a block whose top is in its colour and whose
// sides (cliffs, quay walls) are in its trim.
void Block(const WorldShape& s, ShapeMeshes& m) {
  MeshData& d = m.body.data();
  // The builder may already hold other parts, so recolouring starts at the first vertex this box
  // adds.
  const std::size_t first = d.positions.size();
  m.body.Box(s.center, s.size, s.color, false, 500);
  for (std::size_t i = first; i < d.positions.size(); ++i)
    if (d.normals[i].y < 0.5f) d.colors[i] = s.trim;
}

void Drum(const WorldShape& s, ShapeMeshes& m) {
  // Half the mean of the two widths: 10 by 6 m gives a radius of 4. Large drums get twice the
  // sides to look round.
  const float radius = 0.25f * (std::abs(s.size.x) + std::abs(s.size.z));
  m.body.Cylinder(s.center - Vec3(0, s.size.y * 0.5f, 0), radius, s.size.y, s.color, radius > 20 ? 32 : 16);
}

void Box(const WorldShape& s, ShapeMeshes& m) {
  switch (s.role) {
    case ShapeRole::BUILDING: Office(s, m); break;
    case ShapeRole::LAND:
    case ShapeRole::QUAY:
    case ShapeRole::BREAKWATER: Block(s, m); break;
    default: m.body.Box(s.center, s.size, s.color, false, 500);
  }
}

using Former = void (*)(const WorldShape&, ShapeMeshes&);
// One former per form, in the order of ShapeKind.
constexpr std::array<Former, 13> kFormers{Box, Drum, Gable, Tower, Gantry, Stacks, Bollards,
                                          Fenders, Lighthouse, Tank, Hill, Pontoons, Wedge};
// This checks the count and not the order: a form added in the middle of ShapeKind needs its
// former at the same place here, or later forms are built by the wrong one.
static_assert(static_cast<int>(ShapeKind::WEDGE) + 1 == static_cast<int>(kFormers.size()));

}  // namespace

// The form is used as an index with no range check, so it has to be one of the named ShapeKind
// values.
void BuildShapeParts(const WorldShape& shape, ShapeMeshes& out) {
  kFormers[static_cast<std::size_t>(shape.shape)](shape, out);
}

}  // namespace bm
