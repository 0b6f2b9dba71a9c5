#pragma once
// Where the program's data lives (the folder holding Resources/, Sounds/ and
// Sprites/), found at run time from the executable's own path, so one binary
// runs from anywhere:
//   1. $RINGFALL_RESOURCES, when set: the only place looked at;
//   2. <executable folder>/../share/ringfall: an installed program;
//   3. the source tree's assets/ of a build folder: the build folder (the
//      executable's folder or one above it) holds a marker file naming its
//      source tree, written when the build is configured.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Name of the marker file a build folder holds: one line, the absolute path
// of the source tree it was configured from.
inline constexpr const char* kSourceTreeMarker = "ringfall-source-tree.txt";

struct DataSearch {
  std::filesystem::path folder;                 // empty when nothing was found
  std::vector<std::filesystem::path> searched;  // every place looked at, in order
  std::string overrideValue;                    // RINGFALL_RESOURCES as given, if set
  std::string hint;                             // what to change, when the search can tell

  bool Found() const { return !folder.empty(); }
  // The error to show when nothing was found: what is missing and every place searched.
  std::string ErrorText() const;
};

struct DataSearchInputs {
  std::string overrideValue;         // RINGFALL_RESOURCES, empty when unset
  std::filesystem::path executable;  // the running program's path
};

// Looks in the places above, in order; the first folder with
// Resources/Localization.csv wins.
DataSearch FindDataFolder(const DataSearchInputs& inputs);
// Same, from $RINGFALL_RESOURCES and /proc/self/exe; searched once, then remembered.
const DataSearch& ProgramDataFolder();

// The running program's path (empty if the system does not tell).
std::filesystem::path ExecutablePath();

// Files that travel with the program outside the data folder (the dev
// server's rules): <executable folder>/../share/ringfall/<installed>, else
// <source tree>/<inTree> for a program in a build folder. Empty when neither exists.
std::filesystem::path FindProgramFile(const std::filesystem::path& executable, const std::string& installed,
                                      const std::string& inTree);

}  // namespace engine
