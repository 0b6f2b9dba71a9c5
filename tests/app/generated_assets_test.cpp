// The committed sounds and sprites are what their generators make.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/image/png_file.h"

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GeneratedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("python3 -c 'import zlib, wave' > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    // A folder of its own: the sound and sprite cases may run at the same time.
    std::string pattern = (fs::temp_directory_path() / "ringfall_gen_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    out_ = pattern;
  }
  void TearDown() override { fs::remove_all(out_); }
  void Run(const std::string& tool, const std::string& outFlag = "--out") {
    const std::string cmd = "python3 '" + std::string(RINGFALL_SOURCE_DIR) + "/tools/" + tool + "' " + outFlag +
                            " '" + out_.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  // Names of the files with `ext` in a folder, sorted.
  static std::vector<std::string> Names(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() == ext) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path out_;
};

TEST_F(GeneratedAssets, SoundsMatchTheGenerator) {
  Run("gen_sounds.py");
  const fs::path committed = fs::path(RINGFALL_SOURCE_DIR) / "assets" / "Sounds";
  ASSERT_EQ(Names(out_, ".wav"), Names(committed, ".wav"));
  for (const std::string& name : Names(out_, ".wav")) {
    const std::string a = Read(out_ / name), b = Read(committed / name);
    ASSERT_EQ(a.size(), b.size()) << name;
    // Samples may differ by one step where a maths library rounds differently.
    int worst = 0;
    for (size_t i = 44; i + 1 < a.size(); i += 2) {
      const int sa = static_cast<int16_t>(static_cast<uint8_t>(a[i]) | (static_cast<uint8_t>(a[i + 1]) << 8));
      const int sb = static_cast<int16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8));
      worst = std::max(worst, std::abs(sa - sb));
    }
    EXPECT_LE(worst, 1) << name;
    EXPECT_EQ(a.substr(0, 44), b.substr(0, 44)) << name << ": header";
  }
}

TEST_F(GeneratedAssets, SpritesMatchTheGenerator) {
  Run("gen_sprites.py");
  const fs::path committed = fs::path(RINGFALL_SOURCE_DIR) / "assets" / "Sprites";
  ASSERT_EQ(Names(out_, ".png"), Names(committed, ".png"));
  for (const std::string& name : Names(out_, ".png")) {
    // Compared as pixels: another zlib may pack the same image differently.
    const auto a = LoadPng((out_ / name).string()), b = LoadPng((committed / name).string());
    ASSERT_TRUE(a && b) << name;
    ASSERT_EQ(a->width, b->width) << name;
    ASSERT_EQ(a->height, b->height) << name;
    int worst = 0;
    for (size_t i = 0; i < a->pixels.size(); ++i) worst = std::max(worst, std::abs(a->pixels[i] - b->pixels[i]));
    EXPECT_LE(worst, 1) << name;
  }
}

TEST_F(GeneratedAssets, ProgramIconsMatchTheGenerator) {
  Run("gen_sprites.py", "--app-icons");
  const fs::path committed = fs::path(RINGFALL_SOURCE_DIR) / "packaging" / "icons" / "hicolor";
  for (const int size : {48, 64, 128, 256, 512}) {
    const fs::path file = fs::path(std::to_string(size) + "x" + std::to_string(size)) / "apps" / "ringfall.png";
    const auto made = LoadPng((out_ / file).string()), shipped = LoadPng((committed / file).string());
    ASSERT_TRUE(made && shipped) << file;
    ASSERT_EQ(shipped->width, size) << file;
    ASSERT_EQ(shipped->height, size) << file;
    ASSERT_EQ(made->pixels.size(), shipped->pixels.size()) << file;
    int worst = 0;
    for (size_t i = 0; i < made->pixels.size(); ++i) {
      worst = std::max(worst, std::abs(made->pixels[i] - shipped->pixels[i]));
    }
    EXPECT_LE(worst, 1) << file;
  }
  const fs::path svg = fs::path("scalable") / "apps" / "ringfall.svg";
  EXPECT_EQ(Read(out_ / svg), Read(committed / svg));
  EXPECT_NE(Read(committed / svg).find("<svg"), std::string::npos);
}

TEST_F(GeneratedAssets, SpritesHaveInkAndSoftEdges) {
  // Every sprite shows something, and its edges are anti-aliased (partial alpha).
  const fs::path committed = fs::path(RINGFALL_SOURCE_DIR) / "assets" / "Sprites";
  for (const std::string& name : Names(committed, ".png")) {
    const auto img = LoadPng((committed / name).string());
    ASSERT_TRUE(img) << name;
    int opaque = 0, partial = 0;
    for (size_t i = 3; i < img->pixels.size(); i += 4) {
      opaque += img->pixels[i] == 255;
      partial += img->pixels[i] > 0 && img->pixels[i] < 255;
    }
    EXPECT_GT(opaque + partial, img->width * img->height / 20) << name;
    EXPECT_GT(partial, 0) << name;
  }
}

}  // namespace
}  // namespace ringfall::app
