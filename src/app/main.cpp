// ringfall: the game program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/program.h"

int main(int argc, char** argv) {
  const app::CliResult cli = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!cli.options) {
    std::FILE* out = cli.exitCode == 0 ? stdout : stderr;
    std::fprintf(out, "%s\n", cli.message.c_str());
    return cli.exitCode;
  }
  if (cli.options->hasWindowSupport) return 1;
  return app::RunProgram(*cli.options);
}
