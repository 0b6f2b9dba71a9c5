// ringfall: the game program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/balance/balance.h"
#include "app/cli_options.h"
#include "app/desktop_app.h"
#include "app/program.h"
#include "app/window/window.h"
#include "data/table_check.h"
#include "engine/core/data_folder.h"

// Runs the first mode that applies and returns its exit code, so the order of the tests decides
// which one wins when several options are set.
int main(int argc, char** argv) {
  const ringfall::app::CliResult cli = ringfall::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!cli.options) {
    // Exit code 0 means the early stop is no error, so its message goes to stdout and errors go to
    // stderr.
    std::FILE* out = cli.exitCode == 0 ? stdout : stderr;
    std::fprintf(out, "%s\n", cli.message.c_str());
    return cli.exitCode;
  }
  // Answered before the data checks, so this query needs no data folder.
  if (cli.options->hasWindowSupport) return ringfall::app::CanOpenWindow() ? 0 : 1;
  if (const engine::DataSearch& data = engine::ProgramDataFolder(); !data.Found()) {
    std::fprintf(stderr, "ringfall: %s\n", data.ErrorText().c_str());
    return 1;
  }
  // Levels built from a damaged table would be wrong without a word.
  if (const auto tables = data::CheckPackagedTables(); !tables) {
    std::fprintf(stderr, "ringfall: %s; the game cannot start on it\n", tables.error().c_str());
    return 1;
  }
  if (cli.options->balanceWorker) return ringfall::app::RunBalanceWorker(*cli.options);
  if (!cli.options->balanceReport.empty()) return ringfall::app::RunBalanceReport(*cli.options);
  if (!cli.options->headless) {
    const ringfall::app::DesktopResult desktop = ringfall::app::RunDesktop(*cli.options);
    // Only NoDisplay falls through, to the same RunProgram call that serves headless runs.
    if (desktop.status != ringfall::app::DesktopStatus::NoDisplay) return desktop.exitCode;
  }
  return ringfall::app::RunProgram(*cli.options);
}
