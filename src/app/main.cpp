// ringfall: the game program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli_options.h"

int main(int argc, char** argv) {
  const app::CliResult cli = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!cli.options) {
    std::fputs(cli.message.c_str(), cli.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', cli.exitCode == 0 ? stdout : stderr);
    return cli.exitCode;
  }
  if (cli.options->hasWindowSupport) return 1;
  std::printf("ringfall: headless=%d frames=%d\n", cli.options->headless ? 1 : 0, cli.options->frames);
  return 0;
}
