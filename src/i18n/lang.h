#pragma once
// The two-group text table ("cn" and "en") read from the JSON resources
// "Lang/cn" and "Lang/en". Labels authored with a key show its text.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringfall::i18n {

struct LocalizationItem {
  std::string key;
  std::string value;
};

struct LocalizationData {
  std::string fontPath;  // a font resource path; carried for the label layer
  std::vector<LocalizationItem> items;
};

// Reads a `LocalizationData` document. Bad JSON or a document that is not an
// object gives nothing (with a warning); items without string `key` and
// `value` are skipped with a warning; a non-string `fontPath` reads as "".
std::optional<LocalizationData> ParseLocalizationData(std::string_view json);

class Lang {
 public:
  // The one instance; its table is read on first access.
  static Lang& Instance();

  // The text for `key`, or `key` itself when the table has none.
  std::string Translate(const std::string& key) const;

  // The language group, "cn" or "en" (default "en"), until the app settings
  // supply it. Anything else is refused with a warning and reads as "en". A
  // change after the table was read reloads it.
  static void SetLanguage(const std::string& language);
  // Reads the table again on next access (tests edit resources with this).
  static void ReloadForTests();

  std::map<std::string, std::string> localizedText;
  std::string _language = "en";
  std::string fontPath;

 private:
  static Lang& Held();
  void Load();
  bool loaded_ = false;
};

}  // namespace ringfall::i18n
