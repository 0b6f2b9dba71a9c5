/*
 * Runs jobs as child processes, at most `parallel` at a time, and hands each outcome to a callback
 * on the calling thread. RunWorkers keeps the children in a list; Spawn starts one, Drain collects
 * its stdout, and Judge turns output and exit status into a result or a reason. Each child has a
 * folder of its own for its profile and log, so Judge must read the log before the folder is
 * removed. An interrupt only sets a flag, which the main loop looks at on each turn.
 */
#include "app/balance/worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A type a signal handler may write. It is shared by the whole process, so only one run may be
// active at a time.
volatile sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

// SIGINT and SIGTERM set the flag while a run is on; the old handlers come back after.
class InterruptGuard {
 public:
  InterruptGuard() {
    // Cleared before the handlers go in; the other way round, a signal arriving in between would
    // be lost.
    g_interrupted = 0;
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt_);
    sigaction(SIGTERM, &sa, &oldTerm_);
  }
  ~InterruptGuard() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

// Has no destructor that cleans up: the process and the pipe end must be released by `finish` or
// KillAndReap.
struct Child {
  WorkerJob job;
  pid_t pid = -1;
  int out = -1;  // read end of the child's stdout
  std::string output;
  bool eof = false;
  bool overflow = false;
  Clock::time_point started;
  fs::path dir;
};

// Line breaks at the end are skipped first, so "a\nb\r\n" gives "b"; text of nothing but line
// breaks gives an empty string.
std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return "";
  const size_t begin = text.rfind('\n', end);
  return text.substr(begin == std::string::npos ? 0 : begin + 1,
                     end + 1 - (begin == std::string::npos ? 0 : begin + 1));
}

// The last line of the child's log, for the report (short).
std::string LogTail(const fs::path& dir) {
  std::ifstream in(dir / "worker.log", std::ios::binary);
  if (!in) return "";
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // Reads at most the last 4096 bytes, so a long log costs no more than a short one.
  const std::streamoff from = size > 4096 ? size - 4096 : 0;
  in.seekg(from);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string line = LastLine(text);
  if (line.size() > 200) line = line.substr(0, 200) + "...";
  return line;
}

// The result: the last line of the output that reads as one.
WorkerOutcome Judge(const Child& c, int status) {
  WorkerOutcome outcome;
  if (c.overflow) {
    outcome.failure = "sent more than the output limit";
  } else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    outcome.failure = DescribeExit(status);
  } else {
    std::string why = "no output";
    size_t end = c.output.size();
    // Walks the lines from the end. For "log\n{}\n" it looks at the empty piece after the last
    // break, then "{}", then "log". Other output before or after the result is thus tolerated, and
    // `why` keeps the reason of the last line parsed.
    while (end > 0 && !outcome.result) {
      size_t begin = c.output.rfind('\n', end - 1);
      begin = begin == std::string::npos ? 0 : begin + 1;
      const std::string_view line(c.output.data() + begin, end - begin);
      if (!line.empty() && line.front() == '{') outcome.result = ParseRunResult(line, &why);
      end = begin == 0 ? 0 : begin - 1;
    }
    if (!outcome.result) outcome.failure = "sent no result (" + why + ")";
  }
  if (!outcome.result) {
    const std::string tail = LogTail(c.dir);
    if (!tail.empty()) outcome.failure += ": " + tail;
  }
  return outcome;
}

// Everything that allocates, such as the arguments and the log path, is built before fork, because
// the child may not allocate. execv does no PATH search, so the first word of the command must be
// a path.
bool Spawn(const WorkerPoolSettings& settings, const fs::path& dir, Child* child, std::string* error) {
  std::vector<std::string> args = settings.command;
  if (child->job.hellStage > 0) {
    args.insert(args.end(), {"--hell-stage", std::to_string(child->job.hellStage)});
  } else {
    // Levels count from 1 in a job and from 0 on the command line: level 12 becomes --start-level
    // 11.
    args.insert(args.end(), {"--start-level", std::to_string(child->job.level - 1)});
  }
  args.insert(args.end(), {"--seed", std::to_string(child->job.seed), "--profile-dir", dir.string()});
  std::vector<char*> argv;
  // The pointers refer into `args`, which must not change from here on.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string logPath = (dir / "worker.log").string();

  int fds[2];
  // The read end stays open in the parent while later workers start; close-on-exec keeps it out of
  // them.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    *error = std::string("fork: ") + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    setpgid(0, 0);  // Ctrl-C reaches the report, which then ends its children
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, the death signal would never come; a changed
    // parent id reveals that.
    if (getppid() != parent) _exit(127);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (log < 0 || devnull < 0 || dup2(fds[1], 1) < 0 || dup2(log, 2) < 0 || dup2(devnull, 0) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  setpgid(pid, pid);  // also from this side: no race with an early kill
  // While the parent held its own write end, reading would never reach end of file.
  close(fds[1]);
  // Non-blocking, so Drain can empty the pipe and return instead of waiting on one child while
  // others need attention.
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  child->pid = pid;
  child->out = fds[0];
  child->started = Clock::now();
  child->dir = dir;
  return true;
}

// Reads until the pipe is empty for now, closed or over the limit. The piece that would pass the
// limit is dropped: with a limit of 10000 and 8192 bytes held, another 4096 set `overflow`. An
// empty pipe leaves `eof` false, so the next turn tries again.
void Drain(Child& c, size_t limit) {
  char buf[4096];
  for (;;) {
    const ssize_t n = read(c.out, buf, sizeof buf);
    if (n > 0) {
      if (c.output.size() + static_cast<size_t>(n) > limit) {
        c.overflow = true;
        c.eof = true;
        return;
      }
      c.output.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) c.eof = true;
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

void KillAndReap(Child& c) {
  // The negative id addresses the whole process group, so processes the worker started end too;
  // the second call reaches the worker itself even if the group does not exist.
  kill(-c.pid, SIGKILL);
  kill(c.pid, SIGKILL);
  int status = 0;
  while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (c.out >= 0) close(c.out);
  // Marks the pipe as closed, so that `finish` does not close the number again.
  c.out = -1;
}

}  // namespace

// Takes the raw status from waitpid. Code 127 is what the children here exit with when exec fails;
// 126, a failed setup, falls under the general text.
std::string DescribeExit(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = strsignal(sig);
    return "crashed (signal " + std::to_string(sig) + (name ? std::string(", ") + name : std::string()) + ")";
  }
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    if (code == 127) return "could not be started (exit 127)";
    return "failed (exit " + std::to_string(code) + ")";
  }
  return "ended oddly (status " + std::to_string(status) + ")";
}

