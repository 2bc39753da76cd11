// A point's place kept in its ancestor's frame gives the point's own world position
// to the bit, whatever moves: the frame, an object between, the point, or the point
// taken out from under the frame.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PointInFrame.h"

using namespace bm;

namespace {

// Compares the bits of each part, not the values, so a difference in the last digit fails, and so
// does 0 against -0, which == would let pass.
void ExpectSameBits(Vec3 a, Vec3 b) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i])) << i;
}

// One way to disturb the hull, folder, bow chain. The name goes into the trace of a failure; a
// move uses just the transforms it needs.
struct Move {
  const char* name;
  std::function<void(Transform& hull, Transform& folder, Transform& bow, Transform& elsewhere)> move;
};

TEST(PointInFrame, GivesThePointsOwnPositionWhateverMoves) {
  const Move moves[] = {
      {"hull turned and moved",
       [](Transform& hull, Transform&, Transform&, Transform&) {
         hull.SetPositionAndRotation(Vec3(1234.5f, -3.25f, -877.1f), Euler(2.5f, 211.3f, -4.1f));
       }},
      {"hull rescaled", [](Transform& hull, Transform&, Transform&, Transform&) { hull.SetLocalScale(Vec3(1.5f)); }},
      {"folder moved and turned",
       [](Transform&, Transform& folder, Transform&, Transform&) {
         folder.SetLocalPosition(Vec3(0.3f, -1.1f, 2));
         folder.SetLocalRotation(Euler(0, 17, 3));
       }},
      {"folder rescaled", [](Transform&, Transform& folder, Transform&, Transform&) { folder.SetLocalScale(Vec3(2, 1, 0.5f)); }},
      {"point moved", [](Transform&, Transform&, Transform& bow, Transform&) { bow.SetLocalPosition(Vec3(0, 0.4f, 3.7f)); }},
      {"point taken from under the hull",
       [](Transform&, Transform&, Transform& bow, Transform& elsewhere) { bow.SetParent(&elsewhere); }},
      {"folder taken from under the hull",
       [](Transform&, Transform& folder, Transform&, Transform& elsewhere) { folder.SetParent(&elsewhere, false); }},
  };
  // Each move gets its own engine and a freshly built chain, so no case starts from what another
  // left behind.
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    Engine engine;
    Transform& hull = CreateGameObject("hull")->transform();
    hull.SetPositionAndRotation(Vec3(-50.7f, 1.3f, 9.9f), Euler(-1.2f, 33.3f, 0.7f));
    Transform& folder = CreateGameObject("BuoyancyPoints", &hull)->transform();
    folder.SetLocalPosition(Vec3(0, -0.5f, 0.25f));
    // Numbers such as 1.1 have no exact float form. Multiplying the chain in another order can
    // round differently, which the bit comparison would show.
    folder.SetLocalScale(Vec3(1.1f));
    Transform& bow = CreateGameObject("Bow", &folder)->transform();
    bow.SetLocalPosition(Vec3(0.1f, 0, 1.95f));
    // A second root, turned and away from the origin, for the moves that take the bow or its
    // folder out from under the hull.
    Transform& elsewhere = CreateGameObject("elsewhere")->transform();
    elsewhere.SetPositionAndRotation(Vec3(7, 8, 9), Euler(0, 90, 0));

    PointInFrame point;
    // This reading before the move matters: whatever the point keeps from it is out of date after
    // the move, and the next comparison fails if it is still used.
    ExpectSameBits(point.Position(bow, hull), bow.position());
    m.move(hull, folder, bow, elsewhere);
    // The same PointInFrame is asked again, so it has to notice the change by itself; nothing
    // tells it about the move.
    ExpectSameBits(point.Position(bow, hull), bow.position());
    // And again when the hull alone moves on, as it does every step.
    hull.SetPosition(hull.position() + Vec3(0.31f, 0.02f, -0.17f));
    ExpectSameBits(point.Position(bow, hull), bow.position());
  }
}

}  // namespace
