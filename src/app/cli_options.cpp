/*
 * Turns the argument list into a CliOptions value, or into a message with an exit code.
 * ParseCommandLine binds each option to a field of a local CliOptions, so the library fills the
 * struct while parsing and the validators refuse bad values on the way. What needs more than one
 * value or a count is settled after the parse: the window size, the "was it given" flags and the
 * clash of --headless with --screenshot. The filled struct reaches the caller only when these
 * checks have passed too.
 */
#include "app/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cash_rewards/panel_preview.h"
#include "config/remote_address.h"
#include "menus/screen_opener.h"
#include "replay/replay_file.h"

namespace ringfall::app {

// Splits at the first "x" or "X" and reads both sides as plain digits: "960x540" splits at index 3
// into 960 and 540. A second "x" lands in the height text and fails there, as do blanks, signs and
// an empty side. `width` and `height` are written only on success, so a caller's defaults survive
// a failure.
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error) {
  const size_t x = text.find_first_of("xX");
  auto number = [](const std::string& digits, int& out) {
    // The six-digit cap keeps std::stoi from throwing: the largest text that passes, 999999, fits
    // an int. Sizes too big for a window are refused by the range check further down.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    out = std::stoi(digits);
    return true;
  };
  int w = 0, h = 0;
  // The npos test has to come first; without an "x", x + 1 would wrap to 0 and the whole text
  // would be read as the height.
  if (x == std::string::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) {
    error = "'" + text + "' is not WIDTHxHEIGHT (e.g. 960x540)";
    return false;
  }
  // Both limits are inclusive: 320x320 passes, 319x900 does not.
  if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide || h > kMaxWindowSide) {
    error = "'" + text + "' is outside " + std::to_string(kMinWindowWidth) + "x" + std::to_string(kMinWindowHeight) +
            " .. " + std::to_string(kMaxWindowSide) + "x" + std::to_string(kMaxWindowSide);
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool IsServerAddress(const std::string& value) {
  return value.rfind("https://", 0) == 0 && OrvoGames::Config::IsUsableBaseAddress(value);
}

CliResult ParseCommandLine(const std::vector<std::string>& args) {
  CliOptions o;
  CLI::App cli{"Ringfall: turn the tower, drop the ball through the gaps.", "ringfall"};
  cli.add_flag("--headless", o.headless, "Run without a window, at full speed on a fixed step");
  cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
  cli.add_option("--levels", o.levels, "Play N levels, print a summary line and exit")->check(CLI::Range(0, 100000));
  // Validators run only on values that were given, so the default of -1 (the profile's level)
  // stays out of the user's reach but is still valid in the struct.
  cli.add_option("--start-level", o.startLevel, "Start at level L (zero-based)")->check(CLI::Range(0, 1000000));
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_option("--profile-dir", o.profileDir, "Folder of the player profile");
  cli.add_option("--lang", o.lang, "Language code (en, de, it, es, pt, ja, zh, fr, ru)");
  // The option's pointer is kept because the panel, record and replay options below declare their
  // dependencies on it.
  auto* server =
      cli.add_option("--server", o.server, "The game's server (https://host[:port]); without it the game stays offline")
          ->check(CLI::Validator(
              [](std::string& value) {
                return IsServerAddress(value) ? std::string() : std::string("must be an https:// address with a host");
              },
              "URL"));
  cli.add_option("--ca-file", o.caFile, "CA certificates to trust instead of the system's store")
      ->check(CLI::ExistingFile);
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 1 << 30));
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
  cli.add_option("--ui-dump", o.uiDump,
                 "After the last frame, write the window size and every visible widget as JSON to FILE");
  // Held as text during the parse, since one argument fills two fields; ParseWindowSize splits it
  // afterwards.
  std::string windowSize;
  cli.add_option("--window-size", windowSize, "Open the window (or the hidden screenshot window) at WxH pixels");
  cli.add_option("--screen", o.screen, "Open this screen at start (a look at its layout)")
      ->check(CLI::IsMember(ringfall::menus::ScreenNames()));
  cli.add_option("--fps-log", o.fpsLog, "Write per-frame timings to FILE");
  cli.add_flag("--reset-profile", o.resetProfile, "Delete the saved profile before starting");
  cli.add_flag("--dev", o.dev, "Enable development aids");
  cli.add_flag("--verbose", o.verbose, "Print info log lines too");
  cli.add_flag("--force-error", o.forceError, "Log one error at start (checks the error reports end to end)");
  cli.add_flag("--ads", o.ads, "Autoplay with the ads of the configuration (the simulated SDK, fixed seed)");
  // Without a server the cash-reward client never starts, so the panel would never open.
  cli.add_option("--red-packet-panel", o.redPacketPanel,
                 "Open this cash-reward panel once the client has started (a look at its layout; needs --server)")
      ->check(CLI::IsMember(ringfall::cash_rewards::PreviewPanelNames()))
      ->needs(server);
  auto* record = cli.add_option("--record", o.record,
                                "Write a replay of the run to FILE (a new or regular file in an existing folder)")
                     ->check(CLI::Validator(
                         [](std::string& value) {
                           const auto allowed = replay::CheckReplayTarget(value, true);
                           return allowed ? std::string() : allowed.error();
                         },
                         "FILE"));
  auto* replay = cli.add_option("--replay", o.replay, "Play the replay FILE back and check it ends the same")
                     ->check(CLI::ExistingFile);
  // Exclusion works in both directions, so one call covers the pair whichever option comes first
  // on the command line.
  record->excludes(replay);
  replay->excludes(server);
  record->excludes(server);
  // The simulated ad SDK answers on its own threads.
  record->excludes("--ads");
  cli.add_flag("--has-window-support", o.hasWindowSupport, "Exit 0 when a window can be opened");
  cli.add_option("--bot-skill", o.botSkill,
                 "How well the bot plays, 0 (beginner) to 1 (sharpest; the --autoplay default)")
      ->check(CLI::Validator(
          [](std::string& value) {
            // Range alone lets "nan" through: it compares false both ways.
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            // `end` still at the start means no number was read (empty text or "abc"); `*end` not
            // at the terminator means something trails it, as in "0.5x". The default of -1 never
            // passes through here and still means "the mode's default".
            const bool ok = end != value.c_str() && *end == '\0' && std::isfinite(v) && v >= 0.0 && v <= 1.0;
            return ok ? std::string() : std::string("must be a number from 0 to 1");
          },
          "0..1"));
  cli.add_option("--balance-report", o.balanceReport, "Play levels 1..N with the bot and write a report into DIR");
  cli.add_option("--runs", o.runs, "Balance report: plays of every level")->check(CLI::Range(1, 1000));
  cli.add_option("--jobs", o.jobs, "Balance report: worker processes at once (0: one per core)")
      ->check(CLI::Range(0, 256));
  cli.add_flag("--check-curve", o.checkCurve,
               "Balance report: play every skill of the target curve (or the --bot-skill one) and the hell stages; "
               "exit 4 when the measured curve leaves the target");
  // An empty group name keeps an option out of the --help text while it still parses.
  cli.add_flag("--balance-worker", o.balanceWorker)->group("");  // one level of a report, run by the report itself
  cli.add_option("--hell-stage", o.hellStage)->group("")->check(CLI::Range(1, 19));  // a worker's hell stage
  cli.footer(
      "Environment:\n"
      "  RINGFALL_RESOURCES=DIR      The game's data folder (it holds Resources/, Sounds/ and Sprites/).\n"
      "                              Without it: ../share/ringfall beside the program when installed,\n"
      "                              or the source tree's assets/ for a program in its build folder.\n"
      "Files:\n"
      "  The profile lives in --profile-dir, else $XDG_DATA_HOME/ringfall, else ~/.local/share/ringfall.\n"
      "  Warnings and errors go to standard error (info lines too with --verbose); there is no log file.");

  // The vector overload of parse() takes its arguments from the back, so they must be handed over
  // in reverse; in normal order an option's value would be read before its name.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  CliResult result;
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so this handler must stay ahead of the general one, or
    // --help would end as an error with code 2. Here exitCode keeps its 0 and `options` stays
    // empty, which tells the caller to print the message and exit.
    result.message = cli.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.message = std::string("ringfall: ") + e.what() + "\nRun with --help for more information.";
    return result;
  }
  // The value alone cannot show this: an explicit "--seed 1" equals the default. The count of
  // occurrences tells them apart, and the same holds for --runs.
  o.seedGiven = cli.count("--seed") > 0;
  o.runsGiven = cli.count("--runs") > 0;
  if (!windowSize.empty()) {
    std::string error;
    // Writes straight into the options; without --window-size both fields keep 0, which stands for
    // the default window.
    if (!ParseWindowSize(windowSize, o.windowWidth, o.windowHeight, error)) {
      result.exitCode = 2;
      result.message = "ringfall: --window-size: " + error + "\nRun with --help for more information.";
      return result;
    }
  }
  if (o.headless && !o.screenshot.empty()) {
    result.exitCode = 2;
    result.message =
        "ringfall: --screenshot renders on a (hidden) window, which --headless never opens; leave out --headless\n"
        "Run with --help for more information.";
    return result;
  }
  // The only place where `options` is set, so its presence means that every check above has
  // passed.
  result.options = o;
  return result;
}

}  // namespace ringfall::app
