#include "analytics/report_sender.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "analytics/report_guard.h"
#include "engine/core/log.h"
#include "engine/net/retry_backoff.h"
#include "engine/storage/report_journal.h"
#include "engine/frame/main_thread.h"

namespace OrvoGames::Net {

enum class SendState { Idle, Sending, Failed, Backoff };

struct ReportSender::State {
  std::string name;
  size_t capacity = 1;
  mutable std::mutex mutex;
  std::deque<ReportPost> waiting;
  std::optional<ReportPost> current;  // the one in flight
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

void ReportSender::StartNext(const std::shared_ptr<State>& state) {
  ReportPost post;
  PostFunction function;
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    State& s = *state;
    if (s.send != SendState::Idle || s.waiting.empty()) return;
    s.current = std::move(s.waiting.front());
    s.waiting.pop_front();
    s.send = SendState::Sending;
    post = *s.current;
    function = s.post;
    generation = s.generation;
  }
  std::weak_ptr<State> weak = state;
  auto done = [weak, generation](PostOutcome outcome) {
    std::shared_ptr<State> s = weak.lock();
    if (!s) return;
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      if (s->generation != generation) return;
    }
    Finish(s, outcome);
  };
  // Whatever starting the post logs is not turned into an error report.
  ReportGuard guard;
  if (!function || !function(post, done)) Finish(state, PostOutcome::Failed);
}

void ReportSender::Finish(const std::shared_ptr<State>& state, PostOutcome outcome) {
  uint64_t droppedNote = 0;
  bool firstDrop = false;
  bool refused = false;
  bool next = false;
  int64_t settled = 0;  // the journal row to forget
  std::shared_ptr<engine::ReportJournal> journal;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    State& s = *state;
    if (s.send != SendState::Sending) return;
    journal = s.journal;
    if (outcome != PostOutcome::Failed && s.current) settled = s.current->journalId;
    if (outcome == PostOutcome::Failed) {
      // Back to the head of the queue, unless newer reports took all the room meanwhile.
      if (s.current && s.waiting.size() < s.capacity) {
        s.waiting.push_front(std::move(*s.current));
      } else if (s.current) {
        firstDrop = s.droppedUnreported == 0;
        ++s.dropped;
        ++s.droppedUnreported;
      }
      s.current.reset();
      s.send = SendState::Failed;
    } else {
      s.current.reset();
      if (outcome == PostOutcome::Delivered) {
        ++s.delivered;
        s.backoff.Success();
        droppedNote = s.droppedUnreported;
        s.droppedUnreported = 0;
      } else {
        refused = true;
      }
      s.send = SendState::Idle;
      next = !s.waiting.empty();
    }
  }
  if (journal && settled > 0) journal->Remove(settled);
  if (firstDrop) engine::Log::Warning("[Report] " + state->name + " queue full, dropping the oldest reports");
  if (droppedNote > 0) {
    engine::Log::Warning("[Report] " + state->name + ": " + std::to_string(droppedNote) +
                         " reports were dropped while the endpoint could not take them");
  }
  if (refused) engine::Log::Warning("[Report] " + state->name + " report refused by the endpoint, dropped");
  if (next) StartNext(state);
}

void ReportSender::SetJournal(std::shared_ptr<engine::ReportJournal> journal, const std::string& url,
                              int timeoutMs) {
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
  s.current.reset();
  s.send = SendState::Idle;
  s.backoff.Success();
  s.dropped = s.droppedUnreported = s.delivered = 0;
  ++s.generation;
}

size_t ReportSender::capacity() const { return state_->capacity; }
size_t ReportSender::queued() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->waiting.size() + (state_->current ? 1 : 0);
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
