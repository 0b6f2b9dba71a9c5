#pragma once
// ReportSender: the bounded queue that event and error reports wait in. One
// post is in flight at a time, from the thread pool; the caller of Enqueue
// never waits for the network. A lone waiting report goes in its own post;
// when several wait, up to 50 of them (48 KiB) go in one batch (see
// report_batch.h), and each leaves the queue and the journal only once the
// endpoint acknowledged it. An endpoint that refuses the batch form as a
// whole is sent one report per post from then on. Reports queued on the main thread go out at
// its next Pump (once per frame); those queued on other threads, and the
// next ones after a delivered post, go out at once. A report the endpoint
// did not take (no connection, time-out, status 5xx or 429) stays at the
// head of the queue and is tried again after a back-off that grows from
// 1 s to 30 s (with jitter, on the retry clock), timed by Pump. When the queue is full the oldest report is
// dropped and counted; the count is logged once the endpoint takes reports
// again.
//
// The post itself is a seam: tests install a function that records posts
// and completes them by hand.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ReportJournal;
}

namespace OrvoGames::Net {

// One report, or (with `batchIds`) one post of several.
struct ReportPost {
  std::string url;
  std::string body;  // framed; a batch's JSON body
  int timeoutMs = 5000;
  int64_t journalId = 0;  // its row in the durable journal; 0: in memory only
  // Sent as "Report-Id", the same on every resend, so the server keeps the
  // report once.
  std::string reportId = {};
  // A batch: the ids of its reports, in order (empty for a single report).
  std::vector<std::string> batchIds = {};
};

enum class PostOutcome {
  Delivered,  // the endpoint answered with a status below 400
  Refused,    // the endpoint answered 4xx (not 429): the report is dropped
  Failed,     // no answer, 5xx or 429: the report is kept and tried again
};

// The endpoint's answer to one post.
struct PostReply {
  PostReply(PostOutcome whole = PostOutcome::Failed) : outcome(whole) {}  // NOLINT: a plain outcome is a reply
  PostOutcome outcome;
  // A batch the endpoint read: the outcome of each report, in order.
  std::vector<PostOutcome> perReport = {};
};

// Starts one post and calls `done` exactly once, on any thread, never inside
// the call. Returns false when the post could not be started (`done` is
// then never called).
using PostDone = std::function<void(const PostReply&)>;
using PostFunction = std::function<bool(const ReportPost& post, PostDone done)>;

class ReportSender {
 public:
  static constexpr double kFirstBackoffSeconds = 1.0;
  static constexpr double kMaxBackoffSeconds = 30.0;

  // `name` appears in log lines ("event", "error"). Up to `capacity`
  // reports wait (at least 1); one more may be in flight.
  ReportSender(std::string name, size_t capacity);
  ~ReportSender();
  ReportSender(const ReportSender&) = delete;
  ReportSender& operator=(const ReportSender&) = delete;

  // Any thread. Queues one post (dropping the oldest when full); off the
  // main thread it starts at once when nothing is in flight and no back-off
  // is running.
  void Enqueue(ReportPost post);
  // Main thread, once per frame: starts what the main thread queued, and the
  // retry once the back-off is over.
  void Pump();

  // Keeps every report queued from now on in `journal` until the endpoint
  // takes it (or refuses it for good), and queues what the journal still
  // holds for this sender's name, to `url`, ahead of anything else. Null
  // detaches the journal (its reports stay in the file).
  void SetJournal(std::shared_ptr<engine::ReportJournal> journal, const std::string& url, int timeoutMs);

  // Installs the post function; an empty one restores the default (a
  // report request on the shared thread pool).
  void SetPostFunction(PostFunction post);
  // Drops everything queued and clears the counters and back-off (tests).
  void Reset();

  size_t capacity() const;
  size_t queued() const;  // waiting, plus those in flight
  bool inFlight() const;
  bool backingOff() const;
  uint64_t dropped() const;    // dropped for lack of room, since start
  uint64_t delivered() const;  // taken by the endpoint, since start

 private:
  struct State;
  static void StartNext(const std::shared_ptr<State>& state);
  static void Finish(const std::shared_ptr<State>& state, const PostReply& reply);
  std::shared_ptr<State> state_;
};

// The default post: an HTTP POST with no reply handling, run on the shared
// pool, with the reporter's own log lines kept out of the error reports.
bool PostReportOnPool(const ReportPost& post, PostDone done);

}  // namespace OrvoGames::Net
