/*
 * Finds a resource's bytes by name, looking first at the in-memory overrides and then at files
 * under a root folder. Load checks the name, gets the root from Root and tries the bare path
 * before a fixed list of extensions. The root is worked out on first use and then kept, and it
 * shares one mutex with the overrides. Files are read without that lock.
 */
#include "engine/core/resources.h"

#include "engine/core/data_folder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

struct ResourceState {
  std::mutex mutex;
  std::string root;
  // An entry holding nullopt hides a file of that name, while a missing entry lets Load go on to
  // the files.
  std::map<std::string, std::optional<std::string>> overrides;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

std::string DefaultRoot() {
  const DataSearch& data = ProgramDataFolder();
  return data.Found() ? (data.folder / "Resources").string() : std::string();
}

// Names never leave the resource folder: no absolute paths, no "..".
bool IsSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  // Whole path components are compared, so "a/../b" is refused but "a..b" passes.
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

std::string Resources::Root() {
  std::lock_guard<std::mutex> lock(State().mutex);
  if (State().root.empty()) State().root = DefaultRoot();
  return State().root;
}

std::optional<std::string> Resources::Load(const std::string& name) {
  {
    // This lock must end with the block, because Root takes the same mutex further down.
    std::lock_guard<std::mutex> lock(State().mutex);
    auto it = State().overrides.find(name);
    if (it != State().overrides.end()) return it->second;
  }
  if (!IsSafeName(name)) return std::nullopt;
  const std::string root = Root();
  if (root.empty()) return std::nullopt;  // no data folder: never read the working folder instead
  const std::filesystem::path base = std::filesystem::path(root) / name;
  if (auto bytes = ReadFile(base)) return bytes;
  static const char* const kExtensions[] = {".csv", ".txt", ".json", ".bytes", ".asset"};
  for (const char* ext : kExtensions) {
    // The extension is added, not substituted: "GradeSet" tries "GradeSet.csv", then
    // "GradeSet.txt" and so on, and the first readable file wins.
    if (auto bytes = ReadFile(base.string() + ext)) return bytes;
  }
  return std::nullopt;
}

void Resources::Override(const std::string& name, std::optional<std::string> bytes) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().overrides[name] = std::move(bytes);
}

void Resources::ClearOverrides() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().overrides.clear();
}

}  // namespace engine
