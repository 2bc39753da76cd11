/*
 * Folds the pose and velocities of every Rigidbody the search returns into one 64-bit FNV-1a
 * number and publishes it as a summary field. Physics::StateHash feeds 13 floats per body, and the
 * bodies' order changes the result.
 */
#include <cstdio>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/SummaryFields.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace bm {
namespace {

struct Fnv1a {
  std::uint64_t value = 0xcbf29ce484222325ull;
  void Add(float f) {
    unsigned char bytes[sizeof f];
    std::memcpy(bytes, &f, sizeof f);
    // Works on the raw bits with no tolerance, so 0.0 and -0.0 hash differently.
    for (unsigned char b : bytes) value = (value ^ b) * 0x100000001b3ull;
  }
  void Add(Vec3 v) {
    for (int i = 0; i < 3; ++i) Add(v[i]);
  }
  void Add(Quat q) {
    for (int i = 0; i < 4; ++i) Add(q[i]);
  }
};

}  // namespace

std::uint64_t Physics::StateHash() {
  Fnv1a hash;
  for (const Rigidbody* rb : FindObjectsOfType<Rigidbody>()) {
    const Transform& t = rb->transform();
    hash.Add(t.position());
    hash.Add(t.rotation());
    hash.Add(rb->velocity());
    hash.Add(rb->angularVelocity());
  }
  return hash.value;
}

// Written as hex text: JSON numbers do not hold 64 bits in every reader.
BM_SUMMARY_FIELD(hash, [](const Engine&) -> Json {
  // 16 zero-padded digits plus the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Physics::StateHash()));
  return std::string(text);
})

}  // namespace bm
