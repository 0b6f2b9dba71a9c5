#pragma once
// Loads the bytes of a packaged text resource or a file and hands them to
// loadData. The base class stores nothing; subclasses decode and parse.

#include <cstdint>
#include <optional>
#include <string>

class BaseLoader {
 public:
  BaseLoader();
  virtual ~BaseLoader();
  BaseLoader(const BaseLoader&) = default;
  BaseLoader& operator=(const BaseLoader&) = default;

  // Loads the resource named by `filename` without its extension
  // ("GradeSet.csv" -> "GradeSet"). Returns false when it is missing.
  bool loadFileFromResources(const std::string& filename);

  // Reads a whole file from a path.
  virtual bool loadFileImpl(const std::string& path);
  // A resource as found by the resource store: nothing when it is absent.
  virtual bool loadAssetImpl(const std::optional<std::string>& asset);
  virtual bool loadData(const std::string& bytes);

  std::string _basename;
  int64_t _filelength = 0;
  std::string _filename;
};
