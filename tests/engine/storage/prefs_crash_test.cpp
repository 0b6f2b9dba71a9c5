// A writer process is killed at random moments; every value it was told was
// written must be in the store when it is opened again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_dir.h"

namespace {

using engine::PlayerPrefs;

// Child: counts up from the stored value, reporting each acknowledged write.
[[noreturn]] void RunWriter(const std::string& path, int ackFd) {
  engine::Log::SetEchoEnabled(false);
  if (!PlayerPrefs::Open(path)) _exit(2);
  const std::string filler(300, 'f');
  for (int value = PlayerPrefs::GetInt("counter") + 1;; ++value) {
    if (!PlayerPrefs::SetInt("counter", value)) _exit(3);
    if (write(ackFd, &value, sizeof value) != sizeof value) _exit(4);
    // Other rows grow the log, so some kills land during a checkpoint.
    if (!PlayerPrefs::SetString("filler" + std::to_string(value % 64), filler)) _exit(3);
  }
}

// Every value the child acknowledged before it died; the last one, or `last`.
int DrainAcks(int fd, int last) {
  int value = 0;
  for (;;) {
    const ssize_t n = read(fd, &value, sizeof value);
    if (n == sizeof value) {
      last = value;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return last;  // EOF: the child is gone; a partial int is not an ack
    }
  }
}

TEST(PrefsCrash, KilledWriterLosesNoAcknowledgedWrite) {
  ringfall::test_support::TempDir dir;
  const std::string path = dir.File("prefs.db");
  engine::Random::Seed(20260101);
  PlayerPrefs::Close();

  constexpr int kKills = 50;
  int lastAcked = 0;
  int killsAfterProgress = 0;
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);
    // Wait for the child's first acknowledged write, so the kill lands while
    // it writes however slow a loaded machine makes the start-up.
    int first = lastAcked;
    ssize_t got;
    do {
      got = read(fds[0], &first, sizeof first);
    } while (got < 0 && errno == EINTR);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof first)) << "writer never wrote, round " << round;
    usleep(static_cast<useconds_t>(engine::Random::Range(0, 25000)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed, status " << status;
    const int acked = DrainAcks(fds[0], first);
    close(fds[0]);
    if (acked > lastAcked) ++killsAfterProgress;
    lastAcked = acked;

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::Path(), path) << "the killed store reopens as it is, not moved aside";
    const int stored = PlayerPrefs::GetInt("counter");
    PlayerPrefs::Close();
    ASSERT_GE(stored, lastAcked) << "round " << round;
    // A write may be committed and the child killed before it could report it.
    lastAcked = stored;
  }
  EXPECT_GT(killsAfterProgress, kKills / 2) << "most kills should interrupt a writing child";
  EXPECT_EQ(ringfall::test_support::CountEntriesStartingWith(dir.Path(), "prefs.db.corrupt"), 0);
}

}  // namespace
