// The shipped layer patterns, read through the real loader: every pool has
// enough patterns, each with a gap the ball falls through, and the pools get
// harder in the way the levels expect.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"
#include "tower/layer_library.h"
#include "tower/ring_geometry.h"

namespace {

using ringfall::tower::LayerLibrary;
using ringfall::tower::LayerPattern;
using ringfall::tower::PoolId;

// Averages over the patterns of one pool, used to compare its difficulty with that of its
// neighbours.
struct PoolStats {
  float meanDeadly = 0;
  float meanWidestGap = 0;
};

// Needs a pool with at least one pattern: for an empty one the division is 0/0, and the resulting
// NaN fails the comparisons made with it.
PoolStats Stats(const LayerLibrary& lib, PoolId id) {
  PoolStats s;
  const auto& names = lib.pool(id);
  for (const std::string& name : names) {
    const LayerPattern* p = lib.Find(name);
    s.meanDeadly += p->SpanOf("Fail");
    // Called without the flag that the gap test passes, so this is not the measure in which theme
    // plates count as solid.
    s.meanWidestGap += p->WidestGap();
  }
  s.meanDeadly /= static_cast<float>(names.size());
  s.meanWidestGap /= static_cast<float>(names.size());
  return s;
}

// Overrides and the loaded library are global, so both are put back to the shipped files before
// and after each test. Clearing the overrides must come before the reload, which would otherwise
// read the replaced files again.
class ShippedLayers : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoEnabled(false);
    engine::Resources::ClearOverrides();
    LayerLibrary::Reload();
  }
  void TearDown() override {
    engine::Resources::ClearOverrides();
    LayerLibrary::Reload();
    engine::Log::SetEchoEnabled(true);
  }
  // As a member it exists before SetUp runs, so it also catches what the loader logs during the
  // reload there.
  engine::LogCapture log_;
};

TEST_F(ShippedLayers, EveryPoolHasTenPatternsWithABallSizedGap) {
  const LayerLibrary& lib = LayerLibrary::Get();
  // Covers the reload in SetUp: the shipped files must load without a single error.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0);
  for (int i = 0; i < ringfall::tower::kPoolCount; ++i) {
    const PoolId id = static_cast<PoolId>(i);
    EXPECT_GE(lib.pool(id).size(), 10u) << ringfall::tower::PoolName(id);
    for (const std::string& name : lib.pool(id)) {
      const LayerPattern* p = lib.Find(name);
      ASSERT_NE(p, nullptr) << name;
      // The theme plates count as solid: they stay in the space theme.
      EXPECT_GE(p->WidestGap(true), ringfall::tower::kMinBallGap) << name;
      for (const auto& s : p->segments) EXPECT_NE(s.tag, "Finish") << name;
    }
  }
  EXPECT_EQ(lib.finish().SpanOf("Finish"), 360.0f);
  EXPECT_GE(lib.first().WidestGap(), ringfall::tower::kMinBallGap);
}

// Compares each pool with the one just before it in enum order. Both averages must change
// strictly, so two equally hard neighbours fail the test.
TEST_F(ShippedLayers, HarderPoolsHaveWiderDeadlyArcsAndNarrowerGaps) {
  const LayerLibrary& lib = LayerLibrary::Get();
  PoolStats previous = Stats(lib, PoolId::begin);
  for (int i = 1; i < ringfall::tower::kPoolCount; ++i) {
    const PoolStats next = Stats(lib, static_cast<PoolId>(i));
    EXPECT_GT(next.meanDeadly, previous.meanDeadly) << ringfall::tower::PoolName(static_cast<PoolId>(i));
    EXPECT_LT(next.meanWidestGap, previous.meanWidestGap) << ringfall::tower::PoolName(static_cast<PoolId>(i));
    previous = next;
  }
}

TEST_F(ShippedLayers, TheBallStartsOverAPlateOfTheFirstLayer) {
  bool covered = false;
  for (const auto& s : LayerLibrary::Get().first().segments) {
    // The distance from the segment's start up to the ball's angle, wrapped past 360. With the
    // ball at 90, a segment from 60 gives 30, and one from 300 gives 150, so the latter needs a
    // span above 150 to reach under the ball. A segment that ends exactly at the ball does not
    // count.
    const float rel = s.start <= ringfall::tower::kBallAngle ? ringfall::tower::kBallAngle - s.start
                                                             : ringfall::tower::kBallAngle + 360 - s.start;
    covered = covered || rel < s.span;
  }
  EXPECT_TRUE(covered);
}

TEST_F(ShippedLayers, MissingAndDamagedFilesAreLeftOutOfTheirPool) {
  // Good and bad rows are mixed in both orders: begin has its good row first, easy has it last. A
  // bad row must cost only itself, not the rest of its pool.
  engine::Resources::Override("Layers/pools", std::string("pool,pattern\n"
                                                          "begin,Layers/begin/00\n"
                                                          "begin,Layers/begin/gone\n"
                                                          "easy,Layers/broken\n"
                                                          "easy,Layers/easy/00\n"
                                                          "mid,../etc/passwd\n"
                                                          "nowhere,Layers/mid/00\n"));
  // The file exists, but its only segment spans 400 degrees, more than a full circle.
  engine::Resources::Override("Layers/broken", std::string("segment,Untagged,0,400\n"));
  LayerLibrary::Reload();
  const LayerLibrary& lib = LayerLibrary::Get();
  EXPECT_EQ(lib.pool(PoolId::begin), std::vector<std::string>{"Layers/begin/00"});
  EXPECT_EQ(lib.pool(PoolId::easy), std::vector<std::string>{"Layers/easy/00"});
  // The only row for mid has a path outside Layers/, and the pattern named in the last row must
  // not slip into mid from its path alone.
  EXPECT_TRUE(lib.pool(PoolId::mid).empty());
  EXPECT_TRUE(log_.Contains("Layers/begin/gone is missing"));
  EXPECT_TRUE(log_.Contains("Layers/broken is invalid"));
  // The two rows are the one with the path outside Layers/ and the one with the unknown pool
  // "nowhere".
  EXPECT_EQ(log_.Count(engine::LogType::Error, "is not \"<pool>,Layers/<file>\""), 2);
  engine::Resources::ClearOverrides();
  LayerLibrary::Reload();
}

TEST_F(ShippedLayers, AMissingFinishFileStillGivesAFinishRing) {
  // An override without a value makes the resource look absent, which differs from an empty file.
  // The loader must log that and still supply a full 360 degree ring.
  engine::Resources::Override("Layers/finish", std::nullopt);
  LayerLibrary::Reload();
  EXPECT_EQ(LayerLibrary::Get().finish().SpanOf("Finish"), 360.0f);
  EXPECT_TRUE(log_.Contains("Layers/finish is missing"));
  engine::Resources::ClearOverrides();
  LayerLibrary::Reload();
}

// Needs python3 on the PATH; without it the shell's exit code is not zero and the test fails. The
// script's error output is merged into the pipe, so a failure shows its message.
TEST(LayerGenerator, CommittedPatternsMatchTheGenerator) {
  const std::string command = "python3 " RINGFALL_SOURCE_DIR "/tools/gen_layers.py --check 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // pclose waits for the command and returns its wait status, which is 0 only after a normal exit
  // with code 0.
  EXPECT_EQ(pclose(pipe), 0) << output;
}

}  // namespace
