// Texture and sprite files on arbitrary bytes: the PNG decoding the window
// does for materials' textures and the interface sprites. The front end is
// not part of the game library the fuzz targets link, so its decoder (and
// the stb implementation it uses) is compiled in here.
#include <cstddef>
#include <cstdint>
#include <string>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#undef STB_IMAGE_IMPLEMENTATION
#undef STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic pop

#include "app/image/png_file.cpp"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<ringfall::app::RgbaImage> image = ringfall::app::DecodePng(bytes, "fuzz input");
  if (image) {
    if (image->width <= 0 || image->height <= 0 || image->width > 4096 || image->height > 4096) __builtin_trap();
    if (image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4) __builtin_trap();
  }
  return 0;
}
