#pragma once
// Runs one replay in a process of its own (this test program started again
// for ReplayChild.PlaysTheFile), as the program would: no state left from
// other tests in this process can leak into the run.

#include <string>
#include <vector>

namespace replay_test {

struct ChildOutcome {
  bool ran = false;                 // the child ran and wrote its result
  bool ok = false;                  // the replay ended the same
  std::string message;              // its result line
  std::vector<std::string> rounds;  // "frame line"
};

ChildOutcome ReplayInOwnProcess(const std::string& replayFile, const std::string& workDir);

// Runs the test `filter` of this program in a process of its own with the
// environment `env` ("NAME='value' ..."); true when it passed.
bool RunTestInOwnProcess(const std::string& filter, const std::string& env);

// A temporary folder path of this test process ("<tmp>/ringfall-NAME-PID"),
// so two test runs on one machine never share one.
std::string TestDir(const std::string& name);

}  // namespace replay_test
