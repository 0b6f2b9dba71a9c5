/*
 * Logs engine frames to a CSV file under a hand-driven clock, so the times written are exact, and
 * checks that a path that cannot be opened is refused. Start, the ticks and Stop must come in that
 * order, and the file is read only after Stop. The clock is a local installed in the static Time,
 * so it has to be removed before the test returns.
 */
#include "app/fps_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace ringfall::app {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FpsLog, WritesALinePerFrameUntilStopped) {
  const auto path = std::filesystem::temp_directory_path() / ("ringfall-fps-" + std::to_string(::getpid()) + ".csv");
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  const auto started = FpsLog::Start(path.string());
  ASSERT_TRUE(started) << started.error();
  // Taken before the first tick, so the logged frames are first + 1 to first + 3.
  const int first = engine::Time::frameCount;
  for (int i = 0; i < 3; ++i) {
    clock.Advance(0.02);
    engine::Engine::Tick(0.02f);
  }
  FpsLog::Stop();
  engine::Engine::Tick(0.02f);  // not logged any more
  engine::Time::SetClock(nullptr);

  const std::vector<std::string> lines = Lines(path);
  // The header and three frames make four lines; a fifth would mean that the tick after Stop was
  // logged.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "frame,wall_ms,frame_time_ms");
  for (int i = 1; i <= 3; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    EXPECT_EQ(line.substr(0, line.find(',')), std::to_string(first + i)) << line;
    // The last column is the clock's step in milliseconds with three decimals: 0.02 s is 20.000.
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "20.000") << line;
  }
  std::filesystem::remove(path);
}

TEST(FpsLog, AnUnwritablePathIsRefusedWithAReason) {
  const auto started = FpsLog::Start("/no/such/folder/fps.csv");
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().find("/no/such/folder/fps.csv"), std::string::npos);
  EXPECT_FALSE(FpsLog::active());
}

}  // namespace
}  // namespace ringfall::app
