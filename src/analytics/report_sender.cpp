#include "analytics/report_sender.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include "analytics/report_batch.h"
#include "analytics/report_guard.h"
#include "engine/core/log.h"
#include "engine/frame/main_thread.h"
#include "engine/net/retry_backoff.h"
#include "engine/storage/report_journal.h"

namespace OrvoGames::Net {

// Failed lasts until the next Pump, which sets the retry time; Backoff lasts until that time is
// reached.
enum class SendState { Idle, Sending, Failed, Backoff };

struct ReportSender::State {
  std::string name;
  size_t capacity = 1;
  mutable std::mutex mutex;
  std::deque<ReportPost> waiting;
  std::vector<ReportPost> current;  // the reports of the post in flight
  bool batched = false;             // whether that post is a batch
  bool singleOnly = false;          // the endpoint refused the batch form
  SendState send = SendState::Idle;
  PostFunction post;
  engine::RetryBackoff backoff{kFirstBackoffSeconds, kMaxBackoffSeconds};
  uint64_t dropped = 0;
  uint64_t droppedUnreported = 0;  // dropped since the last "dropped" line
  uint64_t delivered = 0;
  uint64_t generation = 0;  // bumped by Reset, so stale completions are ignored
  std::shared_ptr<engine::ReportJournal> journal;
};

ReportSender::ReportSender(std::string name, size_t capacity) : state_(std::make_shared<State>()) {
  state_->name = std::move(name);
  state_->capacity = std::max<size_t>(capacity, 1);
  state_->post = PostReportOnPool;
}

ReportSender::~ReportSender() = default;

void ReportSender::Enqueue(ReportPost post) {
  bool firstDrop = false;
  bool start = false;
  std::shared_ptr<engine::ReportJournal> journal;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    journal = state_->journal;
  }
  // On disk before the call returns; a report the journal refused still goes.
  if (journal && post.journalId == 0) post.journalId = journal->Add(state_->name, post.reportId, post.body);
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    State& s = *state_;
    if (s.waiting.size() >= s.capacity) {
      s.waiting.pop_front();
      firstDrop = s.droppedUnreported == 0;
      ++s.dropped;
      ++s.droppedUnreported;
    }
    s.waiting.push_back(std::move(post));
    // On the main thread the next Pump starts it: waking a pool worker costs
    // more than the whole event, and the frame is never held up for it.
    start = s.send == SendState::Idle && !engine::MainThread::IsCurrent();
  }
  if (firstDrop) {
    engine::Log::Warning("[Report] " + state_->name + " queue full, dropping the oldest reports");
  }
  if (start) StartNext(state_);
}

void ReportSender::Pump() {
  bool start = false;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    State& s = *state_;
    if (s.send == SendState::Failed) {
      s.backoff.Failure();
      s.send = SendState::Backoff;
    } else if (s.send == SendState::Backoff && s.backoff.Ready()) {
      s.send = SendState::Idle;
      start = true;
    } else if (s.send == SendState::Idle && !s.waiting.empty()) {
      start = true;
    }
  }
  if (start) StartNext(state_);
}

namespace {

// The post of the reports at the head of `waiting`, moved into `current`: a
// lone report (or one too large for a batch) as itself, else as many as one
// batch holds.
ReportPost TakeNextPost(std::deque<ReportPost>& waiting, std::vector<ReportPost>& current, bool singleOnly,
                        bool& batched) {
  batched = false;
  ReportBatchWriter batch;
  std::vector<std::string> ids;
  for (const ReportPost& next : waiting) {
    if (singleOnly || next.url != waiting.front().url) break;
    const auto payload = UnframeReportBody(next.body);
    if (!payload || !batch.Add(next.reportId, *payload)) break;
    ids.push_back(next.reportId);
  }
  if (ids.size() < 2) {
    current.push_back(std::move(waiting.front()));
    waiting.pop_front();
    return current.back();
  }
  batched = true;
  ReportPost post;
  post.url = waiting.front().url;
  post.timeoutMs = waiting.front().timeoutMs;
  post.body = batch.Body();
  for (size_t i = 0; i < ids.size(); ++i) {
    current.push_back(std::move(waiting.front()));
    waiting.pop_front();
  }
  post.batchIds = std::move(ids);
  return post;
}

}  // namespace

void ReportSender::StartNext(const std::shared_ptr<State>& state) {
  ReportPost post;
  PostFunction function;
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    State& s = *state;
    if (s.send != SendState::Idle || s.waiting.empty()) return;
    post = TakeNextPost(s.waiting, s.current, s.singleOnly, s.batched);
    s.send = SendState::Sending;
    function = s.post;
    generation = s.generation;
  }
  std::weak_ptr<State> weak = state;
  auto done = [weak, generation](const PostReply& reply) {
    std::shared_ptr<State> s = weak.lock();
    if (!s) return;
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      if (s->generation != generation) return;
    }
    Finish(s, reply);
  };
  // Whatever starting the post logs is not turned into an error report.
  ReportGuard guard;
  if (!function || !function(post, done)) Finish(state, PostOutcome::Failed);
}

