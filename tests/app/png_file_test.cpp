/*
 * Tests PNG writing and reading through real files in the temporary folder and through byte
 * strings held in memory. A round trip shows which channels survive, and bad input must give an
 * empty result and a warning rather than a crash. The last test writes a good image, reads its
 * bytes back and damages copies of them, so each case differs from a decodable file in one known
 * way.
 */
#include "app/image/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log_capture.h"

namespace ringfall::app {
namespace {

TEST(PngFile, WritesOpaqueAndReadsBack) {
  RgbaImage img{3, 2, {}};
  // Each pixel gets its own red and green, so swapped rows or columns would show. Red ends at 5 *
  // 40 = 200, which still fits a byte, and the alpha of 10 is there to be replaced by 255.
  for (int i = 0; i < 6; ++i) img.pixels.insert(img.pixels.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, 10});
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ringfall_png_test_" + std::to_string(::getpid()) + ".png")).string();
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
  // Counted before the WritePng calls below, so the three warnings belong to the two decodes and
  // the load.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
  EXPECT_FALSE(WritePng("/no/such/folder/x.png", RgbaImage{1, 1, {0, 0, 0, 0}}));
  // Four channels for 2 by 2 pixels need 16 bytes, and 4 are given.
  EXPECT_FALSE(WritePng("/tmp/x.png", RgbaImage{2, 2, {0, 0, 0, 0}})) << "pixels do not match the size";
}

// A sound PNG with one chunk damaged the ways the decoder mishandles: each is
// refused before decoding with a warning that names the damage.
TEST(PngFile, DamagedChunksAreRefusedBeforeDecoding) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("ringfall_png_damage_" + std::to_string(::getpid()) + ".png"))
                               .string();
  ASSERT_TRUE(WritePng(path, RgbaImage{2, 2, std::vector<uint8_t>(16, 200)}));
  std::ifstream in(path, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  ASSERT_TRUE(DecodePng(good, "good"));
  // A PNG chunk is a four-byte big-endian length, a four-byte type, the data and a four-byte
  // checksum. The length field of this chunk therefore starts at idat - 4, where both edits below
  // are made.
  const size_t idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);

  std::string huge = good;  // the IDAT claims 2 GiB
  huge.replace(idat - 4, 4, std::string("\x7f\xff\xff\xf0", 4));
  std::string empty = good;  // a zero-length IDAT spliced in front of the real one
  // The explicit count of 12 covers length, type and checksum. Without it the string would end at
  // its first zero byte and nothing would be inserted.
  empty.insert(idat - 4, std::string("\0\0\0\0IDAT\0\0\0\0", 12));
  // The end chunk has no data and takes up the last 12 bytes of the file. Dropping 6 bytes cuts it
  // in half, while dropping 12 removes it whole and leaves the chunks before it intact.
  const struct {
    const char* name;
    std::string bytes;
    const char* damage;
  } cases[] = {
      {"huge", huge, "a chunk longer than the file"},
      {"empty", empty, "an empty image data chunk"},
      {"cut", good.substr(0, good.size() - 6), "a cut-off chunk"},
      {"no end", good.substr(0, good.size() - 12), "no end chunk"},
      {"other format", "P6 2 2 255\n" + std::string(12, '\x40'), "not a PNG"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps an earlier case's warning from satisfying this one.
    engine::LogCapture log;
    EXPECT_FALSE(DecodePng(c.bytes, c.name)) << c.name;
    EXPECT_TRUE(log.Contains(c.damage)) << c.name;
  }
}

}  // namespace
}  // namespace ringfall::app
