#pragma once
// Vectors, quaternions and the game's angle conventions.
//
// Metres, seconds, kilograms; angles in degrees except angular velocity (rad/s).
// y is up, local +z forward, local +x right (right = up x forward). A positive yaw
// turns +z towards +x (bow to starboard); a negative pitch tilts +z upward. Euler
// angles (x pitch, y yaw, z roll) compose as q = Ry * Rx * Rz and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

namespace Axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace Axis

inline Quat Identity() { return Quat(1, 0, 0, 0); }

// Rotation of `degrees` about `axis` (normalised here).
Quat AngleAxis(float degrees, Vec3 axis);
// Euler angles in degrees: x pitch, y yaw, z roll; q = Ry * Rx * Rz.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler(0, degrees, 0), to the bit, without the two turns by nothing (the upright
// heading a hull is righted towards every physics step).
Quat YawRotation(float degrees);
// The Euler angles of q, each in [0, 360).
Vec3 EulerAngles(Quat q);
// EulerAngles(q).y, to the bit, without working out the other two (a ship's
// heading every physics step).
float EulerYaw(Quat q);
// Rotation whose forward is `forward` and whose up lies in the plane of forward and `up`.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::kUp);
Quat Slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);  // degrees between two rotations

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vec3 Lerp(Vec3 a, Vec3 b, float t);     // t clamped to [0, 1]
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
// Shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
// Moves an angle towards another along the shorter arc by at most maxDelta degrees.
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
// Unsigned angle in degrees between two vectors.
float Angle(Vec3 from, Vec3 to);
// Angle from `from` to `to` about `axis`, signed by the axis (degrees).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
Vec3 Normalized(Vec3 v);  // zero stays zero
float Magnitude(Vec3 v);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);

}  // namespace bm
