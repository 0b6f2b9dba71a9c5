#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/csv.h"
#include "engine/core/log_capture.h"
#include "engine/core/resources.h"

namespace {

using namespace std::string_literals;

// One header and two data rows, so length is 2 while getCount() is 3.
const std::string kTable = "id,name,value\nrow1,apple,12\nrow2,pear,-3\n";

// Writes the high byte of each unit first and adds no byte order mark, so callers prepend it. The
// letter A becomes the bytes 00 41.
std::string Utf16BigEndian(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) {
    out.push_back(static_cast<char>(unit >> 8));
    out.push_back(static_cast<char>(unit & 0xFF));
  }
  return out;
}

// ---- decoding

TEST(CsvDecoding, ByteOrderMarksReadExactlyLikePlainText) {
  const CSV plain = [] {
    CSV t;
    t.loadDataPublic(kTable);
    return t;
  }();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf8 bom", "\xEF\xBB\xBF" + kTable},
      {"utf16 be", "\xFE\xFF" + Utf16BigEndian(u"id,name,value\nrow1,apple,12\nrow2,pear,-3\n")},
      {"utf16 be, crlf", "\xFE\xFF" + Utf16BigEndian(u"id,name,value\r\nrow1,apple,12\r\nrow2,pear,-3\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSV table;
    ASSERT_TRUE(table.loadDataPublic(c.bytes));
    EXPECT_EQ(table.m_ArrayData, plain.m_ArrayData);
    EXPECT_EQ(table.getcol("name"), 1);  // the mark is not part of a header cell
    EXPECT_EQ(table.getInt(2, "value"), -3);
  }
}

TEST(CsvDecoding, TextIsDecodedToUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"utf8 kept", "\xE4\xBD\x93\xE5\x8A\x9B", "\xE4\xBD\x93\xE5\x8A\x9B"},
      {"utf16 bmp", "\xFE\xFF\x4F\x53\x52\x9B"s, "\xE4\xBD\x93\xE5\x8A\x9B"},  // 体力
      {"utf16 surrogate pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
      {"utf16 lone high surrogate", "\xFE\xFF\xD8\x3D\x00\x41"s,
       "\xEF\xBF\xBD"
       "A"},
      {"utf16 lone low surrogate", "\xFE\xFF\xDE\x00"s, "\xEF\xBF\xBD"},
      {"utf16 odd byte", "\xFE\xFF\x00\x41\x42"s, "A\xEF\xBF\xBD"},
      {"utf16 mark only", "\xFE\xFF", ""},
      {"utf8 mark only", "\xEF\xBB\xBF", ""},
      {"utf8 truncated", "a\xE4\xBD", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"utf8 stray continuation", "\x80z", "\xEF\xBF\xBDz"},
      {"utf8 overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"utf8 surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"little-endian mark is not recognised", "\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"single FE byte", "\xFE", "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextLoader::Decode(c.bytes), c.text);
    TextLoader loader;
    EXPECT_TRUE(loader.loadData(c.bytes));
    EXPECT_EQ(loader.data(), c.text);
  }
}

// ---- loading from resources and files

class CsvResources : public testing::Test {
 protected:
  void TearDown() override { engine::Resources::ClearOverrides(); }
};

TEST_F(CsvResources, NameWithoutExtensionFindsTheResource) {
  // The override key has no extension, whereas the table records the full path with it.
  engine::Resources::Override("levels", kTable);
  CSV table;
  ASSERT_TRUE(table.loadFileFromResources("levels.csv"));
  EXPECT_EQ(table._filename, "assets/Resources/levels.csv");
  EXPECT_EQ(table._filelength, static_cast<int64_t>(kTable.size()));
  EXPECT_EQ(table.length, 2);
  EXPECT_EQ(table.getString(1, "name"), "apple");
  EXPECT_EQ(table._basename, "");
}

// The lookup key and the recorded path are derived differently: "table.v2.csv" is looked up as
// "table.v2" but recorded with its full name. A name without a dot is looked up as it is.
TEST_F(CsvResources, ResolvedNameDependsOnTheDot) {
  engine::Resources::Override("Configs/levels", kTable);
  engine::Resources::Override("table.v2", kTable);
  struct Case {
    const char* filename;
    const char* resolved;
  };
  const Case cases[] = {
      {"Configs/levels", "assets/Resources/Configs/levels.asset"},  // no dot: ".asset" appended
      {"Configs/levels.txt", "assets/Resources/Configs/levels.txt"},
      {"table.v2.csv", "assets/Resources/table.v2.csv"},  // only the last extension goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filename);
    CSV table;
    EXPECT_TRUE(table.loadFileFromResources(c.filename));
    EXPECT_EQ(table._filename, c.resolved);
    EXPECT_EQ(table.getInt(1, "value"), 12);
  }
}

TEST_F(CsvResources, MissingResourceWarnsAndLeavesTheTableEmpty) {
  // An override of nullopt makes the resource count as missing, so the test does not depend on
  // which assets exist.
  engine::Resources::Override("absent", std::nullopt);
  engine::LogCapture log;
  CSV table;
  EXPECT_FALSE(table.loadFileFromResources("absent.csv"));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[BaseLoader] load asset error: assets/Resources/absent.csv"), 1);
  EXPECT_EQ(table.length, 0);
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(table._filelength, 0);
  EXPECT_EQ(table.getInt(1, "NULL"), 0);
}

// The rows are replaced only once new data has been obtained, so a caller may try another source
// without losing the current table.
TEST_F(CsvResources, AFailedLoadKeepsWhatWasLoadedBefore) {
  CSV table;
  ASSERT_TRUE(table.loadDataPublic(kTable));
  engine::Resources::Override("gone", std::nullopt);
  engine::LogCapture log;
  EXPECT_FALSE(table.loadFileFromResources("gone.csv"));
  EXPECT_EQ(table.length, 2);
}

class CsvFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ringfall_csv_" + std::to_string(::getpid()) + "_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(CsvFiles, LoadsAWholeFile) {
  const std::filesystem::path path = dir_ / "t.csv";
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // the load below.
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF" << kTable;
  CSV table;
  ASSERT_TRUE(table.loadFileImpl(path.string()));
  // The recorded length counts the raw bytes, including the three of the mark that decoding
  // removes.
  EXPECT_EQ(table._filelength, static_cast<int64_t>(kTable.size() + 3));
  EXPECT_EQ(table.getInt(1, "value"), 12);
  EXPECT_EQ(table._filename, path.string());
}

TEST_F(CsvFiles, UnreadablePathsLogAnErrorAndFail) {
  const std::string missing = (dir_ / "missing.csv").string();
  const std::string folder = dir_.string();
  // A folder exists but cannot be read as a file, so a check for existence alone would not be
  // enough to pass.
  for (const std::string& path : {missing, folder}) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    CSV table;
    EXPECT_FALSE(table.loadFileImpl(path));
    EXPECT_EQ(log.Count(engine::LogType::Error, "[BaseLoader] load file (" + path + ") error : "), 1);
    EXPECT_EQ(table.getCount(), 0);
  }
}

}  // namespace
