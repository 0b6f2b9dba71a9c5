#include "data/csv.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits off a leading sign; returns false for a second sign.
bool TakeSign(std::string_view& s, bool& negative) {
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  return s.empty() || (s.front() != '+' && s.front() != '-');
}

// Each comma splits, and quotes have no special meaning. "a,,b" gives three cells, and an empty
// line gives one empty cell, so a row has at least one.
std::vector<std::string> SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      cells.emplace_back(line.substr(start));
      return cells;
    }
    cells.emplace_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace

std::optional<int> CSV::ParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  // TakeSign accepts a lone "-" and leaves nothing behind it, so the empty test is what refuses
  // it.
  if (!TakeSign(s, negative) || s.empty()) return std::nullopt;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
  }
  // Parse with the sign attached so INT_MIN fits.
  std::string digits;
  digits.reserve(s.size() + 1);
  // std::from_chars accepts a minus but not a plus, so a plus is left off.
  if (negative) digits.push_back('-');
  digits.append(s);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits alone do not guarantee a fit: 2147483648 is out of range for a 32-bit int and gives
  // nothing.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<float> CSV::ParseFloat(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!TakeSign(s, negative) || s.empty()) return std::nullopt;
  size_t digits = 0;
  size_t points = 0;
  for (char c : s) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // "5." and ".5" pass, while "." and "1.2.3" do not.
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  const auto narrowed = static_cast<float>(negative ? -value : value);
  // A value that fits a double can still be too large for a float and turn infinite when narrowed.
  if (!std::isfinite(narrowed)) return std::nullopt;
  return narrowed;
}

bool CSV::loadData(const std::string& bytes) {
  if (!TextLoader::loadData(bytes)) return false;
  m_ArrayData.clear();
  // Remembered positions belong to the previous content; kept, they would silence warnings about
  // the new one.
  warnedCells_.clear();
  const std::string_view text = _data;
  size_t lineStart = 0;
  size_t i = 0;
  // A line ends at LF, CR LF or a lone CR; a final line break adds no row.
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      ++i;
      continue;
    }
    m_ArrayData.push_back(SplitCells(text.substr(lineStart, i - lineStart)));
    // CR LF is skipped as one break; taken separately, the LF would add an empty row.
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    lineStart = i;
  }
  if (lineStart < text.size()) m_ArrayData.push_back(SplitCells(text.substr(lineStart)));
  // An empty text has no header row either; it still holds no data rows.
  length = m_ArrayData.empty() ? 0 : static_cast<int>(m_ArrayData.size()) - 1;
  return true;
}

bool CSV::loadDataPublic(const std::string& bytes) { return loadData(bytes); }

int CSV::getcol(const std::string& name) const {
  if (m_ArrayData.empty()) return -1;
  const std::vector<std::string>& header = m_ArrayData.front();
  // Starts at column 1, so the first header cell is not matched and column 0 is reached by number
  // only. Of two equal names the leftmost wins.
  for (size_t col = 1; col < header.size(); ++col) {
    if (header[col] == name) return static_cast<int>(col);
  }
  return -1;
}

int CSV::getCount() const { return static_cast<int>(m_ArrayData.size()); }

const std::string* CSV::cell(int row, int col) const {
  if (row < 0 || col < 0 || row >= getCount()) return nullptr;
  const std::vector<std::string>& cells = m_ArrayData[static_cast<size_t>(row)];
  if (static_cast<size_t>(col) >= cells.size()) return nullptr;
  return &cells[static_cast<size_t>(col)];
}

void CSV::warnBadCell(int row, int col, const char* kind) const {
  if (!warnedCells_.insert({row, col}).second) return;
  std::string text = *cell(row, col);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  const std::string table = _filename.empty() ? std::string("(in-memory table)") : _filename;
  engine::Log::Warning("[CSV] " + table + " row " + std::to_string(row) + " column " + std::to_string(col) + ": not " +
                       kind + ": \"" + text + "\"; read as 0");
}

std::string CSV::getString(int row, const std::string& name) const { return getString(row, getcol(name)); }

std::string CSV::getString(int row, int col) const {
  const std::string* text = cell(row, col);
  return text ? *text : std::string();
}

// The name "NULL" means column 1 without a header lookup. An unknown name gives -1, which cell()
// rejects, so the result is 0.
int CSV::getInt(int row, const std::string& name) const { return getInt(row, name == "NULL" ? 1 : getcol(name)); }

int CSV::getInt(int row, int col) const {
  const std::string* text = cell(row, col);
  // Missing and empty cells give 0 without a warning; only text that fails to parse is reported.
  if (!text || text->empty()) return 0;
  if (const std::optional<int> value = ParseInt(*text)) return *value;
  warnBadCell(row, col, "an integer");
  return 0;
}

float CSV::getFloat(int row, const std::string& name) const { return getFloat(row, getcol(name)); }

float CSV::getFloat(int row, int col) const {
  const std::string* text = cell(row, col);
  if (!text || text->empty()) return 0.0f;
  if (const std::optional<float> value = ParseFloat(*text)) return *value;
  warnBadCell(row, col, "a decimal number");
  return 0.0f;
}
