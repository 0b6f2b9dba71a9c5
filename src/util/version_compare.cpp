/*
 * Compares dotted versions part by part without converting to integers, so long parts cannot
 * overflow. Digits reduces a part to its significant digits, CompareDigits orders two such
 * strings, and CompareVersions stops at the first difference.
 */
#include "util/version_compare.h"

#include <string>

#include "engine/core/log.h"

namespace OrvoGames::Utils {
namespace {

// The digits of one part, without leading zeros ("" for zero).
std::string_view Digits(std::string_view part, std::string_view whole) {
  // Trims blanks, then finds the leading digits: " 07b" yields "7" and a warning.
  std::size_t b = 0;
  std::size_t e = part.size();
  while (b < e && (part[b] == ' ' || part[b] == '\t')) ++b;
  while (e > b && (part[e - 1] == ' ' || part[e - 1] == '\t')) --e;
  std::size_t end = b;
  while (end < e && part[end] >= '0' && part[end] <= '9') ++end;
  if (end != e || b == e) {
    engine::Log::Warning("compareVersion: part \"" + std::string(part) + "\" of \"" + std::string(whole) +
                         "\" is not a number; its leading digits count");
  }
  while (b < end && part[b] == '0') ++b;
  return part.substr(b, end - b);
}

int CompareDigits(std::string_view x, std::string_view y) {
  // With leading zeros gone, the longer number is larger: "10" beats "9". Equal lengths compare as
  // text.
  if (x.size() != y.size()) return x.size() > y.size() ? 1 : -1;
  const int c = x.compare(y);
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
  std::size_t ia = 0;
  std::size_t ib = 0;
  bool moreA = true;
  bool moreB = true;
  // Runs until both sides are used up. For "1.2" and "1.2.0" the third pass compares "" with "",
  // so they are equal.
  while (moreA || moreB) {
    std::string_view da;
    std::string_view db;
    if (moreA) {
      const std::size_t dot = a.find('.', ia);
      da = Digits(a.substr(ia, dot == std::string_view::npos ? std::string_view::npos : dot - ia), a);
      moreA = dot != std::string_view::npos;
      ia = moreA ? dot + 1 : a.size();
    }
    if (moreB) {
      const std::size_t dot = b.find('.', ib);
      db = Digits(b.substr(ib, dot == std::string_view::npos ? std::string_view::npos : dot - ib), b);
      moreB = dot != std::string_view::npos;
      ib = moreB ? dot + 1 : b.size();
    }
    if (const int c = CompareDigits(da, db); c != 0) return c;
  }
  return 0;
}

}  // namespace OrvoGames::Utils
