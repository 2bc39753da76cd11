/*
 * Loads JSON object trees, checks them and builds live objects from them. Templates and scenes
 * take the same path: read the text, parse it, run ValidateObjectTree, and go on only if it
 * returned no errors. Parsed templates are cached by path and shared, so Instantiate can build
 * from one many times; a scene is built straight away and not kept. Template requests wrap
 * LoadTemplate, either in a later frame or on a background thread, and that is why the cache has a
 * mutex.
 */
#include "platform/core/Template.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TreeBuilder.h"

namespace bm {

Template::Template(std::string path, std::string file, Json object)
    : path_(std::move(path)), file_(std::move(file)), object_(std::move(object)) {
  // Reads the member, not the parameter, which has been moved from by now. Without a name the last
  // part of the path serves: "ships/Gull" gives "Gull", and a path without a slash is used whole.
  name_ = object_.value("name", std::string());
  if (name_.empty()) {
    auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  }
}

// Looks at the top object's own components only; children are not searched.
bool Template::Carries(std::string_view typeName) const {
  auto it = object_.find("components");
  if (it == object_.end() || !it->is_array()) return false;
  for (const auto& c : *it)
    if (c.is_object() && c.value("type", std::string()) == typeName) return true;
  return false;
}

// --- validation -----------------------------------------------------------------

namespace {

// A key outside this set is a validation error and keeps the whole file from loading, so a new
// object field has to be added here as well.
const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",        "layer",    "active",  "position",
                                                        "rotation", "scale", "components", "children", "builder"};

// Objects within objects, counted from a top-level one. Far beyond any tree we
// author, and well inside what the recursive walks below can take.
constexpr int kMaxObjectNesting = 48;
// The world spans some hundred kilometres; beyond that single precision loses the metre.
constexpr float kMaxCoordinate = 1000000;
constexpr float kMaxScale = 10000;

// A text member, or `fallback` when it is absent or not a text (which is reported).
std::string TextOr(const Json& j, const char* key, const std::string& fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Walks one tree and gathers its errors in `ctx` instead of stopping at the first. `paths` fills
// during the walk and serves the reference checks that are run after it.
struct Validator {
  ReadContext ctx;
  std::set<std::string> paths;

  // `limit`: the largest size of a component the game can work with.
  void Vector(const Json& j, const char* key, float limit) {
    // An absent vector is fine. The size is checked before ReadVector, and `v` is compared only
    // once it has been filled. Limits are inclusive and apply to both signs, so a rotation may run
    // from -360 to 360.
    auto it = j.find(key);
    float v[3];
    if (it == j.end()) return;
    if (!(it->is_array() && it->size() == 3 && field_detail::ReadVector(*it, v, 3)))
      ctx.Error(key, "expected an array of three numbers");
    else if (std::abs(v[0]) > limit || std::abs(v[1]) > limit || std::abs(v[2]) > limit)
      ctx.Error(key, Str("each number within ", -limit, " to ", limit));
  }

  void Object(const Json& j, const std::string& path, int depth = 1) {
    // Set before the first check, since every error below is filed under this path.
    ctx.site.objectPath = path.empty() ? TextOr(j, "name", "(root)") : path;
    ctx.site.component.clear();
    if (!j.is_object()) {
      ctx.Error("", "expected an object");
      return;
    }
    // The top object has depth 1, so level 48 still passes and level 49 is reported and not
    // entered, which bounds the recursion.
    if (depth > kMaxObjectNesting) {
      ctx.Error("children", Str("objects nested deeper than ", kMaxObjectNesting, " levels"));
      return;
    }
    paths.insert(path);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) ctx.Error(it.key(), "no such field of an object");
    // `j` is const, and a const operator[] must not be asked for an absent key, hence contains()
    // first here and below.
    if (j.contains("name") && !j["name"].is_string()) ctx.Error("name", "expected a text");
    if (j.contains("tag") && !j["tag"].is_string()) ctx.Error("tag", "expected a text");
    if (j.contains("active") && !j["active"].is_boolean()) ctx.Error("active", "expected true or false");
    if (j.contains("layer") && !(j["layer"].is_number_integer() && j["layer"].get<int>() >= 0 && j["layer"].get<int>() < 32))
      ctx.Error("layer", "expected a layer from 0 to 31");
    Vector(j, "position", kMaxCoordinate);
    Vector(j, "rotation", 360);
    Vector(j, "scale", kMaxScale);
    // A builder is given either as a plain text or as an object with a "name"; anything else
    // yields an empty name to look up.
    if (auto it = j.find("builder"); it != j.end()) {
      std::string name = it->is_string() ? it->get<std::string>() : TextOr(*it, "name", "");
      if (!TemplateBuilders::Find(name)) ctx.Error("builder", "no builder named \"" + name + "\"");
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        ctx.Error("components", "expected an array");
      } else {
        for (const Json& c : *it) {
          std::string type = TextOr(c, "type", "");
          const ComponentType* ct = ComponentRegistry::Find(type);
          if (!ct) {
            ctx.Error("components", "unknown component type \"" + type + "\"");
            // Carries on with the next component, so one unknown type does not hide errors in the
            // others.
            continue;
          }
          // A stand-alone instance, never attached: reading fields touches nothing else.
          auto probe = ct->create();
          // Names the component in errors from its fields. It is cleared afterwards so that later
          // errors count against the object itself.
          ctx.site.component = type;
          ct->read(*probe, c, ctx);
          ctx.site.component.clear();
        }
      }
    }
    // Children come last because the recursion overwrites ctx.site; a check of this object placed
    // after the loop would be reported under the last child's path.
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        ctx.Error("children", "expected an array");
        return;
      }
      for (const Json& child : *it) {
        std::string name = child.is_object() ? TextOr(child, "name", "GameObject") : "?";
        // A template's top object has the empty path, so its child "Hull" is "Hull" and a "Gun"
        // below that is "Hull/Gun". In a scene the top-level name leads: "Ship/Hull/Gun".
        Object(child, path.empty() ? name : path + "/" + name, depth + 1);
      }
    }
  }
};

}  // namespace