std::string SelfProgram() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// The factor 1000003 keeps pairs apart as long as runs stay below it: level 1 run 1 gives 1000005,
// level 2 run 0 gives 2000007. The result is never 0 and depends on nothing but the arguments.
std::uint64_t JobSeed(std::uint64_t seed, int level, int run) {
  // splitmix64 over the three numbers: nearby levels and runs get unrelated seeds.
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ull *
                               (static_cast<std::uint64_t>(level) * 1000003ull + static_cast<std::uint64_t>(run) + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return z == 0 ? 1 : z;
}

// Calls `done` once for each job, in order of completion, unless a signal ends the run; jobs
// unfinished by then get no call. The result is false only for an interrupt, so failed jobs still
// return true.
bool RunWorkers(const WorkerPoolSettings& settings, const std::vector<WorkerJob>& jobs,
                const std::function<void(const WorkerJob&, WorkerOutcome)>& done) {
  InterruptGuard guard;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "ringfall-balance-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    for (const WorkerJob& job : jobs) done(job, {std::nullopt, "no temporary folder for the worker"});
    return true;
  }
  const fs::path root = pattern;
  // With zero slots no job would ever start and the loop below would not end.
  const int parallel = std::max(1, settings.parallel);
  std::vector<Child> running;
  size_t next = 0;
  bool interrupted = false;

  // The child is moved out and erased before `done` runs, so references to running[i] are invalid
  // after this call.
  auto finish = [&](size_t i, WorkerOutcome outcome) {
    Child c = std::move(running[i]);
    running.erase(running.begin() + static_cast<long>(i));
    if (c.out >= 0) close(c.out);
    fs::remove_all(c.dir, ec);
    done(c.job, std::move(outcome));
  };

  while (next < jobs.size() || !running.empty()) {
    if (g_interrupted) {
      interrupted = true;
      break;
    }
    while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
      Child c;
      c.job = jobs[next++];
      const fs::path dir = root / ("job" + std::to_string(next));
      fs::create_directories(dir, ec);
      std::string error;
      if (ec || !Spawn(settings, dir, &c, &error)) {
        fs::remove_all(dir, ec);
        done(c.job, {std::nullopt, "could not be started: " + (error.empty() ? ec.message() : error)});
        continue;
      }
      running.push_back(std::move(c));
    }
    std::vector<pollfd> fds;
    // poll skips negative descriptors. Without that, a child that closed its stdout but still runs
    // would wake poll at once on every turn.
    for (const Child& c : running) fds.push_back({c.eof ? -1 : c.out, POLLIN, 0});
    // The 100 ms limit also sets how soon timeouts and exits are noticed when no output arrives.
    if (!fds.empty()) poll(fds.data(), fds.size(), 100);  // EINTR: looked at below
    // Runs backwards because `finish` erases entry i: the entries that move down have already been
    // handled.
    for (size_t i = running.size(); i-- > 0;) {
      Child& c = running[i];
      if (!c.eof) Drain(c, settings.maxOutputBytes);
      const double age = std::chrono::duration<double>(Clock::now() - c.started).count();
      if (c.overflow || age > settings.timeoutSeconds) {
        const bool overflow = c.overflow;
        KillAndReap(c);
        finish(i,
               {std::nullopt, overflow ? "sent more than the output limit"
                                       : "killed after " + std::to_string(static_cast<int>(settings.timeoutSeconds)) +
                                             " s without finishing"});
        continue;
      }
      // The exit status is asked for only after end of file, so no output is lost. A child that
      // has closed stdout but not ended is asked again next turn, still under the timeout.
      if (!c.eof) continue;
      int status = 0;
      const pid_t r = waitpid(c.pid, &status, WNOHANG);
      // With ECHILD there is no status to fetch; it stays 0, and Judge goes by the output alone.
      if (r == c.pid || (r < 0 && errno == ECHILD)) {
        WorkerOutcome outcome = Judge(c, status);
        finish(i, std::move(outcome));
      }
    }
  }
  // Children are left here only after an interrupt; they must be gone before their folders are
  // removed.
  for (Child& c : running) KillAndReap(c);
  running.clear();
  fs::remove_all(root, ec);
  return !interrupted;
}

}  // namespace ringfall::app
