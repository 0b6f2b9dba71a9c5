/*
 * Turns counts of finished plays into progress output, flushed as it is written; Finish comes
 * after the last Update.
 */
#include "app/balance/progress_bar.h"

#include <string>

namespace ringfall::app {

void ProgressBar::Update(int done, int failed) {
  if (total_ <= 0 || !out_) return;
  const int percent = static_cast<int>(100LL * done / total_);
  if (terminal_) {
    constexpr int kWidth = 40;
    // `done` must stay within 0..total_, or one of the two lengths turns negative. 50 of 200 plays
    // fill 10 of 40 cells.
    const int filled = static_cast<int>(static_cast<long long>(kWidth) * done / total_);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::fprintf(out_, "\r[%s] %3d%% %d/%d plays", bar.c_str(), percent, done, total_);
    if (failed > 0) std::fprintf(out_, ", %d failed", failed);
    lastWidth_ = filled;
  } else {
    const int tenth = percent / 10;
    // Starting from 0, nothing is printed below 10 %; a jump from 19 % to 42 % prints only the 40
    // % line.
    if (tenth <= lastTenth_) return;
    lastTenth_ = tenth;
    std::fprintf(out_, "balance report: %d%% (%d/%d plays%s)\n", tenth * 10, done, total_,
                 failed > 0 ? (", " + std::to_string(failed) + " failed").c_str() : "");
  }
  std::fflush(out_);
}

void ProgressBar::Finish() {
  // `lastWidth_` stays -1 until a bar is drawn, so an unused bar leaves no blank line.
  if (terminal_ && out_ && lastWidth_ >= 0) {
    std::fprintf(out_, "\n");
    std::fflush(out_);
  }
}

}  // namespace ringfall::app
