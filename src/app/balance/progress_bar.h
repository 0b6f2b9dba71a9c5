#pragma once
// Progress of the report on a terminal: a bar redrawn in place when the
// stream is a terminal, else one plain line per tenth done.

#include <cstdio>

namespace ringfall::app {

class ProgressBar {
 public:
  ProgressBar(int total, bool terminal, std::FILE* out) : total_(total), terminal_(terminal), out_(out) {}
  void Update(int done, int failed);
  // Ends the bar's line.
  void Finish();

 private:
  int total_;
  bool terminal_;
  std::FILE* out_;
  int lastTenth_ = 0;
  int lastWidth_ = -1;
};

}  // namespace ringfall::app
