// Vessel models from the fleet's own looks: every model is drawable, spans the
// vessel's length, beam, keel and deck, glows where it has windows, carries the
// cargo of its kind and one lamp per navigation lamp.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "vessel/VesselLook.h"
#include "visuals/VesselModel.h"

namespace bm {
namespace {

struct Bounds {
  Vec3 lo{1e9f}, hi{-1e9f};
};
Bounds Of(const MeshData& m) {
  Bounds b;
  for (const Vec3& p : m.positions) {
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

class VesselModelTest : public ::testing::TestWithParam<std::string> {};

TEST_P(VesselModelTest, ModelMatchesTheLook) {
  Engine engine;
  const auto t = Resources::LoadTemplate("Ships/" + GetParam());
  ASSERT_TRUE(t);
  GameObject* ship = Instantiate(*t, Vec3(0), Identity(), nullptr);
  ASSERT_TRUE(ship);
  VesselLook* look = ship->GetComponentInChildren<VesselLook>();
  ASSERT_TRUE(look);
  const VesselMeshes m = BuildVesselModel(*look);
  EXPECT_EQ(m.body.Problem(), "");
  EXPECT_EQ(m.windows.Problem(), "");
  const Bounds b = Of(m.body);
  // The hull spans the length (the raked stem may reach a little further) and the beam.
  EXPECT_NEAR(b.lo.z, -look->length / 2, 0.01f * look->length);
  EXPECT_GE(b.hi.z, look->length / 2 - 0.01f);
  EXPECT_LE(b.hi.z, look->length / 2 + look->bowRake * look->depth + 0.01f);
  EXPECT_NEAR(b.hi.x - b.lo.x, look->beam, 0.02f * look->beam);
  EXPECT_NEAR(b.lo.y, look->keelY(), 0.01f);
  EXPECT_GE(b.hi.y, look->deckY());
  bool windows = look->portholeRows > 0;
  for (const auto& s : look->superstructure) windows = windows || s.windows;
  EXPECT_EQ(!m.windows.indices.empty(), windows);
  EXPECT_EQ(m.lamps.size(), look->navLamps.size());
  // Cargo stands on the bays: more triangles than the same hull without it.
  if (look->cargo != CargoKind::NONE && !look->cargoBays.empty()) {
    const CargoKind kind = look->cargo;
    look->cargo = CargoKind::NONE;
    EXPECT_GT(m.body.TriangleCount(), BuildVesselModel(*look).body.TriangleCount());
    look->cargo = kind;
  }
  // Models stay within what the software rasteriser draws in a frame, with every
  // window and container their look asks for.
  EXPECT_LT(m.body.TriangleCount() + m.windows.TriangleCount(), 40000u);
  EXPECT_FALSE(m.detailCapped);
}

INSTANTIATE_TEST_SUITE_P(Fleet, VesselModelTest,
                         ::testing::Values("greyhond", "derom", "emma_jearsk", "aa_veta", "griffin", "hadri",
                                           "isar_way", "placy", "rms_tatinic", "serendipity", "silver_lining"));

// The largest look the ranges of its fields let through: a 400 m hull with 16
// blocks of windows one deck apart and 8 bays of containers would be millions of
// triangles; the model stops at its budget of small pieces and says so.
TEST(VesselModel, ALookLargerThanAnyShipStaysWithinWhatAFrameDraws) {
  Engine engine;
  const auto t = Resources::LoadTemplate("Ships/emma_jearsk");
  ASSERT_TRUE(t);
  GameObject* ship = Instantiate(*t, Vec3(0), Identity(), nullptr);
  ASSERT_TRUE(ship);
  VesselLook& look = *ship->GetComponentInChildren<VesselLook>();
  look.length = 400, look.beam = 80, look.depth = 40, look.draft = 29, look.portholeRows = 8;
  look.cargo = CargoKind::CONTAINERS;
  look.superstructure.assign(16, SuperstructureBlock{Vec3(0, 20, 0), Vec3(120, 60, 400), Vec4(1), true, 1});
  look.cargoBays.assign(8, CargoBay{Vec3(0, 20, 0), Vec3(120, 40, 400)});
  const VesselMeshes m = BuildVesselModel(look);
  EXPECT_TRUE(m.detailCapped);
  EXPECT_EQ(m.body.Problem(), "");
  EXPECT_EQ(m.windows.Problem(), "");
  EXPECT_LT(m.body.TriangleCount() + m.windows.TriangleCount(), 60000u);
  EXPECT_GT(m.windows.TriangleCount(), 10000u) << "the windows it has room for are laid out";
}

TEST(VesselModel, HullNarrowsToTheStemAndBelowTheWaterline) {
  VesselLook look;
  look.length = 100;
  look.beam = 20;
  look.depth = 10;
  look.draft = 6;
  look.blockCoefficient = 0.5f;
  EXPECT_NEAR(HullHalfWidth(look, 0, 1), 10, 1e-4f);
  EXPECT_LT(HullHalfWidth(look, 49.9f, 1), 1.0f);
  EXPECT_LT(HullHalfWidth(look, 0, -5.9f), HullHalfWidth(look, 0, -1));
  look.length = 0;
  EXPECT_TRUE(BuildVesselModel(look).body.positions.empty()) << "a look with no size builds nothing";
}

}  // namespace
}  // namespace bm
