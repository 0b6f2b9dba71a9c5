#pragma once
// PNG files in and out (stb): sprites are read as RGBA8, screenshots are
// written opaque. Rows are top first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ringfall::app {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
};

// Nothing, with a warning, for a missing or undecodable file.
std::optional<RgbaImage> LoadPng(const std::string& path);
// The same for bytes already read; `what` names them in the warning.
std::optional<RgbaImage> DecodePng(const std::string& bytes, const std::string& what);
// False, with an error line, when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace ringfall::app
