/*
 * Reads the mission and ship catalogues, the mission templates and the world's solid boxes, and
 * lists what is wrong with each mission. Boxes are flattened to turned rectangles on the x-z
 * plane, so clearance is the distance from a point to a rectangle. CheckMissions builds that world
 * once, then runs CheckMission on the catalogue entries in order, carrying the highest experience
 * so far. Findings are collected as text and do not stop the run, except where later checks need
 * what is missing.
 */
#include "missions/MissionCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "catalogue/MissionContainer.h"
#include "catalogue/ShipContainer.h"
#include "platform/core/Log.h"
#include "platform/core/JsonText.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "scene/Loader.h"

namespace bm {
namespace {

// A solid box of the world seen from above: centre, half extents, yaw (degrees).
struct Obstacle {
  Vec2 center;
  // Here and in the other Vec2 values, y holds the world's z.
  Vec2 half;
  float yaw;
  std::string name;
};

// The frame of an object of the world data: position on the chart and yaw.
struct Frame2 {
  Vec2 position{0};
  float yaw = 0;
  // Turns a local point by the yaw, then shifts it. Positive yaw swings z towards x: at 90 degrees
  // the local point (0, 1) lands at (1, 0) from the position.
  Vec2 Apply(Vec2 local) const {
    const float a = glm::radians(yaw);
    return position + Vec2(local.x * std::cos(a) + local.y * std::sin(a), -local.x * std::sin(a) + local.y * std::cos(a));
  }
};

// The vector is taken whole or not at all: a missing key, a length other than three or one entry
// that is no number gives the fallback.
Vec3 ReadVec3(const Json& j, const char* key, Vec3 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const Json& n : *it)
    if (!n.is_number()) return fallback;
  return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// Every solid box collider of an object tree that stands above the water.
// A scene the game refuses is read as far as it goes: entries of the wrong kind are passed over.
void CollectObstacles(const Json& object, const Frame2& parent, const std::string& path, std::vector<Obstacle>& out) {
  if (!object.is_object()) return;
  const auto text = [](const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const Vec3 p = ReadVec3(object, "position", Vec3(0));
  const Vec3 r = ReadVec3(object, "rotation", Vec3(0));
  // Only yaw is carried down the tree, because the boxes are compared on the flat chart; pitch and
  // roll are ignored.
  Frame2 frame{parent.Apply(Vec2(p.x, p.z)), parent.yaw + r.y};
  const std::string name = path + (path.empty() ? "" : "/") + (text(object, "name").empty() ? std::string("?") : text(object, "name"));
  if (auto cs = object.find("components"); cs != object.end() && cs->is_array())
    for (const Json& c : *cs) {
      // A missing isTrigger counts as false and so as solid. Comparing as Json lets a value of the
      // wrong kind pass the box over instead of throwing.
      if (!c.is_object() || text(c, "type") != "BoxCollider" || c.value("isTrigger", Json(false)) != Json(false)) continue;
      const Vec3 size = ReadVec3(c, "size", Vec3(1));
      const Vec3 center = ReadVec3(c, "center", Vec3(0));
      // Tops down to 5 below zero still count. A box centred at -10 and 8 high tops out at -6 and
      // is left out; one 12 high reaches -4 and is kept.
      if (p.y + center.y + size.y / 2 < -5) continue;  // wholly under water
      out.push_back({frame.Apply(Vec2(center.x, center.z)), Vec2(size.x, size.z) / 2.0f, frame.yaw, name});
    }
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
    for (const Json& child : *ch) CollectObstacles(child, frame, name, out);
}

// Signed distance from a point to a box (negative inside).
float DistanceTo(const Obstacle& o, Vec2 p) {
  // Turning by the negative yaw undoes Frame2::Apply, and the absolute values fold the four
  // quadrants into one. For half extents (10, 5) and no yaw, an offset of (13, 9) gives q (3, 4)
  // and distance 5, while (8, 0) gives q (-2, -5) and distance -2, the way out through the nearest
  // side.
  const float a = glm::radians(-o.yaw);
  const Vec2 d = p - o.center;
  const Vec2 local(std::abs(d.x * std::cos(a) + d.y * std::sin(a)), std::abs(-d.x * std::sin(a) + d.y * std::cos(a)));
  const Vec2 q = local - o.half;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

struct Nearest {
  float distance = 1e9f;
  // Points into the vector that was searched, so that vector must outlive it unchanged; null when
  // there was nothing to find.
  const Obstacle* obstacle = nullptr;
};
Nearest NearestObstacle(const std::vector<Obstacle>& world, Vec2 p) {
  Nearest n;
  for (const Obstacle& o : world)
    if (float d = DistanceTo(o, p); d < n.distance) n = {d, &o};
  return n;
}

std::vector<Obstacle> WorldObstacles(std::vector<std::string>& problems) {
  std::vector<Obstacle> world;
  if (auto scene = Resources::LoadText("scenes/GameScene")) {
    const JsonText parsed = ParseJsonText(*scene);
    const Json& j = parsed.value;
    if (parsed && j.is_object() && j.contains("objects"))
      for (const Json& o : j["objects"]) CollectObstacles(o, {}, "", world);
  }
  // Tested before the harbours are added, so that their boxes cannot hide a scene that gave none.
  if (world.empty()) problems.push_back("the world (scenes/GameScene) has no land to check against");
  // Harbour models stand in the world where their root puts them.
  const std::filesystem::path ports = Resources::AssetRoot() / "Ports";
  // With an error code the walk does not throw: a missing Ports folder simply ends the loop.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(ports, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    std::filesystem::path rel = std::filesystem::relative(it->path(), Resources::AssetRoot());
    // Templates are loaded by their path below the asset root without the extension, so
    // Ports/A/B.json becomes Ports/A/B.
    std::string path = rel.replace_extension().generic_string();
    if (auto t = Resources::LoadTemplate(path)) CollectObstacles(t->object(), {}, "", world);
  }
  return world;
}

// The hull's length: the longest solid box of the vessel's template.
float HullLength(const std::string& vessel) {
  auto t = Resources::LoadTemplate("Ships/" + vessel);
  if (!t) return 0;
  std::vector<Obstacle> boxes;
  CollectObstacles(t->object(), {}, "", boxes);
  float length = 0;
  // The y half extent is the box's size along its own z, bow to stern. With no solid box the
  // length stays 0, which CheckMission reports.
  for (const Obstacle& b : boxes) length = std::max(length, 2 * b.half.y);
  return length;
}

std::string Fmt(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

// The result points into root and is good only as long as root is.
const Json* RuntimeOf(const Json& root) {
  if (auto cs = root.find("components"); cs != root.end() && cs->is_array())
    for (const Json& c : *cs)
      if (c.value("type", "") == "MissionManagerNew") return &c;
  return nullptr;
}
bool HasComponent(const Json& root, std::string_view type) {
  if (auto cs = root.find("components"); cs != root.end() && cs->is_array())
    for (const Json& c : *cs)
      if (c.value("type", "") == type) return true;
  return false;
}

void CheckMission(MissionCheckResult& r, const MissionItem& item, const ShipContainer& ships,
                  const std::vector<Obstacle>& world, int previousXp) {
  // Problems are added to r and checking goes on; the early returns below are for a missing
  // template, runtime or waypoint list, without which the rest has nothing to read.
  auto problem = [&r](std::string what) { r.problems.push_back(std::move(what)); };
  // Mission numbers start at 1, resource indices at 0.
  const std::string resource = Loader::MissionResource(r.number - 1);
  if (item.xp <= 0) problem("experience " + std::to_string(item.xp) + " is not positive");
  if (item.xp < previousXp) problem("experience " + std::to_string(item.xp) + " is below the mission before (" +
                                    std::to_string(previousXp) + ")");
  // The text NULL stands for no reward; any other value must be both in the catalogue and
  // loadable.
  if (item.reward != "NULL" && (!ships.Find(item.reward) || !Resources::LoadTemplate("Ships/" + item.reward)))
    problem("reward \"" + item.reward + "\" is no vessel of the ship catalogue with a template");
  if (!ships.Find(item.recomendedVessel)) problem("recommended vessel \"" + item.recomendedVessel + "\" is not in the ship catalogue");
  // This length is the measure for the clearances below. If it is 0, only points inside a box are
  // still reported.
  const float length = HullLength(item.recomendedVessel);
  if (length <= 0) problem("recommended vessel \"" + item.recomendedVessel + "\" has no template with a hull");

  auto t = Resources::LoadTemplate(resource);
  if (!t) return problem("template \"" + resource + "\" is missing or malformed (see above)");
  const Json& root = t->object();
  const Json* runtime = RuntimeOf(root);
  if (!runtime) return problem("template \"" + resource + "\" carries no MissionManagerNew");
  const float hour = runtime->value("hour", 16.0f);
  if (!(hour >= 0 && hour <= 24)) problem("hour " + std::to_string(hour) + " is not an hour of the day");

  const Json children = root.value("children", Json::array());
  const Json list = runtime->value("listWaypoints", Json::array());
  r.waypoints = static_cast<int>(list.size());
  if (list.empty()) return problem("has no waypoints");
  if (HasComponent(root, "MissionAirplaneDrop") && list.size() < 3)
    problem("an airdrop needs at least three waypoints, has " + std::to_string(list.size()));

  // Empty until a waypoint has been placed, so the first one has no leg to check. An entry skipped
  // for its order leaves it alone, and the next leg then starts from the last waypoint that
  // matched.
  std::optional<Vec2> previous;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string label = "waypoint " + std::to_string(i);
    const std::string ref = list[i].value("transform", std::string());
    // Entry i must name child i, written with a leading #: for a second child named B, the second
    // entry has to be #B.
    if (i >= children.size() || ref != "#" + children[i].value("name", std::string())) {
      problem(label + " (" + ref + ") is not child " + std::to_string(i) + " of the mission: the ship reports waypoints by their order among the children");
      continue;
    }
    const Json& child = children[i];
    if (child.value("tag", "") != "Waypoint") problem(label + " is not tagged \"Waypoint\"");
    bool trigger = false;
    Vec3 size(0);
    for (const Json& c : child.value("components", Json::array()))
      if (c.value("type", "") == "BoxCollider" && c.value("isTrigger", false)) {
        trigger = true;
        size = ReadVec3(c, "size", Vec3(1));
      }
    if (!trigger) problem(label + " has no trigger box");
    const Vec3 p = ReadVec3(child, "position", Vec3(0));
    const Vec2 at(p.x, p.z);
    const std::string where = " at (" + Fmt(at.x) + ", " + Fmt(at.y) + ")";
    // The narrower side decides: a 100 m hull needs at least 150 m both ways.
    if (trigger && list[i].value("useTime", false) && std::min(size.x, size.z) < 1.5f * length)
      problem(label + where + " is timed but its box (" + Fmt(size.x) + " m) is too small to stop a " + Fmt(length) +
              " m hull in");
    const Nearest n = NearestObstacle(world, at);
    // The leg is looked at only when the waypoint itself is clear, so one obstacle at the mark is
    // not reported twice. A waypoint that can be jumped to needs no open water on the way.
    if (n.obstacle && n.distance < length) {
      problem(label + where + (n.distance < 0 ? " lies on " : " lies " + Fmt(n.distance) + " m from ") + "\"" +
              n.obstacle->name + "\"; it must be clear by the hull's length (" + Fmt(length) + " m)");
    } else if (previous && !list[i].value("canJumpToMe", false)) {
      // The leg from the waypoint before, in steps of at most 20 m.
      const float legLength = glm::distance(*previous, at);
      const int steps = std::max(1, static_cast<int>(legLength / 20));
      // The two ends are left out, as they are tested as waypoints. A leg of 100 m has 5 steps and
      // is sampled at 20, 40, 60 and 80 m; one under 40 m has no samples.
      for (int s = 1; s < steps; ++s) {
        const Vec2 q = glm::mix(*previous, at, static_cast<float>(s) / static_cast<float>(steps));
        const Nearest m = NearestObstacle(world, q);
        // On the way half a hull's length is enough, where the waypoint itself needs a whole one.
        if (m.obstacle && m.distance < length / 2) {
          problem("the leg to " + label + " runs " + (m.distance < 0 ? "over" : "too close past") + " \"" +
                  m.obstacle->name + "\" near (" + Fmt(q.x) + ", " + Fmt(q.y) + ")");
          // One report for a leg is enough; further samples would mostly name the same obstacle.
          break;
        }
      }
    }
    previous = at;
  }
}

}  // namespace

// True only when neither the catalogue as a whole nor a single mission has a problem.
bool MissionCatalogueCheck::ok() const {
  if (!problems.empty()) return false;
  for (const auto& m : missions)
    if (!m.problems.empty()) return false;
  return true;
}

Json MissionCatalogueCheck::ToJson() const {
  Json out = {{"ok", ok()}, {"problems", problems}, {"missions", Json::array()}};
  for (const auto& m : missions)
    out["missions"].push_back({{"number", m.number}, {"name", m.name}, {"vessel", m.vessel},
                               {"waypoints", m.waypoints}, {"ok", m.problems.empty()}, {"problems", m.problems}});
  return out;
}

MissionCatalogueCheck CheckMissions() {
  MissionCatalogueCheck check;
  std::vector<std::string> warnings;
  std::optional<MissionContainer> catalogue;
  {
    // The capture lives only in this block, so it gathers the loader's warnings and errors and no
    // later ones. The last of them becomes the reported problem if loading fails.
    LogCapture capture([&warnings](LogLevel level, std::string_view m) {
      if (level != LogLevel::Info) warnings.emplace_back(m);
    });
    catalogue = MissionContainer::Load("Missions");
  }
  if (!catalogue) {
    check.problems.push_back(warnings.empty() ? "the mission catalogue (Missions.xml) could not be read"
                                              : warnings.back());
    return check;
  }
  // An unreadable ship catalogue becomes an empty one, so the missions are still checked and each
  // reports its recommended vessel as not found.
  const ShipContainer ships = ShipContainer::Load("Ships").value_or(ShipContainer{});
  if (catalogue->Count() == 0) check.problems.push_back("the mission catalogue holds no missions");
  if (catalogue->Count() > 20)
    check.problems.push_back("the catalogue holds " + std::to_string(catalogue->Count()) +
                             " missions; progress unlocks at most 20");
  const std::vector<Obstacle> world = WorldObstacles(check.problems);
  int previousXp = 0;
  for (int i = 0; i < catalogue->Count(); ++i) {
    const MissionItem& item = catalogue->At(i);
    MissionCheckResult r{.number = i + 1, .name = item.name, .vessel = item.recomendedVessel};
    CheckMission(r, item, ships, world, previousXp);
    // The highest value so far is kept, not the last one: after 100 and 50, a mission with 80 is
    // reported too.
    previousXp = std::max(previousXp, item.xp);
    check.missions.push_back(std::move(r));
  }
  return check;
}

}  // namespace bm