// An empty result means the tree is valid. For a scene `objects` is the array of top-level
// objects, for a template the single top object.
std::vector<std::string> ValidateObjectTree(const Json& objects, const std::string& file, bool isScene,
                                            std::vector<std::string>* warnings) {
  Validator v;
  v.ctx.site.file = file;
  v.ctx.dryRun = true;
  if (isScene) {
    for (const Json& o : objects) v.Object(o, o.is_object() ? TextOr(o, "name", "GameObject") : "?");
  } else {
    v.Object(objects, "");
  }
  // In a dry run a reference is only checked for a target; the pointer is never used.
  static GameObject* const kFound = reinterpret_cast<GameObject*>(alignof(GameObject));
  ObjectResolver exists = [&](std::string_view p) { return v.paths.count(std::string(p)) ? kFound : nullptr; };
  // Run only after the whole walk, when `paths` is complete, so a reference may name an object
  // that comes later in the file.
  for (auto& check : v.ctx.deferred) check(exists);
  if (warnings) warnings->insert(warnings->end(), v.ctx.warnings.begin(), v.ctx.warnings.end());
  return v.ctx.errors;
}

// --- instantiation --------------------------------------------------------------

GameObject* Instantiate(const Template& t, Transform* parent) {
  TreeBuilder builder(Engine::Current(), t.file(), false);
  GameObject* go = builder.Build(t.object(), parent, t.name() + "(Clone)");
  builder.Finish();
  return go;
}

GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
  TreeBuilder builder(Engine::Current(), t.file(), false);
  GameObject* go = builder.Build(t.object(), parent, t.name() + "(Clone)");
  // Placed before Finish, so whatever Finish does already meets the object at its given position
  // and rotation.
  go->transform().SetPositionAndRotation(position, rotation);
  builder.Finish();
  return go;
}

// --- loading --------------------------------------------------------------------

namespace {

// The library keeps the last value of a key given twice, and our files rely on
// that staying so; but a second value is nearly always a slip, so it is named.
void WarnOfRepeatedKeys(const JsonText& parsed, std::string_view shown, std::string_view what) {
  for (const std::string& key : parsed.repeatedKeys)
    LogWarning(shown, ": ", what, " names \"", key, "\" twice; the later value is used");
}

}  // namespace

namespace Resources {
namespace {

// Guards g_cache, and is held for a lookup, an insert or a clear, not while a file is read and
// parsed.
std::mutex g_cacheMutex;
std::map<std::string, std::shared_ptr<const Template>, std::less<>> g_cache;

// Does the full load and returns null on any failure. Validation warnings are logged even when
// errors then reject the template; a single error is enough for that.
std::shared_ptr<const Template> LoadUncached(std::string_view path) {
  auto file = Locate(path);
  if (!file || file->extension() != ".json") {
    LoadText(path);  // reports the missing resource once
    return nullptr;
  }
  auto text = LoadText(path);
  if (!text) return nullptr;
  std::string shown = "assets/" + std::string(path) + ".json";
  JsonText parsed = ParseJsonText(*text);
  if (!parsed) {
    LogWarning(shown, ": ", parsed.error, "; template \"", path, "\" not loaded");
    return nullptr;
  }
  WarnOfRepeatedKeys(parsed, shown, Str("template \"", path, "\""));
  Json j = std::move(parsed.value);
  std::vector<std::string> warnings;
  auto errors = ValidateObjectTree(j, shown, false, &warnings);
  for (const auto& w : warnings) LogWarning(w);
  if (!errors.empty()) {
    for (const auto& e : errors) LogWarning(e);
    LogWarning("template \"", path, "\" not loaded: ", errors.size(), " error(s)");
    return nullptr;
  }
  return std::make_shared<const Template>(std::string(path), shown, std::move(j));
}

// Read when a request is made, so a change of mode does not touch requests already under way.
std::atomic<TemplateLoads> g_loads{TemplateLoads::NextFrame};

// Resolved on the first poll in a later frame than the request; with no engine
// running there are no frames to wait for, so the first poll resolves it.
class NextFrameTemplateRequest : public TemplateRequest {
 public:
  explicit NextFrameTemplateRequest(std::string path)
      : path_(std::move(path)), frame_(Engine::HasCurrent() ? Engine::Current().frameCount() : 0) {}
  bool isDone() override {
    // Requested in frame 100, polls during frame 100 answer false and the first poll in frame 101
    // loads, inside that call. `done_` is separate from `result_` because a failed load is also
    // done, with a null result.
    if (!done_ && (!Engine::HasCurrent() || Engine::Current().frameCount() > frame_)) {
      result_ = LoadTemplate(path_);
      done_ = true;
    }
    return done_;
  }
  // Polls by itself, so isDone need not be called first. Null means either not ready yet or
  // failed; isDone tells the two apart.
  std::shared_ptr<const Template> asset() override { return isDone() ? result_ : nullptr; }

