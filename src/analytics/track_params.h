#pragma once
// TrackParams: the string-to-string dictionary an event carries. Keys keep
// the order in which they were first added; setting a key again replaces its
// value in place. Small by design (a handful of entries), so a vector.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace OrvoGames::Tracking {

class TrackParams {
 public:
  using Entry = std::pair<std::string, std::string>;

  TrackParams() = default;
  TrackParams(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
  }

  void Set(const std::string& key, const std::string& value) {
    for (Entry& e : entries_) {
      if (e.first == key) {
        e.second = value;
        return;
      }
    }
    entries_.emplace_back(key, value);
  }
  // The value of `key`, or nullptr.
  const std::string* Find(const std::string& key) const {
    for (const Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  void Clear() { entries_.clear(); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const TrackParams&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace OrvoGames::Tracking
