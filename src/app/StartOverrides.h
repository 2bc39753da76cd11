#pragma once
// --hour and --weather: the start hour and weather of a run, put over the
// game's own choice (free sailing draws both at random) for pictures and
// checks. The hour pins the sky's start hour; the weather is set through the
// weather system (which puts its sea state and sky on the wave field and the
// sky) during the first seconds of game time and in the frame after each
// scene's loader is done (when the game has set the scene up), and then left
// to the game. --under-way raises the anchor and sets
// full ahead once that time is over. --traffic and --no-route-traffic set how
// many traffic ships the spawner keeps and whether the routes get their movers.
#include "app/CommandLine.h"

namespace bm {

class Engine;

class StartOverrides {
 public:
  static constexpr double kSetUpSeconds = 3;

  explicit StartOverrides(const LaunchOptions& options);
  ~StartOverrides();
  // Before the first scene loads.
  void BeforeScene() const;
  // After each frame.
  void AfterFrame(const Engine& engine) const;

 private:
  LaunchOptions options_;
  mutable bool sailing_ = false;
  mutable bool loadDone_ = false;
};

}  // namespace bm
