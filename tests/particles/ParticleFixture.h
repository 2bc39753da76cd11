#pragma once
// A running engine with quiet log and systems made on demand, all playing from
// the first frame with settings that make counts easy to predict.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"

namespace bm::test {

constexpr double kFrame = 1.0 / 30.0;

struct ParticleFixture : ::testing::Test {
  Engine engine;
  LogCapture quiet{[](LogLevel, std::string_view) {}};

  // A point emitter whose particles outlive every test unless told otherwise.
  ParticleSystem* MakeSystem(const std::string& name = "Emitter", float rate = 10) {
    ParticleSystem* ps = CreateGameObject(name)->AddComponent<ParticleSystem>();
    ps->main().startLifetime = 1000;
    ps->main().startSpeed = 1;
    ps->main().maxParticles = 100000;
    ps->shape().shape = ParticleShapeType::POINT;
    ps->emission().rateOverTime = rate;
    return ps;
  }
  void Run(double seconds) {
    for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) engine.Frame(kFrame);
  }
};

}  // namespace bm::test
