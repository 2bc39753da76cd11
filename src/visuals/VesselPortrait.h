#pragma once
// A vessel's portrait: its own model (the one the sea shows, built from its look)
// afloat on a calm sea under a clear afternoon sky, seen from three-quarters off
// the starboard bow, a little from above, with the sun behind the onlooker, and
// framed to fill the picture whatever the vessel's size.
#include <span>

#include "platform/render/CameraView.h"
#include "platform/render/PictureStudio.h"
#include "vessel/VesselLook.h"

namespace bm {

inline constexpr int kPortraitWidth = 480;
inline constexpr int kPortraitHeight = 270;

PictureShot VesselPortraitShot(const VesselLook& look);

// A camera looking along -`towardsCamera` at the middle of the points' box, as
// near as it can stand with every point inside `fill` of the picture's half-width
// and half-height.
CameraView FramePoints(std::span<const Vec3> points, Vec3 towardsCamera, float fieldOfView, float aspect, Vec2 fill);

}  // namespace bm
