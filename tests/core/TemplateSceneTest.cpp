/*
 * Loads templates and scenes from JSON files and checks the objects built from them and the
 * messages given for damaged ones. Each test writes its files into a temporary asset folder, loads
 * them through Resources or the engine, and looks at the live objects or the captured log lines.
 * Linker and Gauge are components whose VisitFields names the fields a file may set and, for
 * Gauge, the values allowed. The template cache outlives a load, so it has to be emptied wherever
 * a file is rewritten under the same name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Template.h"

using namespace bm;
using bm::test::EventLog;
using bm::test::Recorder;

namespace {

enum class Sea { CALM, ROUGH };
}  // namespace
namespace bm {
// These are the texts a file may use for a Sea; another one, such as STORMY, gets the template
// refused.
BM_ENUM_NAMES(Sea, {"CALM", Sea::CALM}, {"ROUGH", Sea::ROUGH});
}

namespace {

// Carries one field of each kind that takes extra work to read: references to objects and
// components, a list of them, an enum, a vector and a curve.
struct Linker : Component {
  BM_COMPONENT(Linker)
 public:
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<Transform>> points;
  Sea sea = Sea::CALM;
  Vec3 offset{0};
  AnimationCurve curve;
  // Starts at -1, which differs from the default offset of 0, so a missing Awake can be told from
  // an Awake that ran before the fields were set.
  float seenInAwake = -1;
  template <class V>
  void VisitFields(V& v) {
    v("target", target);
    v("recorder", recorder);
    v("points", points);
    v("sea", sea);
    v("offset", offset);
    v("curve", curve);
  }
  void Awake() override { seenInAwake = offset.x; }
};

// A temporary assets folder for one test.
struct Assets : ::testing::Test {
  // The process id and the test's name keep test runs that go on side by side out of each other's
  // files.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("bm-assets-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Read while the fixture is being constructed, before SetUp changes the root, so TearDown can
  // put it back.
  std::filesystem::path previous = Resources::AssetRoot();
  std::vector<std::string> warnings;
  // Declared after warnings, which it writes to, and before engine. Members are destroyed in
  // reverse order, so lines logged while the engine shuts down still find a living list.
  LogCapture capture{[this](LogLevel, std::string_view m) { warnings.emplace_back(m); }};
  Engine engine;

  void SetUp() override {
    std::filesystem::create_directories(root);
    Resources::SetAssetRoot(root);
    Resources::ClearTemplateCache();
    EventLog().clear();
  }
  // Also empties the cache, so that no template read from the folder removed here reaches a later
  // test.
  void TearDown() override {
    Resources::SetAssetRoot(previous);
    Resources::ClearTemplateCache();
    std::filesystem::remove_all(root);
  }
  // The unnamed stream closes at the end of its statement, so the file is complete before a load
  // reads it.
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Searches for a part of a line, so a test need not spell out the whole message.
  bool Logged(const std::string& part) const {
    for (const auto& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

// Files name components by text; a type without registration is refused like Nope below.
BM_REGISTER_COMPONENT(Linker)

TEST_F(Assets, TemplateBuildsATreeWithFieldsAndReferencesBeforeAwakeEnds) {
  // References start with #: alone it means the template's root, and #Light/Lamp is a path of
  // child names below it. Here they point at children that appear later in the same file, so they
  // can be resolved only once the whole tree exists.
  Write("Props/buoy.json", R"({
    "name": "buoy", "tag": "PropShip", "layer": 9, "position": [1, 2, 3],
    "components": [{"type": "Linker", "target": "#Light", "recorder": "#Light",
                    "points": ["#", "#Light/Lamp"], "sea": "ROUGH", "offset": [4, 5, 6],
                    "curve": [[0, 0], [1, 10]]}],
    "children": [{"name": "Light", "components": [{"type": "Recorder", "label": "light", "value": 7}],
                  "children": [{"name": "Lamp", "active": false}]}]
  })");
  auto t = Resources::LoadTemplate("Props/buoy");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->Carries("Linker"));
  EXPECT_FALSE(t->Carries("Recorder"));  // only the root counts
  // The position given here replaces the [1, 2, 3] of the file.
  GameObject* go = Instantiate(*t, Vec3(10, 0, 0), Identity());
  EXPECT_EQ(go->name, "buoy(Clone)");
  EXPECT_EQ(go->tag, "PropShip");
  EXPECT_EQ(go->layer, 9);
  EXPECT_EQ(go->transform().position(), Vec3(10, 0, 0));
  auto* link = go->GetComponent<Linker>();
  ASSERT_TRUE(link);
  EXPECT_FLOAT_EQ(link->seenInAwake, 4);  // fields are set before Awake
  EXPECT_EQ(link->sea, Sea::ROUGH);
  EXPECT_EQ(link->target.get(), &go->transform().Find("Light")->gameObject());
  EXPECT_EQ(link->recorder->value, 7);
  ASSERT_EQ(link->points.size(), 2u);
  EXPECT_EQ(link->points[0].get(), &go->transform());
  EXPECT_FALSE(link->points[1]->gameObject().activeSelf());
  // Halfway between the keys (0, 0) and (1, 10) the curve gives 5.
  EXPECT_NEAR(link->curve.Evaluate(0.5f), 5.0f, 1e-4);
  // Only the Recorder on Light writes to the log, and no Start follows because no engine frame has
  // run.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"light.Awake", "light.OnEnable"}));
}

TEST_F(Assets, MalformedTemplatesAreRefusedWithFileObjectAndField) {
  struct Case {
    std::string json;
    std::string expected;  // part of a warning line
  };
  // Each file has one fault. In the last, the text ends after 9 characters, so the error is
  // reported at column 10, where a value should begin.
  const Case cases[] = {
      {R"({"name": "x", "children": [{"name": "Hull", "components": [{"type": "Recorder", "lable": "a"}]}]})",
       "assets/Bad/t.json: Hull: Recorder.lable: no such field"},
      {R"({"name": "x", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
      {R"({"name": "x", "components": [{"type": "Recorder", "value": "seven"}]})", "Recorder.value: expected a whole number"},
      {R"({"name": "x", "components": [{"type": "Linker", "target": "#Missing"}]})", "no object at \"#Missing\""},
      {R"({"name": "x", "components": [{"type": "Linker", "sea": "STORMY"}]})", "unknown value \"STORMY\""},
      {R"({"name": "x", "layer": 40})", "layer"},
      {R"({"name": "x", "colour": 1})", "colour: no such field of an object"},
      {R"({"name": )", "assets/Bad/t.json: line 1, column 10: syntax error"},
  };
  for (const auto& c : cases) {
    // Without this, a line logged for an earlier case could satisfy the check; without clearing
    // the cache, the reused name Bad/t could be answered from it.
    warnings.clear();
    Resources::ClearTemplateCache();
    Write("Bad/t.json", c.json);
    EXPECT_FALSE(Resources::LoadTemplate("Bad/t")) << c.json;
    EXPECT_TRUE(Logged(c.expected)) << "expected a line with: " << c.expected;
  }
}

TEST_F(Assets, MissingResourcesAreReportedOnceAndComeBackEmpty) {
  EXPECT_FALSE(Resources::LoadTemplate("Ships/nothing"));
  EXPECT_FALSE(Resources::LoadTemplate("Ships/nothing"));
  EXPECT_FALSE(Resources::LoadText("Nothing"));
  int lines = 0;
  // The comparison adds 1 for a matching line and 0 otherwise, so the line about the missing text
  // is not counted.
  for (const auto& w : warnings) lines += w.find("Ships/nothing") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(Assets, RequestedLoadsResolveOnTheNextFrame) {
  Write("Utils/thing.json", R"({"name": "thing"})");
  ASSERT_EQ(Resources::CurrentTemplateLoads(), Resources::TemplateLoads::NextFrame) << "the default of tests";
  auto request = Resources::LoadTemplateAsync("Utils/thing");
  // A missing file also gives a request: it becomes done on the next frame like the other, but
  // holds no asset.
  auto missing = Resources::LoadTemplateAsync("Utils/none");
  EXPECT_FALSE(request->isDone()) << "never within the frame of the request";
  EXPECT_FALSE(request->asset());
  engine.Frame(1.0 / 30);
  ASSERT_TRUE(request->isDone()) << "however long the file takes to read";
  ASSERT_TRUE(request->asset());
  EXPECT_EQ(request->asset()->name(), "thing");
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->asset());
}

TEST_F(Assets, BackgroundLoadsArePolledUntilDone) {
  Write("Utils/thing.json", R"({"name": "thing"})");
  Resources::SetTemplateLoads(Resources::TemplateLoads::Background);
  auto request = Resources::LoadTemplateAsync("Utils/thing");
  // The mode matters when the request is made. It is put back here, before any ASSERT can leave
  // the test early and pass Background on to later tests.
  Resources::SetTemplateLoads(Resources::TemplateLoads::NextFrame);
  int polls = 0;
  // The bound turns a load that never ends into a failure after 1000 polls, at least 2 s, instead
  // of a hang.
  while (!request->isDone() && polls < 1000) {
    engine.Frame(1.0 / 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a frame's worth of waiting
    ++polls;
  }
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->asset());
  EXPECT_EQ(request->asset()->name(), "thing");
}

TEST_F(Assets, SceneChangeReplacesObjectsAndKeepsSurvivors) {
  Write("scenes/A.json", R"({"objects": [{"name": "fader", "components": [{"type": "Recorder", "label": "fade"}]},
                                          {"name": "hud", "children": [{"name": "map"}]}]})");
  // In a scene a reference begins with the name of a top-level object, since there is no single
  // root to start from.
  Write("scenes/B.json", R"({"objects": [{"name": "menu", "components": [{"type": "Linker", "target": "#menu/stand"}],
                                           "children": [{"name": "stand"}]}]})");
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  EXPECT_EQ(engine.ActiveSceneName(), "A");
  // Has to come before the change; the fader survives it, while hud, from the same scene, does
  // not.
  DontDestroyOnLoad(FindGameObject("fader"));
  engine.LoadScene("B");
  EXPECT_TRUE(FindGameObject("hud"));  // the change waits for the end of the frame
  engine.Frame(1.0 / 30);
  EXPECT_EQ(engine.ActiveSceneName(), "B");
  EXPECT_FALSE(FindGameObject("hud"));
  EXPECT_TRUE(FindGameObject("fader"));
  auto* link = FindObjectOfType<Linker>();
  ASSERT_TRUE(link);
  EXPECT_EQ(link->target->name, "stand");
  EXPECT_FALSE(engine.LoadSceneNow("Missing"));
  EXPECT_TRUE(Logged("scene \"Missing\" not found"));
}

namespace {

// A component whose fields declare the values they may take.
struct Gauge : Component {
  BM_COMPONENT(Gauge)
 public:
  float level = 1;
  int rows = 0;
  Vec3 offset{0};
  Sea sea = Sea::CALM;
  std::vector<float> marks{0.5f};
  template <class V>
  void VisitFields(V& v) {
    v("level", level, Range{0, 10});
    v("rows", rows, Range{0, 4, OutOfRange::Clamp});
    // The range holds for each number of the vector, and a message names the one at fault by
    // index, as in offset[1].
    v("offset", offset, Range{-5, 5});
    v("sea", sea);
    v("marks", marks, Count{1, 3});
  }
};

// Puts depth copies of open and close around inner: "[", "]", 2 and "1" give [[1]].
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

}  // namespace

BM_REGISTER_COMPONENT(Gauge)

TEST_F(Assets, DamagedTemplatesAndScenesAreRefusedWithAClearMessage) {
  struct Case {
    const char* what;
    std::string json;
    std::string expected;  // part of a logged line
  };
  // 27 characters that open two JSON levels, an object and an array. 64 copies fill the 128 levels
  // in 1728 characters, so the 129th level opens at column 1729, the place named in the first
  // case.
  const std::string child = R"({"name": "c", "children": [)";
  // Several cases sit just past a limit: 2147483648 is one more than the largest int, and 1e39
  // fits a double but not a float. The 60 deep objects make 121 JSON levels, within 128, so it is
  // the separate bound of 48 objects that refuses them.
  const Case cases[] = {
      {"children 30,000 deep", Nested(child, "]}", 30000, "{}"),
       "assets/Bad/t.json: line 1, column 1729: nested deeper than 128 levels"},
      {"arrays 100,000 deep", R"({"name": "x", "position": )" + Nested("[", "]", 100000, "1") + "}",
       "nested deeper than 128 levels"},
      {"objects 60 deep, within the JSON bound", Nested(child, "]}", 60, "{}"),
       "children: objects nested deeper than 48 levels"},
      {"a syntax error on line 3", "{\n  \"name\": \"x\",\n  \"layer\": 8,,\n}", "assets/Bad/t.json: line 3, column 14: syntax error"},
      {"a number beyond double", R"({"name": "x", "position": [1e999, 0, 0]})", "line 1, column 32: number overflow"},
      {"a number beyond its range", R"({"name": "x", "components": [{"type": "Gauge", "level": 11}]})",
       "x: Gauge.level: value 11.0 outside 0 to 10"},
      {"a negative number", R"({"name": "x", "components": [{"type": "Gauge", "level": -32}]})", "Gauge.level: value -32.0"},
      {"a vector component beyond its range", R"({"name": "x", "components": [{"type": "Gauge", "offset": [0, 1e7, 0]}]})",
       "Gauge.offset[1]: value 10000000.0 outside -5 to 5"},
      {"a float beyond float", R"({"name": "x", "components": [{"type": "Gauge", "level": 1e39}]})",
       "Gauge.level: number too large"},
      {"a whole number beyond int", R"({"name": "x", "components": [{"type": "Gauge", "rows": 2147483648}]})",
       "Gauge.rows: expected a whole number from -2147483648 to 2147483647"},
      {"a huge whole number written as a float", R"({"name": "x", "components": [{"type": "Gauge", "rows": 1e20}]})",
       "Gauge.rows: expected a whole number from"},
      {"an enum by a number it does not name", R"({"name": "x", "components": [{"type": "Gauge", "sea": 7}]})",
       "Gauge.sea: no value numbered 7"},
      {"an empty array that needs entries", R"({"name": "x", "components": [{"type": "Gauge", "marks": []}]})",
       "Gauge.marks: expected 1 to 3 entries, found 0"},
      {"too many entries", R"({"name": "x", "components": [{"type": "Gauge", "marks": [1, 2, 3, 4]}]})",
       "Gauge.marks: expected 1 to 3 entries, found 4"},
      {"a position beyond the world", R"({"name": "x", "position": [0, 0, 1e9]})", "position: each number within"},
      {"a name that is no text", R"({"name": 5, "children": [{"name": [1]}], "components": [{"type": 3}]})",
       "name: expected a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    Resources::ClearTemplateCache();
    Write("Bad/t.json", c.json);
    EXPECT_FALSE(Resources::LoadTemplate("Bad/t"));
    EXPECT_TRUE(Logged(c.expected)) << "expected a line with: " << c.expected
                                    << (warnings.empty() ? std::string() : "\nfirst line: " + warnings[0]);
  }
}

TEST_F(Assets, AClampedValueIsNamedOnceAndTheTemplateLoads) {
  // 99 is brought down to 4 because rows asks for clamping; level is at its upper bound of 10,
  // which still belongs to the range.
  Write("Good/t.json", R"({"name": "x", "components": [{"type": "Gauge", "rows": 99, "level": 10}]})");
  auto t = Resources::LoadTemplate("Good/t");
  ASSERT_TRUE(t);
  GameObject* go = Instantiate(*t);
  // A second copy, there to show that the message does not come again with each one.
  Instantiate(*t);
  EXPECT_EQ(go->GetComponent<Gauge>()->rows, 4);
  EXPECT_EQ(go->GetComponent<Gauge>()->level, 10);
  int named = 0;
  for (const auto& w : warnings)
    named += w.find("assets/Good/t.json: x: Gauge.rows: value 99 outside 0 to 4; clamped to 4") != std::string::npos;
  EXPECT_EQ(named, 1) << "said when the file is read, not at every copy";
}

TEST_F(Assets, ADeeplyNestedSceneIsRefusedAndNothingIsCreated) {
  // The outer object and array take 13 characters and two levels, leaving 126 levels for 63 copies
  // of 27 characters. That makes 1714 characters, so the level too many opens at column 1715.
  Write("scenes/Deep.json", R"({"objects": [)" + Nested(R"({"name": "c", "children": [)", "]}", 100000, "{}") + "]}");
  EXPECT_FALSE(BuildScene(engine, "Deep"));
  EXPECT_TRUE(Logged("assets/scenes/Deep.json: line 1, column 1715: nested deeper than 128 levels"));
  EXPECT_TRUE(Logged("scene \"Deep\" not loaded"));
  // The text is refused as a whole, so not even the outermost c has been created.
  EXPECT_EQ(FindGameObject("c"), nullptr);
}