void ReportSender::Finish(const std::shared_ptr<State>& state, const PostReply& reply) {
  uint64_t droppedNote = 0;
  bool firstDrop = false;
  size_t refused = 0;
  bool refusedBatch = false;
  bool next = false;
  std::vector<int64_t> settled;  // the journal rows to forget
  std::shared_ptr<engine::ReportJournal> journal;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    State& s = *state;
    if (s.send != SendState::Sending) return;
    journal = s.journal;
    std::vector<ReportPost> current = std::move(s.current);
    s.current.clear();
    // Each report's outcome. A batch refused as a whole is sent again report
    // by report; one answered without a result per report is kept and tried again.
    std::vector<PostOutcome> outcomes(current.size(), reply.outcome);
    if (s.batched && reply.outcome == PostOutcome::Refused) {
      refusedBatch = !s.singleOnly;
      s.singleOnly = true;
      outcomes.assign(current.size(), PostOutcome::Failed);
    } else if (s.batched && reply.outcome == PostOutcome::Delivered) {
      outcomes = reply.perReport.size() == current.size()
                     ? reply.perReport
                     : std::vector<PostOutcome>(current.size(), PostOutcome::Failed);
    }
    bool failed = false;
    bool delivered = false;
    // Back to the head of the queue, in their order, unless newer reports
    // took all the room meanwhile (the oldest are dropped first).
    for (size_t i = current.size(); i-- > 0;) {
      if (outcomes[i] == PostOutcome::Failed) {
        failed = true;
        if (s.waiting.size() < s.capacity) {
          s.waiting.push_front(std::move(current[i]));
        } else {
          firstDrop = firstDrop || s.droppedUnreported == 0;
          ++s.dropped;
          ++s.droppedUnreported;
        }
        continue;
      }
      if (current[i].journalId > 0) settled.push_back(current[i].journalId);
      if (outcomes[i] == PostOutcome::Delivered) {
        ++s.delivered;
        delivered = true;
      } else {
        ++refused;
      }
    }
    if (delivered) {
      s.backoff.Success();
      droppedNote = s.droppedUnreported;
      s.droppedUnreported = 0;
    }
    if (failed && !refusedBatch) {
      s.send = SendState::Failed;
    } else {
      s.send = SendState::Idle;
      next = !s.waiting.empty();
    }
  }
  if (journal) {
    for (auto it = settled.rbegin(); it != settled.rend(); ++it) journal->Remove(*it);
  }
  if (firstDrop) engine::Log::Warning("[Report] " + state->name + " queue full, dropping the oldest reports");
  if (droppedNote > 0) {
    engine::Log::Warning("[Report] " + state->name + ": " + std::to_string(droppedNote) +
                         " reports were dropped while the endpoint could not take them");
  }
  if (refusedBatch) {
    engine::Log::Warning("[Report] " + state->name + " endpoint refused a batch, sending one report per post");
  }
  if (refused == 1) engine::Log::Warning("[Report] " + state->name + " report refused by the endpoint, dropped");
  if (refused > 1) {
    engine::Log::Warning("[Report] " + state->name + ": " + std::to_string(refused) +
                         " reports refused by the endpoint, dropped");
  }
  if (next) StartNext(state);
}

void ReportSender::SetJournal(std::shared_ptr<engine::ReportJournal> journal, const std::string& url, int timeoutMs) {
  std::vector<engine::ReportJournal::Entry> pending;
  if (journal) pending = journal->Pending(state_->name);
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    State& s = *state_;
    s.journal = std::move(journal);
    // What a killed or stopped run left goes first, oldest first, as room allows.
    for (auto it = pending.rbegin(); it != pending.rend() && s.waiting.size() < s.capacity; ++it) {
      ReportPost post;
      post.url = url;
      post.body = std::move(it->body);
      post.timeoutMs = timeoutMs;
      post.journalId = it->id;
      post.reportId = std::move(it->reportId);
      s.waiting.push_front(std::move(post));
    }
  }
  if (!pending.empty()) {
    engine::Log::Info("[Report] " + state_->name + ": " + std::to_string(pending.size()) +
                      " reports of an earlier run queued again");
  }
}

void ReportSender::SetPostFunction(PostFunction post) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->post = post ? std::move(post) : PostFunction(PostReportOnPool);
}

void ReportSender::Reset() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  State& s = *state_;
  s.waiting.clear();
  s.current.clear();
  s.batched = s.singleOnly = false;
  s.send = SendState::Idle;
  s.backoff.Success();
  s.dropped = s.droppedUnreported = s.delivered = 0;
  ++s.generation;
}

size_t ReportSender::capacity() const { return state_->capacity; }
size_t ReportSender::queued() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->waiting.size() + state_->current.size();
}
bool ReportSender::inFlight() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->send == SendState::Sending;
}
bool ReportSender::backingOff() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->send == SendState::Failed || state_->send == SendState::Backoff;
}
uint64_t ReportSender::dropped() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->dropped;
}
uint64_t ReportSender::delivered() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->delivered;
}

}  // namespace OrvoGames::Net
