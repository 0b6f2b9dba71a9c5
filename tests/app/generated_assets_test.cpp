// The committed sprites and program icons show what they should; that they
// are their generators' output is tools/check_generated.py's (ctest
// generated_assets_agree).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/image/png_file.h"

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, which the size and sample comparisons rely on.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GeneratedAssets : public ::testing::Test {
 protected:
  // Names of the files with `ext` in a folder, sorted.
  static std::vector<std::string> Names(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() == ext) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(GeneratedAssets, ProgramIconsHaveTheirSizes) {
  const fs::path committed = fs::path(RINGFALL_SOURCE_DIR) / "packaging" / "icons" / "hicolor";
  for (const int size : {48, 64, 128, 256, 512}) {
    const fs::path file = fs::path(std::to_string(size) + "x" + std::to_string(size)) / "apps" / "ringfall.png";
    const auto shipped = LoadPng((committed / file).string());
    ASSERT_TRUE(shipped) << file;
    EXPECT_EQ(shipped->width, size) << file;
    EXPECT_EQ(shipped->height, size) << file;
  }
  EXPECT_NE(Read(committed / "scalable" / "apps" / "ringfall.svg").find("<svg"), std::string::npos);
}

TEST_F(GeneratedAssets, SpritesHaveInkAndSoftEdges) {
  // Every sprite shows something, and its edges are anti-aliased (partial alpha).
  const fs::path committed = fs::path(RINGFALL_SOURCE_DIR) / "assets" / "Sprites";
  for (const std::string& name : Names(committed, ".png")) {
    const auto img = LoadPng((committed / name).string());
    ASSERT_TRUE(img) << name;
    int opaque = 0, partial = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3.
    for (size_t i = 3; i < img->pixels.size(); i += 4) {
      opaque += img->pixels[i] == 255;
      partial += img->pixels[i] > 0 && img->pixels[i] < 255;
    }
    // More than a twentieth of the image must be visible: for 64 x 64 pixels, 4096 / 20 = 204, so
    // at least 205.
    EXPECT_GT(opaque + partial, img->width * img->height / 20) << name;
    EXPECT_GT(partial, 0) << name;
  }
}

}  // namespace
}  // namespace ringfall::app
