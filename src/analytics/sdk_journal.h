#pragma once
// SdkJournal: where the analytics SDK stand-ins write what they were asked
// to do, one JSON object per line, one file per SDK, in the profile
// directory. Writes are buffered and reach the file at Flush (once per
// frame and when the directory changes) or at process exit. Any thread.

#include <string>
#include <string_view>

namespace OrvoGames::Tracking {

class SdkJournal {
 public:
  // The folder the files go to; "" (the default) writes nothing.
  static void SetDirectory(const std::string& directory);
  static std::string directory();
  // The full path of a journal file ("" when no folder is set).
  static std::string PathOf(std::string_view file);

  // Appends `jsonObject` and a line break to the journal `file`.
  static void Append(std::string_view file, std::string_view jsonObject);
  static void Flush();
};

}  // namespace OrvoGames::Tracking
