#pragma once
// The configuration document the server hands out: a replacement posted at
// run time, else the file it was started with (read at each request, so it
// can be edited while the server runs), else the built-in default. The text
// "${server}" in it becomes the server's own address, so the red-packet
// server list points back at this server whatever its port.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

// server/default_config.json, built into the program.
extern const char* const kDefaultConfigDocument;

class ConfigDocument {
 public:
  void SetFile(std::filesystem::path file);
  void Replace(std::string text);
  // The document for a server at `baseUrl`; empty when the file is unreadable.
  std::string Text(const std::string& baseUrl) const;

 private:
  mutable std::mutex mutex_;
  std::filesystem::path file_;
  std::optional<std::string> replaced_;
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
bool ReadFile(const std::filesystem::path& file, std::string& out);

}  // namespace devserver
