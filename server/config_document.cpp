/*
 * Picks the configuration text under a mutex, so that it can be changed while requests are
 * answered, then fills in the server's address on a private copy.
 */
#include "config_document.h"

#include <fstream>
#include <sstream>

namespace devserver {

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file succeeds with empty text; only a read error sets badbit.
  if (in.bad()) return false;
  out = text.str();
  return true;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  // The search goes on after the inserted text, so a `to` that contains `from` cannot loop.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

void ConfigDocument::SetFile(std::filesystem::path file) {
  std::lock_guard<std::mutex> lock(mutex_);
  file_ = std::move(file);
}

void ConfigDocument::Replace(std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  replaced_ = std::move(text);
}

std::string ConfigDocument::Text(const std::string& baseUrl) const {
  std::string text;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Even an empty replacement counts, and SetFile does not undo it.
    if (replaced_) {
      text = *replaced_;
    } else if (!file_.empty()) {
      if (!ReadFile(file_, text)) return {};
    } else {
      text = kDefaultConfigDocument;
    }
  }
  return ReplaceAll(std::move(text), "${server}", baseUrl);
}

}  // namespace devserver
