// The world as authored: the game scene's regions, ports and berths, and the
// harbour models under "Ports/".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "ocean/SeaStates.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/Store.h"
#include "world/EnvironmentSpawner.h"
#include "world/WorldShape.h"
#include "vessel/ShipController.h"
#include "vessel/VesselLook.h"

using namespace bm;

namespace {

constexpr float kChartWidth = 150000, kChartDepth = 100000;  // m, east-west and north-south

// A rectangle on the water: centre, half extents along its own axes, heading.
struct Footprint {
  Vec2 center, half;
  float yaw;  // degrees
  Vec2 Axis(int i) const {
    const float a = glm::radians(yaw);
    // Local +x and +z of an object turned by yaw, on the (x, z) plane.
    return i == 0 ? Vec2(std::cos(a), -std::sin(a)) : Vec2(std::sin(a), std::cos(a));
  }
};

bool Overlap(const Footprint& a, const Footprint& b) {
  const Vec2 d = b.center - a.center;
  for (const Footprint* f : {&a, &b})
    for (int i = 0; i < 2; ++i) {
      const Vec2 axis = f->Axis(i);
      float ra = 0, rb = 0;
      for (int k = 0; k < 2; ++k) {
        ra += a.half[k] * std::abs(glm::dot(a.Axis(k), axis));
        rb += b.half[k] * std::abs(glm::dot(b.Axis(k), axis));
      }
      if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
  return true;
}

// Solid boxes reaching above the water line, as footprints.
std::vector<std::pair<std::string, Footprint>> SolidFootprints(GameObject& root) {
  std::vector<std::pair<std::string, Footprint>> out;
  for (BoxCollider* box : root.GetComponentsInChildren<BoxCollider>(true)) {
    if (box->isTrigger()) continue;
    Transform& t = box->transform();
    const Vec3 size = box->size() * t.lossyScale();
    const Vec3 c = t.TransformPoint(box->center());
    if (c.y + size.y / 2 < -1) continue;  // wholly under water
    out.push_back({t.gameObject().name, {Vec2(c.x, c.z), Vec2(size.x, size.z) / 2.0f, t.eulerAngles().y}});
  }
  return out;
}

// A solid box in world space: its footprint and the heights of its base and top;
// `shore` for the steps under a beach, which runs down into the sea.
struct Solid {
  std::string name;
  Footprint footprint;
  float base, top;
  bool shore = false;
};

std::vector<Solid> SolidBoxes(GameObject& root) {
  std::vector<Solid> out;
  for (BoxCollider* box : root.GetComponentsInChildren<BoxCollider>(true)) {
    if (box->isTrigger()) continue;
    Transform& t = box->transform();
    const Vec3 size = box->size() * t.lossyScale();
    const Vec3 c = t.TransformPoint(box->center());
    const WorldShape* look = t.gameObject().GetComponentInParent<WorldShape>();
    out.push_back({t.gameObject().name, {Vec2(c.x, c.z), Vec2(size.x, size.z) / 2.0f, t.eulerAngles().y},
                   c.y - size.y / 2, c.y + size.y / 2, look && look->role == ShapeRole::BEACH});
  }
  return out;
}

// The highest crest of any sea state in assets/weather/SeaStates.json: the wave
// sum's height 25 * sum(a cos f) with every cos at 1, a = steepness * waveLength / 6.28.
float HighestCrest() {
  const auto text = Resources::LoadText("weather/SeaStates");
  if (!text) return 0;
  const nlohmann::json states = nlohmann::json::parse(*text, nullptr, false);
  float highest = 0;
  for (auto it = states.begin(); states.is_object() && it != states.end(); ++it) {
    const std::string& name = it.key();
    const auto sea = LoadSeaState(name);
    if (!sea) continue;
    float sum = 0;
    for (const Wave& w : sea->waves) sum += w.steepness * w.waveLength / 6.28f;
    highest = std::max(highest, 25 * sum);
  }
  return highest;
}

struct Hull {
  float length = 0, beam = 0;
};

// The largest ordinary and special hulls of the fleet, from the vessel templates.
std::pair<Hull, Hull> LargestHulls() {
  Hull ordinary, special;
  for (const auto& entry : std::filesystem::directory_iterator(Resources::AssetRoot() / "Ships")) {
    auto t = Resources::LoadTemplate("Ships/" + entry.path().stem().string());
    if (!t) continue;
    GameObject* go = Instantiate(*t);
    auto* look = go->GetComponentInChildren<VesselLook>(true);
    auto* controller = go->GetComponent<ShipController>();
    if (look && controller) {
      Hull& h = controller->special ? special : ordinary;
      h.length = std::max(h.length, look->length);
      h.beam = std::max(h.beam, look->beam);
    }
    Destroy(go);
  }
  return {ordinary, special};
}

struct WorldData : ::testing::Test {
  LogCapture quiet{[](LogLevel, std::string_view) {}};
  Engine engine;
  EnvironmentSpawner* world = nullptr;

  void SetUp() override {
    SetStore(KeyValueStore::InMemory());
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    engine.Frame(1.0 / 30);
    world = EnvironmentSpawner::instance.get();
    ASSERT_TRUE(world);
  }
  void TearDown() override { ResetStore(); }

  // Each port's harbour model as the port streams it in, with the port's name and
  // its region's index; the model is destroyed after `look` has seen it.
  template <class Look>
  void ForEachHarbourModel(Look look) {
    for (size_t i = 0; i < world->listPorts.size(); ++i)
      for (const auto& anchor : world->listPorts[i].portTransform) {
        const std::string name = anchor->gameObject().name;
        auto model = Resources::LoadTemplate("Ports/" + std::string(EnvironmentSpawner::kRegionNames[i]) + "/" + name);
        ASSERT_TRUE(model) << name;
        GameObject* harbour = Instantiate(*model);
        look(name, i, *harbour);
        Destroy(harbour);
        engine.Frame(1.0 / 30);
      }
  }
};

TEST_F(WorldData, SevenRegionsInTheirFixedOrderEachWithTwoToFourPorts) {
  ASSERT_EQ(world->listPorts.size(), EnvironmentSpawner::kRegionNames.size());
  EXPECT_EQ(EnvironmentSpawner::kRegionNames[3], "NorthAmerica_01");
  std::set<std::string> names;
  for (size_t i = 0; i < world->listPorts.size(); ++i) {
    const Ports& region = world->listPorts[i];
    SCOPED_TRACE(EnvironmentSpawner::kRegionNames[i]);
    EXPECT_GE(region.portTransform.size(), 2u);
    EXPECT_LE(region.portTransform.size(), 4u);
    ASSERT_EQ(region.spawnPoints.size(), region.portTransform.size());
    for (size_t j = 0; j < region.portTransform.size(); ++j) {
      Transform* anchor = region.portTransform[j].get();
      ASSERT_TRUE(anchor);
      const std::string& name = anchor->gameObject().name;
      EXPECT_EQ(name.find('_'), std::string::npos) << name;
      EXPECT_TRUE(names.insert(name).second) << "two ports named " << name;
      EXPECT_EQ(anchor->parent()->gameObject().name, std::string(EnvironmentSpawner::kRegionNames[i]) + "Ports");
      const Vec3 p = anchor->position();
      EXPECT_TRUE(p.x > 0 && p.x < kChartWidth && p.z > 0 && p.z < kChartDepth) << name;
      const SpawnPoint& berths = region.spawnPoints[j];
      EXPECT_GE(berths.listSpawnPoint.size(), 2u);
      EXPECT_TRUE(berths.spawnPointSpecial);
      for (const auto& b : berths.listSpawnPoint) EXPECT_TRUE(b && b->IsChildOf(*anchor));
    }
  }
  EXPECT_TRUE(names.count("Default"));
  EXPECT_EQ(world->listPorts[2].portTransform[0]->parent()->gameObject().name, "EuropePorts");
  ASSERT_TRUE(world->oceanSpawnPoint);
}

TEST_F(WorldData, EveryPortHasAHarbourModelWithQuaysBreakwaterBuildingsCranesALighthouseAndADiscoveryArea) {
  for (size_t i = 0; i < world->listPorts.size(); ++i)
    for (const auto& anchor : world->listPorts[i].portTransform) {
      const std::string name = anchor->gameObject().name;
      const std::string path = "Ports/" + std::string(EnvironmentSpawner::kRegionNames[i]) + "/" + name;
      SCOPED_TRACE(path);
      auto t = Resources::LoadTemplate(path);
      ASSERT_TRUE(t);
      GameObject* model = Instantiate(*t);
      EXPECT_EQ(model->tag, "Port");
      EXPECT_EQ(t->name(), name);
      // Authored where it stands: at its anchor, facing the same way.
      EXPECT_LT(glm::distance(model->transform().position(), anchor->position()), 1e-2f);
      EXPECT_LT(Angle(model->transform().rotation(), anchor->rotation()), 1e-2f);

      std::set<ShapeRole> roles;
      for (WorldShape* s : model->GetComponentsInChildren<WorldShape>()) roles.insert(s->role);
      for (ShapeRole r : {ShapeRole::QUAY, ShapeRole::BREAKWATER, ShapeRole::BUILDING, ShapeRole::CRANE,
                          ShapeRole::LIGHTHOUSE})
        EXPECT_TRUE(roles.count(r)) << EnumName(r);
      // Sheds with roofs, the harbour master's tower, cranes on legs, the quay's
      // bollards and fenders, and the town on the hill behind.
      std::set<ShapeKind> kinds;
      for (WorldShape* s : model->GetComponentsInChildren<WorldShape>()) kinds.insert(s->shape);
      for (ShapeKind k : {ShapeKind::GABLE, ShapeKind::TOWER, ShapeKind::GANTRY, ShapeKind::BOLLARDS,
                          ShapeKind::FENDERS, ShapeKind::LIGHTHOUSE, ShapeKind::HILL})
        EXPECT_TRUE(kinds.count(k)) << EnumName(k);
      EXPECT_FALSE(SolidFootprints(*model).empty());

      // The discovery area is a direct child tagged "Port", and every berth lies in it.
      const BoxCollider* area = nullptr;
      for (Transform* child : model->transform().children())
        if (child->gameObject().CompareTag("Port"))
          if (auto* box = child->gameObject().GetComponent<BoxCollider>(); box && box->isTrigger()) area = box;
      ASSERT_TRUE(area);
      const auto& berths = world->listPorts[i].spawnPoints[&anchor - &world->listPorts[i].portTransform[0]];
      std::vector<Transform*> all;
      for (const auto& b : berths.listSpawnPoint) all.push_back(b.get());
      all.push_back(berths.spawnPointSpecial.get());
      for (Transform* b : all) {
        const Vec3 local = area->transform().InverseTransformPoint(b->position()) - area->center();
        EXPECT_LT(std::abs(local.x), area->size().x / 2);
        EXPECT_LT(std::abs(local.z), area->size().z / 2);
      }
      Destroy(model);
      engine.Frame(1.0 / 30);
    }
}

TEST_F(WorldData, EveryBerthLeavesTheLargestHullClearOfLandAndHarbour) {
  const auto [ordinary, special] = LargestHulls();
  ASSERT_GT(ordinary.length, 100);
  ASSERT_GT(special.length, 100);
  constexpr float kMargin = 15;  // m of water kept all round
  std::vector<std::pair<std::string, Footprint>> land;
  for (const auto& tile : world->worldTransform)
    for (auto& f : SolidFootprints(tile->gameObject())) land.push_back(f);
  ASSERT_FALSE(land.empty());

  for (size_t i = 0; i < world->listPorts.size(); ++i)
    for (size_t j = 0; j < world->listPorts[i].portTransform.size(); ++j) {
      Transform* anchor = world->listPorts[i].portTransform[j].get();
      GameObject* model =
          Instantiate(*Resources::LoadTemplate("Ports/" + std::string(EnvironmentSpawner::kRegionNames[i]) + "/" +
                                               anchor->gameObject().name));
      auto solids = SolidFootprints(*model);
      solids.insert(solids.end(), land.begin(), land.end());
      const SpawnPoint& berths = world->listPorts[i].spawnPoints[j];
      std::vector<std::pair<Transform*, Hull>> checks;
      for (const auto& b : berths.listSpawnPoint) checks.push_back({b.get(), ordinary});
      checks.push_back({berths.spawnPointSpecial.get(), special});
      for (auto [berth, hull] : checks) {
        const Vec3 p = berth->position();
        const Footprint ship{Vec2(p.x, p.z), Vec2(hull.beam / 2 + kMargin, hull.length / 2 + kMargin),
                             berth->eulerAngles().y};
        // The water ahead of her bow, as far as she goes in two minutes at full
        // speed: a ship that leaves the berth going ahead sails out of the harbour.
        constexpr float kLane = 1500;
        const Vec3 ahead = berth->forward();
        const Vec2 laneCentre = Vec2(p.x, p.z) + Vec2(ahead.x, ahead.z) * (kLane / 2);
        const Footprint lane{laneCentre, Vec2(hull.beam / 2 + kMargin, kLane / 2), berth->eulerAngles().y};
        for (const auto& [name, solid] : solids) {
          EXPECT_FALSE(Overlap(ship, solid)) << anchor->gameObject().name << "/" << berth->gameObject().name
                                             << " touches " << name;
          EXPECT_FALSE(Overlap(lane, solid)) << anchor->gameObject().name << "/" << berth->gameObject().name
                                             << ": " << name << " stands in the way out";
        }
      }
      Destroy(model);
      engine.Frame(1.0 / 30);
    }

  // The open-water start is far from every coast.
  const Vec3 o = world->oceanSpawnPoint->position();
  const Footprint ship{Vec2(o.x, o.z), Vec2(2000, 2000), 0};
  for (const auto& [name, solid] : land) EXPECT_FALSE(Overlap(ship, solid)) << name;
}

// The land and the sheds on it stand clear of the highest storm sea. The quay
// apron and the breakwaters are low walls a storm may break over; the cranes,
// the lighthouse and the sheds stand on the solid under them, neither floating
// nor sunk into it.
TEST_F(WorldData, LandStandsClearOfTheHighestCrestAndShedsCranesAndLighthouseStandOnTheSolidUnderThem) {
  const float crest = HighestCrest();
  ASSERT_GT(crest, 10);  // the storm's
  constexpr float kFreeboard = 2;  // m of land kept above the crest
  std::vector<Solid> land;
  for (const auto& tile : world->worldTransform)
    for (const Solid& s : SolidBoxes(tile->gameObject())) {
      if (!s.shore) {
        EXPECT_GE(s.top, crest + kFreeboard) << tile->gameObject().name;
      }
      land.push_back(s);
    }
  ASSERT_FALSE(land.empty());

  for (size_t i = 0; i < world->listPorts.size(); ++i)
    for (const auto& anchor : world->listPorts[i].portTransform) {
      GameObject* model =
          Instantiate(*Resources::LoadTemplate("Ports/" + std::string(EnvironmentSpawner::kRegionNames[i]) + "/" +
                                               anchor->gameObject().name));
      std::vector<Solid> solids = SolidBoxes(*model);
      solids.insert(solids.end(), land.begin(), land.end());
      for (WorldShape* shape : model->GetComponentsInChildren<WorldShape>()) {
        const ShapeRole role = shape->role;
        if (role != ShapeRole::BUILDING && role != ShapeRole::CRANE && role != ShapeRole::LIGHTHOUSE &&
            role != ShapeRole::CARGO)
          continue;
        if (!shape->gameObject().GetComponent<BoxCollider>()) continue;  // a boom or band on its mast
        Transform& t = shape->transform();
        const Vec3 c = t.TransformPoint(shape->center);
        const float base = c.y - shape->size.y * t.lossyScale().y / 2;
        const std::string where = anchor->gameObject().name + "/" + shape->gameObject().name;
        if (role == ShapeRole::BUILDING) {
          EXPECT_GE(base, crest + kFreeboard) << where;
        }
        // The highest solid top under its centre, other than its own.
        float ground = -1e9f;
        const Footprint point{Vec2(c.x, c.z), Vec2(0.01f), 0};
        for (const Solid& s : solids)
          if (s.name != shape->gameObject().name && s.base < base && Overlap(point, s.footprint))
            ground = std::max(ground, s.top);
        EXPECT_NEAR(base, ground, 0.05f) << where;
      }
      Destroy(model);
      engine.Frame(1.0 / 30);
    }
}

// The land has relief: every island and islet rises into hills, and meets the sea
// along stretches of coast as a beach: sand from the land's edge down under the
// water, solid under its slope (the rest of the coast is cliff).
TEST_F(WorldData, IslandsRiseIntoHillsAndMeetTheSeaInBeachesAndCliffs) {
  int beaches = 0;
  for (const auto& tile : world->worldTransform) {
    SCOPED_TRACE(tile->gameObject().name);
    float landTop = 0;
    int hills = 0;
    for (WorldShape* s : tile->gameObject().GetComponentsInChildren<WorldShape>()) {
      if (s->role == ShapeRole::LAND) landTop = s->transform().TransformPoint(s->center).y + s->size.y / 2;
      hills += s->role == ShapeRole::HILL;
    }
    EXPECT_GE(hills, 1);
    for (WorldShape* s : tile->gameObject().GetComponentsInChildren<WorldShape>()) {
      if (s->role != ShapeRole::BEACH) continue;
      ++beaches;
      const float middle = s->transform().TransformPoint(s->center).y;
      EXPECT_NEAR(middle + s->size.y / 2, landTop, 0.05f) << "the sand starts at the land's edge";
      EXPECT_LT(middle - s->size.y / 2, -1) << "and runs under the water";
      float lowest = 1e9f, highest = -1e9f;
      for (const Solid& step : SolidBoxes(s->gameObject())) {
        EXPECT_TRUE(step.shore);
        lowest = std::min(lowest, step.top);
        highest = std::max(highest, step.top);
      }
      EXPECT_LT(lowest, 0) << "a ship runs aground where the sand is under water";
      EXPECT_LE(highest, landTop);
    }
  }
  EXPECT_GE(beaches, 10);
}

// Each harbour is laid out for itself: no two share even half of their solid works
// (the same size in the same place of the harbour's own frame), and the lighthouse
// is built in its region's style, the same along one coast and different on the next.
TEST_F(WorldData, NoTwoHarboursShareTheirLayoutAndEachRegionHasItsOwnLighthouse) {
  using Work = std::tuple<int, int, int, int, int>;  // centre x, z (5 m) and size x, y, z (1 m)
  std::map<std::string, std::set<Work>> works;
  std::map<size_t, std::set<std::tuple<int, float, float, float>>> lighthouses;  // by region
  ForEachHarbourModel([&](const std::string& name, size_t region, GameObject& model) {
    Transform& frame = model.transform();
    for (WorldShape* shape : model.GetComponentsInChildren<WorldShape>()) {
      if (shape->role == ShapeRole::LIGHTHOUSE)
        lighthouses[region].insert({shape->variant, shape->color.x + shape->color.y, shape->trim.x, shape->trim.y});
      const auto* box = shape->gameObject().GetComponent<BoxCollider>();
      if (!box) continue;
      const Vec3 c = frame.InverseTransformPoint(shape->transform().position());
      const auto near = [](float v, float step) { return static_cast<int>(std::lround(v / step)); };
      works[name].insert({near(c.x, 5), near(c.z, 5), near(box->size().x, 1), near(box->size().y, 1),
                          near(box->size().z, 1)});
    }
  });
  ASSERT_GE(works.size(), 14u);
  for (auto a = works.begin(); a != works.end(); ++a)
    for (auto b = std::next(a); b != works.end(); ++b) {
      size_t shared = 0;
      for (const Work& w : a->second) shared += b->second.count(w);
      const size_t all = a->second.size() + b->second.size() - shared;
      EXPECT_LT(static_cast<double>(shared) / static_cast<double>(all), 0.5) << a->first << " and " << b->first;
    }
  std::set<std::tuple<int, float, float, float>> styles;
  for (const auto& [region, looks] : lighthouses) {
    EXPECT_EQ(looks.size(), 1u) << EnvironmentSpawner::kRegionNames[region] << " builds its lighthouses alike";
    styles.insert(looks.begin(), looks.end());
  }
  EXPECT_EQ(styles.size(), world->listPorts.size()) << "each region a lighthouse of its own";
}

// The cranes along a quay stand in gangs where that port works its ships, at a
// pitch of its own: seen from the harbour mouth, no two quays have even half their
// cranes in the same places (within 5 m), so two ports of one trade are told apart
// by more than their paint.
TEST_F(WorldData, NoTwoQuaysStandTheirCranesInTheSamePlaces) {
  std::map<std::string, std::vector<float>> cranes;  // m along the quay, the mouth's end first
  ForEachHarbourModel([&](const std::string& name, size_t, GameObject& model) {
    Transform& frame = model.transform();
    float fromMouth = 0;  // +1 where the mouth lies towards the harbour's -x, -1 for the mirror image
    std::vector<float> along;
    for (WorldShape* shape : model.GetComponentsInChildren<WorldShape>()) {
      const Vec3 c = frame.InverseTransformPoint(shape->transform().position());
      if (shape->gameObject().name == "BreakwaterHead") fromMouth = c.x < 0 ? 1.0f : -1.0f;
      // The quay's own cranes; the terminal's gantries and an oil jetty's arms stand elsewhere.
      if (shape->role == ShapeRole::CRANE && c.z > 0 && c.z < 50) along.push_back(c.x);
    }
    ASSERT_NE(fromMouth, 0) << name << " has no breakwater head";
    EXPECT_GE(along.size(), 2u) << name;
    for (float& x : along) x *= fromMouth;
    cranes[name] = along;
  });
  ASSERT_GE(cranes.size(), 14u);
  for (auto a = cranes.begin(); a != cranes.end(); ++a)
    for (auto b = std::next(a); b != cranes.end(); ++b) {
      size_t shared = 0;
      for (float x : a->second)
        shared += std::any_of(b->second.begin(), b->second.end(), [x](float y) { return std::abs(x - y) <= 5; });
      const size_t all = a->second.size() + b->second.size() - shared;
      EXPECT_LT(static_cast<double>(shared) / static_cast<double>(all), 0.5) << a->first << " and " << b->first;
    }
}

TEST_F(WorldData, AShipAtABerthStreamsInItsOwnPortsModel) {
  world->SetEnabled(false);  // updated by hand at each berth, not at the scene's own ship
  for (size_t i = 0; i < world->listPorts.size(); ++i)
    for (size_t j = 0; j < world->listPorts[i].portTransform.size(); ++j) {
      Transform* anchor = world->listPorts[i].portTransform[j].get();
      SCOPED_TRACE(anchor->gameObject().name);
      for (const auto& berth : world->listPorts[i].spawnPoints[j].listSpawnPoint) {
        world->UpdateAt(berth->position());
        engine.Frame(1.0 / 30);
        EXPECT_EQ(world->portToSpawn.get(), anchor);
        ASSERT_TRUE(world->instancedTransform);
        EXPECT_EQ(world->instancedTransform->parent(), anchor);
        EXPECT_TRUE(world->hasPort);
      }
    }
}

}  // namespace
