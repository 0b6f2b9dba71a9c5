// Every text a player sees comes from the language tables: a Chinese or
// Japanese string literal in the program's code, outside log lines and the
// few listed data literals, fails. The currency sign 元 of the cash feature
// stays in the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/utf8.h"

namespace {

namespace fs = std::filesystem;

bool IsWide(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

bool HasWideText(const std::string& literal) {
  for (size_t pos = 0; pos < literal.size();) {
    char32_t c = 0;
    const size_t n = engine::utf8::DecodeAt(literal, pos, c);
    if (n == 0) {
      ++pos;
      continue;
    }
    if (IsWide(c) && c != U'\u5143') return true;
    pos += n;
  }
  return false;
}

bool IsLogLine(const std::string& line) {
  for (const char* call : {"Log::", "LogLine(", "RF_FAIL", "Log(\""}) {
    if (line.find(call) != std::string::npos) return true;
  }
  return false;
}

// Literals that are data, not interface text: the language picker names each
// language in its own script, and typed sample input. Matched by file name
// (not folder), so moving a file between folders needs no edit here.
bool Allowed(const std::string& file, const std::string& literal) {
  const struct {
    const char* file;
    const char* literal;
  } allowed[] = {{"settings_panel.cpp", "日本語"},
                 {"settings_panel.cpp", "中文"},
                 {"red_packet_auto_player.h", "测试玩家"},
                 {"panel_preview.cpp", "张三"}};
  const std::string name = file.substr(file.find_last_of('/') + 1);
  for (const auto& a : allowed) {
    if (name == a.file && literal == a.literal) return true;
  }
  return false;
}

// "file:line: literal" for every offending literal of `source`.
std::vector<std::string> WideLiterals(const std::string& file, const std::string& source) {
  std::vector<std::string> found;
  std::istringstream lines(source);
  std::string line;
  int number = 0;
  bool inBlockComment = false;
  while (std::getline(lines, line)) {
    ++number;
    std::string literal;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      const char next = i + 1 < line.size() ? line[i + 1] : '\0';
      if (inBlockComment) {
        if (c == '*' && next == '/') {
          inBlockComment = false;
          ++i;
        }
        continue;
      }
      if (inString) {
        if (c == '\\') {
          literal += c;
          if (i + 1 < line.size()) literal += line[++i];
        } else if (c == '"') {
          inString = false;
          if (HasWideText(literal) && !IsLogLine(line) && !Allowed(file, literal)) {
            found.push_back(file + ":" + std::to_string(number) + ": \"" + literal + "\"");
          }
        } else {
          literal += c;
        }
        continue;
      }
      if (c == '/' && next == '/') break;  // the rest is a comment
      if (c == '/' && next == '*') {
        inBlockComment = true;
        ++i;
      } else if (c == '\'') {
        // A character literal: skip it (it may hold a quote).
        const size_t end = line.find('\'', i + (next == '\\' ? 3 : 2));
        if (end != std::string::npos) i = end;
      } else if (c == '"') {
        inString = true;
        literal.clear();
      }
    }
  }
  return found;
}

TEST(TextsInCode, TheScannerFindsInterfaceTextAndLeavesLogsCommentsAndTheCurrencySign) {
  const struct {
    const char* code;
    size_t found;
  } cases[] = {
      {"ShowTip(\"请同意隐私政策\");", 1},
      {"Label(\"t\", card, {1, 2}, {}, \"提现\", 40);", 1},
      {"text = \"スコア\";", 1},
      {"engine::Log::Info(\"收到服务器消息\" + body);", 0},
      {"LogLine(\"开始Load远端配置\");", 0},
      {"// a comment about \"中文\" in quotes", 0},
      {"/* 中文 */ int x = 0;", 0},
      {"SetText(money + \"元\");", 0},
      {"char q = '\"'; Show(\"红包\");", 1},
      {"std::string s = \"plain \\\"quoted\\\" text\";", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WideLiterals("x.cpp", c.code).size(), c.found) << c.code;
  EXPECT_TRUE(WideLiterals("src/menus/settings_panel.cpp", "{\"ja\", \"日本語\"},").empty());
  EXPECT_EQ(WideLiterals("src/ui/other.cpp", "{\"ja\", \"日本語\"},").size(), 1u);
}

TEST(TextsInCode, NoChineseOrJapaneseLiteralOutsideTheTables) {
  const fs::path root(RINGFALL_SOURCE_DIR);
  std::vector<std::string> found;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    for (std::string& f : WideLiterals(relative, text.str())) found.push_back(std::move(f));
    ++files;
  }
  EXPECT_GT(files, 200);
  std::string list;
  for (const std::string& f : found) list += f + "\n";
  EXPECT_TRUE(found.empty()) << "texts to move into the language tables:\n" << list;
}

}  // namespace
