/*
 * Fetches content from the resource store or from disk, notes its name and size, and passes it to
 * the virtual loadData, whose result becomes the result of the load. Both routes set _filename
 * before the fetch is checked, so the log messages name the right source. _filelength changes only
 * once the content is there, so a failed fetch leaves the previous length.
 */
#include "data/base_loader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/resources.h"

BaseLoader::BaseLoader() = default;
BaseLoader::~BaseLoader() = default;

bool BaseLoader::loadFileFromResources(const std::string& filename) {
  const size_t dot = filename.rfind('.');
  const std::string resourceName = dot == std::string::npos ? filename : filename.substr(0, dot);
  _filename = "assets/Resources/" + filename;
  if (dot == std::string::npos) _filename += ".asset";
  return loadAssetImpl(engine::Resources::Load(resourceName));
}

bool BaseLoader::loadAssetImpl(const std::optional<std::string>& asset) {
  if (!asset) {
    engine::Log::Warning("[BaseLoader] load asset error: " + _filename);
    return false;
  }
  _filelength = static_cast<int64_t>(asset->size());
  return loadData(*asset);
}

bool BaseLoader::loadFileImpl(const std::string& path) {
  _filename = path;
  auto fail = [this](const std::string& why) {
    engine::Log::Error("[BaseLoader] load file (" + _filename + ") error : " + why);
    return false;
  };
  std::error_code ec;
  // With the error_code overload a failed lookup is reported through ec instead of being thrown.
  if (!std::filesystem::is_regular_file(path, ec)) {
    return fail(ec ? ec.message() : std::string("not a regular file"));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail("read failed");
  _filelength = static_cast<int64_t>(bytes.size());
  return loadData(bytes);
}

bool BaseLoader::loadData(const std::string& /*bytes*/) { return true; }
