/*
 * Starts the running test program again through the shell, with a filter that picks one test, so
 * that test gets a process with fresh globals. For a replay, the parent passes the file, the
 * result path and the profile folder in environment variables. The child test at the end plays the
 * file and writes a status line, a message line and then one line per round, which the parent
 * reads back into a ChildOutcome. Writer and reader share that line order, so they must change
 * together.
 */
#include "replay_process_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/program.h"
#include "app/replay_runner.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "profile/profile.h"
#include "round/ball_controller.h"

namespace replay_test {

// The variables stand in front of the program in the command, so they are set for the child alone.
// A skipped test also exits with 0, so a missing variable that makes the child skip would still
// count as passed.
bool RunTestInOwnProcess(const std::string& filter, const std::string& env) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return false;
  // readlink() does not end the path with a zero; the buffer size passed above keeps one byte free
  // for it.
  self[n] = '\0';
  const std::string command = env + " '" + self + "' --gtest_filter=" + filter + " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Only composes the path and creates nothing. A child has another process id and would get another
// path, so folders to be shared are handed over in the environment.
std::string TestDir(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("ringfall-" + name + "-" + std::to_string(::getpid()))).string();
}

ChildOutcome ReplayInOwnProcess(const std::string& replayFile, const std::string& workDir) {
  ChildOutcome outcome;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return outcome;
  self[n] = '\0';
  std::filesystem::create_directories(workDir);
  const std::filesystem::path out = std::filesystem::path(workDir) / "outcome.txt";
  // Callers may reuse a work folder, and an old result must not pass for this run's.
  std::filesystem::remove(out);
  const std::string command = "RINGFALL_REPLAY_FILE='" + replayFile + "' RINGFALL_REPLAY_OUT='" + out.string() +
                              "' RINGFALL_REPLAY_PROFILE='" + workDir + "/profile' '" + self +
                              "' --gtest_filter=ReplayChild.PlaysTheFile > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return outcome;
  std::ifstream in(out);
  std::string status;
  if (!std::getline(in, status) || !std::getline(in, outcome.message)) return outcome;
  // Set only after a zero exit code and both leading lines, so any earlier return leaves ran
  // false.
  outcome.ran = true;
  outcome.ok = status == "ok";
  for (std::string line; std::getline(in, line);) outcome.rounds.push_back(line);
  return outcome;
}

namespace {

// The child side; skipped in an ordinary run.
TEST(ReplayChild, PlaysTheFile) {
  const char* file = std::getenv("RINGFALL_REPLAY_FILE");
  const char* out = std::getenv("RINGFALL_REPLAY_OUT");
  const char* profile = std::getenv("RINGFALL_REPLAY_PROFILE");
  if (!file || !out || !profile) GTEST_SKIP() << "started by ReplayInOwnProcess";
  engine::Log::SetEchoEnabled(false);
  std::filesystem::remove_all(profile);  // a replay refuses a folder that holds a profile
  ringfall::app::CliOptions options;
  options.headless = true;
  options.replay = file;
  options.profileDir = profile;
  std::optional<ringfall::app::ReplayRun> run = ringfall::app::PrepareReplay(options, /*anyBuild=*/true);
  ASSERT_TRUE(run.has_value());
  const ringfall::app::ReplayOutcome result = ringfall::app::PlayReplayHeadless(*run);
  ringfall::app::FinishRun();
  std::ofstream o(out);
  // The parent compares the first word with "ok". The message must stay on one line, or its
  // remainder would be read as rounds.
  o << (result.ok ? "ok" : "differs") << "\n" << result.message << "\n";
  for (const replay::RoundLine& l : result.rounds) o << l.frame << " " << l.line << "\n";
}

}  // namespace
}  // namespace replay_test
