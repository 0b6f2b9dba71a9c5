/*
 * Finds the game's data by testing a short list of candidate folders derived from an override or
 * from the executable's path. Each candidate tried is recorded, so a failed search can list them
 * in its error text. ProgramDataFolder feeds the real environment and path into FindDataFolder,
 * which takes both as inputs; FindProgramFile reuses the same path rules for single files but
 * ignores the override.
 */
#include "engine/core/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Build folders keep their programs at the top or a few folders below it.
constexpr int kMarkerLevelsUp = 3;

// The error-code overload makes a path that cannot be checked count as no data folder instead of
// throwing.
bool IsDataFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "Resources" / "Localization.csv", ec);
}

fs::path InstalledShare(const fs::path& executable) {
  // /opt/x/bin/game gives /opt/x/share/ringfall; the dots are folded as text, without touching the
  // disk.
  return (executable.parent_path() / ".." / "share" / "ringfall").lexically_normal();
}

// The source tree named by the nearest build folder's marker, if any.
std::optional<fs::path> SourceTreeOfBuild(const fs::path& executable) {
  fs::path dir = executable.parent_path();
  // Levels 0 to 3 check the executable's own folder and up to three above it; the nearest marker
  // that opens decides, even when damaged.
  for (int level = 0; level <= kMarkerLevelsUp && !dir.empty(); ++level) {
    std::ifstream in(dir / kSourceTreeMarker);
    if (in) {
      std::string line;
      std::getline(in, line);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      const fs::path tree(line);
      if (tree.is_absolute()) return tree;
      return std::nullopt;  // a damaged marker names nothing
    }
    // The root is its own parent, so the climb ends here.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::nullopt;
}

}  // namespace

std::string DataSearch::ErrorText() const {
  std::string text = "the game's data (Resources/Localization.csv and the rest) was not found";
  if (!overrideValue.empty()) text += " in RINGFALL_RESOURCES=" + overrideValue;
  text += "; searched:";
  if (searched.empty()) text += " nowhere (the program's own path is unknown)";
  for (const fs::path& place : searched) text += "\n  " + place.string();
  if (!hint.empty()) {
    text += "\n" + hint + ".";
  } else if (overrideValue.empty()) {
    text += "\nSet RINGFALL_RESOURCES to the folder that holds Resources/, Sounds/ and Sprites/.";
  }
  return text;
}

DataSearch FindDataFolder(const DataSearchInputs& inputs) {
  DataSearch search;
  search.overrideValue = inputs.overrideValue;
  auto look = [&search](const fs::path& place) {
    search.searched.push_back(place);
    if (IsDataFolder(place)) search.folder = place;
    return search.Found();
  };
  // An override that fails still ends the search, so a wrong value is reported instead of falling
  // back to other data.
  if (!inputs.overrideValue.empty()) {
    // Kept absolute, so the error and child processes name the same place.
    std::error_code ec;
    const fs::path given(inputs.overrideValue);
    const fs::path absolute = fs::absolute(given, ec);
    const fs::path place = ec ? given : absolute.lexically_normal();
    // A value of /g/Resources fails the test when it has no Resources inside, but holding
    // Localization.csv itself it earns the hint.
    if (!look(place) && fs::is_regular_file(place / "Localization.csv", ec)) {
      search.hint = "RINGFALL_RESOURCES names the Resources folder itself; name the folder that holds it";
    }
    return search;
  }
  if (inputs.executable.empty()) return search;
  if (look(InstalledShare(inputs.executable))) return search;
  if (const auto tree = SourceTreeOfBuild(inputs.executable)) look(*tree / "assets");
  return search;
}

const DataSearch& ProgramDataFolder() {
  // Initialised on the first call, once even across threads; later changes to the variable have no
  // effect.
  static const DataSearch search = [] {
    DataSearchInputs inputs;
    if (const char* env = std::getenv("RINGFALL_RESOURCES")) inputs.overrideValue = env;
    inputs.executable = ExecutablePath();
    return FindDataFolder(inputs);
  }();
  return search;
}

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path path = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : path;
}

fs::path FindProgramFile(const fs::path& executable, const std::string& installed, const std::string& inTree) {
  if (executable.empty()) return {};
  std::error_code ec;
  const fs::path share = InstalledShare(executable) / installed;
  if (fs::is_regular_file(share, ec)) return share;
  if (const auto tree = SourceTreeOfBuild(executable)) {
    const fs::path file = *tree / inTree;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

}  // namespace engine
