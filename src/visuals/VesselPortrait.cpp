// The portrait's set: the model turned to the light, the sea, the sky and the camera.
#include "visuals/VesselPortrait.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/SkyModel.h"
#include "visuals/VesselModel.h"

namespace bm {
namespace {

// The light: a clear afternoon, the sun in the south-west, a few fair-weather clouds.
SkyState PortraitSky() {
  SkyState sky;
  sky.hour = 15;
  sky.dayOfYear = 172;
  sky.cloudCoverage = 0.25f;
  sky.cloudOpacity = 0.45f;
  sky.windSpeed = 0;
  return sky;
}

constexpr float kFieldOfView = 26;      // degrees, vertical
constexpr float kElevation = 9;         // degrees the camera looks down
constexpr float kOffTheBow = 40;        // degrees from right ahead, to starboard
constexpr float kOffTheSun = 25;        // degrees the camera stands beside the sun's bearing
constexpr Vec2 kFill{0.94f, 0.84f};     // share of the half-picture the vessel may take

// A flat calm to the horizon, darker close by, paler far off where it mirrors
// the sky; rings grow outwards so the haze, worked out per vertex, runs smoothly.
std::shared_ptr<const MeshData> CalmSea() {
  constexpr int kRings = 24, kSegments = 48;
  constexpr Vec4 kNear{0.06f, 0.22f, 0.30f, 1}, kFar{0.30f, 0.45f, 0.55f, 1};
  auto sea = std::make_shared<MeshData>();
  const auto radius = [](int ring) { return ring == 0 ? 0.0f : 4.0f * std::pow(1.45f, static_cast<float>(ring)); };
  for (int ring = 0; ring <= kRings; ++ring)
    for (int s = 0; s < kSegments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / kSegments;
      const float r = radius(ring);
      sea->positions.emplace_back(r * std::cos(a), 0, r * std::sin(a));
      sea->normals.push_back(Axis::kUp);
      sea->colors.push_back(glm::mix(kNear, kFar, static_cast<float>(ring) / kRings));
    }
  const auto at = [](int ring, int s) { return static_cast<std::uint32_t>(ring * kSegments + s % kSegments); };
  const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 n = glm::cross(sea->positions[b] - sea->positions[a], sea->positions[c] - sea->positions[a]);
    if (n.y < 0) std::swap(b, c);  // faces up
    sea->indices.insert(sea->indices.end(), {a, b, c});
  };
  for (int ring = 0; ring < kRings; ++ring)
    for (int s = 0; s < kSegments; ++s) {
      if (ring > 0) triangle(at(ring, s), at(ring + 1, s), at(ring, s + 1));
      triangle(at(ring, s + 1), at(ring + 1, s), at(ring + 1, s + 1));
    }
  return sea;
}

float Bearing(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRad2Deg; }

Vec3 FromBearing(float degrees, float elevation) {
  const float b = degrees * kDeg2Rad, e = elevation * kDeg2Rad;
  return Vec3(std::cos(e) * std::sin(b), std::sin(e), std::cos(e) * std::cos(b));
}

}  // namespace

CameraView FramePoints(std::span<const Vec3> points, Vec3 towardsCamera, float fieldOfView, float aspect, Vec2 fill) {
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Vec3 aim = points.empty() ? Vec3(0) : (lo + hi) * 0.5f;
  const Vec3 back = glm::normalize(towardsCamera);
  CameraView camera;
  camera.rotation = LookRotation(-back, Axis::kUp);
  camera.fieldOfView = fieldOfView;
  camera.aspect = aspect;
  // Where the points lie on the picture, -1 to 1 each way, from `distance` off the aim.
  const auto spread = [&](float distance, Vec2& low, Vec2& high) {
    camera.position = aim + back * distance;
    low = Vec2(1e30f);
    high = Vec2(-1e30f);
    for (const Vec3& p : points) {
      const Vec3 v = camera.WorldToViewport(p);
      if (v.z <= camera.nearClip) return false;
      low = glm::min(low, Vec2(v.x, v.y) * 2.0f - 1.0f);
      high = glm::max(high, Vec2(v.x, v.y) * 2.0f - 1.0f);
    }
    return true;
  };
  const auto fits = [&](float distance) {
    Vec2 low, high;
    return spread(distance, low, high) && glm::all(glm::lessThanEqual(glm::max(-low, high), fill));
  };
  const float size = std::max(glm::length(hi - lo), 1.0f);
  float distance = size * 100;
  // Nearer fails, farther fits: halve the gap between the two. The near end of a
  // vessel looks larger than the far one, so the aim then moves to put the middle
  // of what the picture shows in its middle, and the camera closes in again.
  for (int pass = 0; pass < 3; ++pass) {
    float nearer = 0, farther = size * 100;
    for (int i = 0; i < 40; ++i) {
      const float mid = (nearer + farther) * 0.5f;
      (fits(mid) ? farther : nearer) = mid;
    }
    distance = farther;
    Vec2 low, high;
    if (pass == 2 || !spread(distance, low, high)) break;
    const Vec2 middle = (low + high) * 0.5f;
    const float tanY = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    aim += camera.Right() * (middle.x * tanY * aspect * distance) + camera.Up() * (middle.y * tanY * distance);
  }
  camera.position = aim + back * distance;
  // Depth spent where the vessel is, so the sea meets the hull cleanly.
  camera.nearClip = distance * 0.2f;
  return camera;
}

PictureShot VesselPortraitShot(const VesselLook& look) {
  PictureShot shot;
  shot.width = kPortraitWidth;
  shot.height = kPortraitHeight;
  shot.sky = PortraitSky();
  // The onlooker stands beside the sun's bearing; the vessel turns to show him
  // her starboard bow.
  const float cameraBearing = Bearing(SunDirection(shot.sky.hour)) + kOffTheSun;
  const Mat4 turned = glm::mat4_cast(AngleAxis(cameraBearing - kOffTheBow, Axis::kUp));

  VesselMeshes model = BuildVesselModel(look);
  // What shows above the water, in the picture's frame.
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& p : model.body.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo.y = std::min(std::max(lo.y, 0.0f), hi.y);
  std::vector<Vec3> corners;
  for (int i = 0; i < 8; ++i)
    corners.push_back(Vec3(turned * Vec4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1)));
  shot.camera = FramePoints(corners, FromBearing(cameraBearing, kElevation), kFieldOfView,
                            static_cast<float>(shot.width) / static_cast<float>(shot.height), kFill);

  PictureMesh body;
  body.mesh = std::make_shared<const MeshData>(std::move(model.body));
  body.objectToWorld = turned;
  PictureMesh windows;
  windows.mesh = std::make_shared<const MeshData>(std::move(model.windows));
  windows.material.SetColor("_EmissionColor", look.windowColor);
  windows.material.SetFloat("_EmissionStrength", 0);  // by day the glass is dark
  windows.objectToWorld = turned;
  PictureMesh sea;
  sea.mesh = CalmSea();
  shot.meshes = {std::move(body), std::move(windows), std::move(sea)};
  return shot;
}

}  // namespace bm
