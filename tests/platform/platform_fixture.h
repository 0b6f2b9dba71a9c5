/*
 * Resets the engine around each test and fixes its clock, random seed and log echo, so that time
 * moves only as Frames steps it.
 */
#pragma once
// A clean engine per test for the single-instance and dispatcher tests.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"

namespace platformtest {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::SetClock(&clock);
    engine::Random::Seed(7);
    engine::Log::SetEchoEnabled(false);
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Templates::Clear();
    engine::SceneManager::ClearScenes();
    // The clock is a member of this fixture, so the engine must drop its pointer before the
    // fixture is destroyed.
    engine::Time::SetClock(nullptr);
    engine::Log::SetEchoEnabled(true);
  }
  static void Frames(int n) {
    // A step of 1/64 second is exact in binary, so summed frame times carry no rounding error.
    for (int i = 0; i < n; ++i) engine::Engine::Tick(1.0f / 64.0f);
  }

  engine::ManualClock clock;
};

}  // namespace platformtest
