// ringfall: the game program.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  CLI::App app{"Ringfall"};
  bool headless = false;
  int frames = 0;
  app.add_flag("--headless", headless, "Run without a window at full speed");
  app.add_option("--frames", frames, "Stop after N frames");
  std::string profileDir;
  bool hasWindowSupport = false;
  app.add_option("--profile-dir", profileDir, "Folder of the player profile");
  app.add_flag("--has-window-support", hasWindowSupport, "Exit 0 when this build can open a window");
  CLI11_PARSE(app, argc, argv);
  if (hasWindowSupport) return 1;
  engine::Log::Info("ringfall starting");
  std::printf("ringfall: headless=%d frames=%d\n", headless ? 1 : 0, frames);
  return 0;
}
