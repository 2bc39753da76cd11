#pragma once
// Runs the game: sets up the engine from the launch options, loads the first scene
// and drives frames until the game quits or a headless stop condition is met.
#include <string>

#include "app/CommandLine.h"

namespace bm {

class Engine;
class RecordedRun;
class StartOverrides;

// The frame time of headless runs, so that they are repeatable.
inline constexpr double kHeadlessFrameSeconds = 1.0 / 30.0;
// The scene the game starts in when none is named: the menu; a voyage chosen on
// the command line (--free-sailing, --mission, --vessel) starts at sea.
inline constexpr const char* kFirstScene = "MenuScene";
inline constexpr const char* kSeaScene = "GameScene";

// The menu, whose loader makes the run-wide objects itself.
inline constexpr const char* kMenuScene = "MenuScene";

// Returns the process exit status.
int RunGame(const LaunchOptions& options);

// Starts a run's first scene on `engine`, the same whether the run is drawn or
// not: for a start straight to sea (the game scene, skipping the menu) the
// weather (with its sky) and the fade, made as the menu's loader makes them,
// then the scene itself. Other scenes (the menu, demo scenes) start as they are. False (with a message on standard error) when the
// scene cannot be loaded.
bool StartFirstScene(Engine& engine, const std::string& scene);

// Runs headless frames on an engine that has a scene; stops at the frame or time
// limit, or when the game asks to quit. Returns the number of frames run.
// `overrides` (--hour, --weather) are applied after each frame when given.
// With a replay, each frame lasts as long as it did when it was recorded.
long RunHeadlessFrames(Engine& engine, const LaunchOptions& options, const StartOverrides* overrides = nullptr,
                       const RecordedRun* recorded = nullptr);

}  // namespace bm
