#include "app/image/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log_capture.h"

namespace app {
namespace {

TEST(PngFile, WritesOpaqueAndReadsBack) {
  RgbaImage img{3, 2, {}};
  for (int i = 0; i < 6; ++i) img.pixels.insert(img.pixels.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, 10});
  const std::string path = (std::filesystem::temp_directory_path() / "ringfall_png_test.png").string();
  ASSERT_TRUE(WritePng(path, img));
  const auto back = LoadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(back->pixels[i * 4], i * 40);
    EXPECT_EQ(back->pixels[i * 4 + 1], 255 - i);
    EXPECT_EQ(back->pixels[i * 4 + 3], 255) << "screenshots carry no transparency";
  }
  std::filesystem::remove(path);
}

TEST(PngFile, BadInputGivesNothingWithAWarning) {
  engine::LogCapture log;
  EXPECT_FALSE(DecodePng("", "empty"));
  EXPECT_FALSE(DecodePng("\x89PNG\r\n\x1a\nnot really", "broken"));
  EXPECT_FALSE(LoadPng("/no/such/file.png"));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
  EXPECT_FALSE(WritePng("/no/such/folder/x.png", RgbaImage{1, 1, {0, 0, 0, 0}}));
  EXPECT_FALSE(WritePng("/tmp/x.png", RgbaImage{2, 2, {0, 0, 0, 0}})) << "pixels do not match the size";
}

}  // namespace
}  // namespace app
