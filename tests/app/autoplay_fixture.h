#pragma once
// A prepared headless program in a fresh profile folder, for autoplay runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/headless_runner.h"

namespace autoplay_test {

class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  ringfall::app::CliOptions Options(int levels, unsigned long long seed, int startLevel = -1) const;
  // PrepareRun, RunAutoplay, FinishRun, with the statics back to a fresh process.
  ringfall::app::AutoplayResult Play(const ringfall::app::CliOptions& options,
                                     std::vector<std::string>* events = nullptr,
                                     const ringfall::app::AutoplayLimits& limits = {});

  std::filesystem::path dir_;
  int runs_ = 0;
};

}  // namespace autoplay_test
