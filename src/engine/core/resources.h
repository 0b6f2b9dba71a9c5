#pragma once
// Packaged text and binary assets, addressed by path under assets/Resources.
// A name is given without its extension ("GradeSet" finds "GradeSet.csv"),
// as the game's loaders ask for them. Tests may put in-memory overrides in
// front of the files.

#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  // Folder that holds the resources: Resources/ of the program's data folder
  // (see data_folder.h), empty when there is none.
  static std::string Root();

  // The bytes of resource `name` (no extension needed), or nothing when absent.
  static std::optional<std::string> Load(const std::string& name);

  // In-memory resources that shadow files; std::nullopt marks a name as absent.
  static void Override(const std::string& name, std::optional<std::string> bytes);
  static void ClearOverrides();
};

}  // namespace engine