 private:
  std::string path_;
  std::uint64_t frame_;
  std::shared_ptr<const Template> result_;
  bool done_ = false;
};

// Starts loading on its own thread at construction. Destroying the request before the load has
// ended waits for it, as a future from std::async does.
class AsyncTemplateRequest : public TemplateRequest {
 public:
  explicit AsyncTemplateRequest(std::string path)
      : future_(std::async(std::launch::async, [p = std::move(path)] { return LoadTemplate(p); })) {}
  bool isDone() override {
    // A zero wait only asks whether the result is there, without blocking. A future can be read
    // once, so the result is moved to `result_` and `done_` keeps get() from being called again.
    if (!done_ && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      result_ = future_.get();
      done_ = true;
    }
    return done_;
  }
  std::shared_ptr<const Template> asset() override { return isDone() ? result_ : nullptr; }

 private:
  std::future<std::shared_ptr<const Template>> future_;
  std::shared_ptr<const Template> result_;
  bool done_ = false;
};

}  // namespace

std::shared_ptr<const Template> LoadTemplate(std::string_view path) {
  {
    std::lock_guard lock(g_cacheMutex);
    if (auto it = g_cache.find(path); it != g_cache.end()) return it->second;
  }
  // Loaded without the lock, so a slow file does not hold up lookups of other templates. If
  // another thread has stored the same path meanwhile, emplace keeps that entry and this caller
  // still gets the one it loaded.
  auto t = LoadUncached(path);
  std::lock_guard lock(g_cacheMutex);
  g_cache.emplace(std::string(path), t);  // absent templates are remembered too
  return t;
}

std::shared_ptr<TemplateRequest> LoadTemplateAsync(std::string_view path) {
  if (g_loads.load() == TemplateLoads::Background) return std::make_shared<AsyncTemplateRequest>(std::string(path));
  return std::make_shared<NextFrameTemplateRequest>(std::string(path));
}

void SetTemplateLoads(TemplateLoads mode) { g_loads.store(mode); }
TemplateLoads CurrentTemplateLoads() { return g_loads.load(); }

// Remembered failures go too, so a path that was absent is looked for on disk again. Templates
// already handed out live on through their shared pointers.
void ClearTemplateCache() {
  std::lock_guard lock(g_cacheMutex);
  g_cache.clear();
}

}  // namespace Resources

// --- scenes ---------------------------------------------------------------------

bool BuildScene(Engine& engine, const std::string& name) {
  std::string path = "scenes/" + name;
  std::string shown = "assets/" + path + ".json";
  auto text = Resources::LoadText(path);
  if (!text) {
    LogError("scene \"", name, "\" not found (", shown, ")");
    return false;
  }
  JsonText parsed = ParseJsonText(*text);
  if (!parsed) {
    LogError(shown, ": ", parsed.error, "; scene \"", name, "\" not loaded");
    return false;
  }
  WarnOfRepeatedKeys(parsed, shown, Str("scene \"", name, "\""));
  const Json& j = parsed.value;
  // ValidateObjectTree and the build loop both iterate "objects" directly, so it must be known to
  // be an array first.
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    LogError(shown, ": not a scene (expected {\"objects\": [...]})");
    return false;
  }
  std::vector<std::string> warnings;
  // The whole scene is checked before the first Build, so a bad object anywhere in the file leaves
  // the engine without any of them.
  auto errors = ValidateObjectTree(j["objects"], shown, true, &warnings);
  for (const auto& w : warnings) LogWarning(w);
  if (!errors.empty()) {
    for (const auto& e : errors) LogError(e);
    LogError("scene \"", name, "\" not loaded: ", errors.size(), " error(s)");
    return false;
  }
  // One builder spans all top-level objects, and Finish runs once, after the last of them is
  // built.
  TreeBuilder builder(engine, shown, true);
  for (const Json& o : j["objects"]) builder.Build(o, nullptr);
  builder.Finish();
  return true;
}

}  // namespace bm
