// What a replay restores to start mid-session: the random stream, the store
// as a typed snapshot, and the engine's frame time.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/storage/player_prefs.h"
#include "replay/run_state.h"
#include "replay_process_fixture.h"

namespace {

// Five draws come before the save, so the state is taken in the middle of the stream and not where
// Seed() would put it. Seeding with 1 then moves the generator away, so the eight equal draws can
// only come from the restore, which also brings back the seed 99.
TEST(ResumeState, RandomStreamContinuesFromASavedState) {
  engine::Random::Seed(99);
  for (int i = 0; i < 5; ++i) engine::Random::Next();
  const engine::RandomState saved = engine::Random::SaveState();
  std::vector<uint64_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(engine::Random::Next());
  engine::Random::Seed(1);
  engine::Random::RestoreState(saved);
  EXPECT_EQ(engine::Random::CurrentSeed(), 99u);
  for (uint64_t v : first) EXPECT_EQ(engine::Random::Next(), v);
  // A state of zeros would draw zeros for ever: it reseeds from its seed.
  engine::Random::RestoreState(engine::RandomState{5, {0, 0, 0, 0}});
  const uint64_t a = engine::Random::Next();
  // Seeding with 5 directly must give the same first draw as restoring the all-zero state that
  // carries seed 5.
  engine::Random::Seed(5);
  EXPECT_EQ(a, engine::Random::Next());
  EXPECT_NE(a, 0u);
}

// The snapshot keeps each value's type and sorts the keys by byte, so "Beta" comes before "alpha"
// although it was written later. The explicit length 3 keeps the zero byte inside "gamma", which a
// plain C string would cut to "a".
TEST(ResumeState, ProfileSnapshotIsTypedSortedAndRestoresExactly) {
  const std::string path = replay_test::TestDir("replay-snapshot") + "/prefs.sqlite";
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(engine::PlayerPrefs::Open(path));
  engine::PlayerPrefs::SetString("zeta", "");
  engine::PlayerPrefs::SetFloat("alpha", 0.1f);
  engine::PlayerPrefs::SetInt("Beta", -7);
  engine::PlayerPrefs::SetString("gamma", std::string("a\0b", 3));
  const replay::Profile snapshot = replay::SnapshotProfile();
  const replay::Profile expected = {
      {"Beta", -7}, {"alpha", 0.1f}, {"gamma", std::string("a\0b", 3)}, {"zeta", std::string()}};
  EXPECT_EQ(snapshot, expected);
  // Restoring removes keys written since and brings back changed ones.
  engine::PlayerPrefs::SetInt("Beta", 3);
  // The three edits cover a changed value, an added key and a deleted key; the restore has to undo
  // all of them to match the first snapshot.
  engine::PlayerPrefs::SetInt("later", 1);
  engine::PlayerPrefs::DeleteKey("zeta");
  ASSERT_TRUE(replay::RestoreProfile(snapshot));
  EXPECT_EQ(replay::SnapshotProfile(), expected);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("alpha"), 0.1f);
  // The store is closed before its folder is deleted, so no open database is left pointing at
  // removed files.
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

// The times are exact in binary and the accumulator is never recomputed, so plain equality works
// without a tolerance.
TEST(ResumeState, FrameTimeRoundTrip) {
  const replay::EngineTime time{12.5f, 13.25f, 0.5f, 750, 0.004};
  replay::RestoreEngineTime(time);
  EXPECT_EQ(replay::CaptureEngineTime(), time);
  engine::Engine::SetPhysicsAccumulator(-1.0);  // never negative
  EXPECT_EQ(engine::Engine::physicsAccumulator(), 0.0);
  // Time and the accumulator are global to the process; left as they are, they would carry over
  // into the next test.
  engine::Time::Reset();
  engine::Engine::SetPhysicsAccumulator(0.0);
}

// The recorded state goes first and the played one second; equal states give an empty text. Every
// other case differs from the base in a single field, so the message must name that field.
TEST(ResumeState, DifferencesAreNamed) {
  const replay::RunState base{100, 3, 50, 7, {{"coins", 5}, {"name", std::string("x")}}};
  struct Case {
    replay::RunState played;
    const char* says;
  };
  replay::RunState frame = base, level = base, score = base, layer = base, changed = base, missing = base, extra = base;
  frame.frame = 99;
  level.level = 4;
  score.score = 51;
  layer.layer = -1;
  // Index 0 is "coins". The last entry, "name", is the one dropped below, and "zz" is added after
  // it so that the keys stay sorted.
  changed.profile[0].second = 6;
  missing.profile.pop_back();
  extra.profile.push_back({"zz", 0.5f});
  const Case cases[] = {
      {base, ""},
      {frame, "frame 99 (recorded 100)"},
      {level, "level 4 (recorded 3)"},
      {score, "score 51 (recorded 50)"},
      {layer, "layer -1 (recorded 7)"},
      {changed, "profile key 'coins' = 6 (recorded 5)"},
      {missing, "profile key 'name' missing (recorded \"x\")"},
      {extra, "profile key 'zz' = 0.5 (not recorded)"},
  };
  for (const Case& c : cases) EXPECT_EQ(replay::DescribeDifference(base, c.played), c.says);

  const std::vector<replay::RoundLine> rounds = {{5, "start level 1"}, {9, "pass 0 score 1"}};
  EXPECT_EQ(replay::DescribeRoundDifference(rounds, rounds), "");
  // Round events are numbered from 1 in the message. Here the second line has the same text but
  // comes at frame 10 instead of 9, and the frame alone is enough to count as a difference.
  EXPECT_EQ(replay::DescribeRoundDifference(rounds, {{5, "start level 1"}, {10, "pass 0 score 1"}}),
            "round event 2: \"pass 0 score 1\" at frame 10 (recorded \"pass 0 score 1\" at frame 9)");
  // The played list ends early while all it holds agrees, so the first recorded line without a
  // partner is reported as missing.
  EXPECT_EQ(replay::DescribeRoundDifference(rounds, {{5, "start level 1"}}),
            "round event 2 missing (recorded \"pass 0 score 1\" at frame 9)");
}

}  // namespace
