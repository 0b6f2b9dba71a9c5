#include "app/image/png_file.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace ringfall::app {

std::optional<RgbaImage> LoadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Warning("image: cannot open " + path);
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodePng(bytes, path);
}

namespace {

// Walks a PNG's chunks up to IEND and names the first damage stb_image
// handles badly: a zero-length IDAT (copied through a null buffer) or a chunk
// that runs past the end of the file (the decoder grows its buffer to the
// claimed length before finding the data missing). Bytes of any other
// format are refused too: the decoder reads many, and only PNG is ours to read.
// Empty when sound.
std::string ChunkDamage(const std::string& bytes) {
  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) return "not a PNG";
  size_t at = 8;
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) return "a cut-off chunk";
    const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    const uint32_t length = (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
    const bool imageData = bytes.compare(at + 4, 4, "IDAT") == 0;
    if (imageData && length == 0) return "an empty image data chunk";
    if (length > bytes.size() - at - 12) return "a chunk longer than the file";
    if (bytes.compare(at + 4, 4, "IEND") == 0) return {};
    at += 12 + static_cast<size_t>(length);
  }
  return "no end chunk";
}

}  // namespace

std::optional<RgbaImage> DecodePng(const std::string& bytes, const std::string& what) {
  const std::string& path = what;
  constexpr size_t kMaxBytes = 64u << 20;
  constexpr int kMaxSide = 4096;  // a texture never needs more; a tiny file may claim more
  if (bytes.empty() || bytes.size() > kMaxBytes) {
    engine::Log::Warning("image: " + path + " is empty or too large");
    return std::nullopt;
  }
  if (const std::string damage = ChunkDamage(bytes); !damage.empty()) {
    engine::Log::Warning("image: " + path + " is damaged: " + damage);
    return std::nullopt;
  }
  int probeW = 0, probeH = 0, probeComp = 0;
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &probeW,
                            &probeH, &probeComp) == 0 ||
      probeW <= 0 || probeH <= 0 || probeW > kMaxSide || probeH > kMaxSide) {
    engine::Log::Warning("image: " + path + " is not an image of a usable size");
    return std::nullopt;
  }
  int w = 0, h = 0, comp = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &comp, 4);
  if (data == nullptr) {
    engine::Log::Warning("image: cannot decode " + path + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
  const size_t expected = static_cast<size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
    engine::Log::Error("image: nothing to write to " + path);
    return false;
  }
  // Screenshots are opaque: drop the alpha the blending left behind.
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
  for (size_t i = 0, j = 0; i < expected; i += 4, j += 3) {
    rgb[j] = image.pixels[i];
    rgb[j + 1] = image.pixels[i + 1];
    rgb[j + 2] = image.pixels[i + 2];
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3) == 0) {
    engine::Log::Error("image: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace ringfall::app
