#pragma once
// Finds the interface font: one face that covers Latin, Cyrillic and CJK
// (Noto Sans CJK), through fontconfig, else at the Debian package path.

#include <optional>
#include <string>

namespace ringfall::app {

struct FontFile {
  std::string path;
  int faceIndex = 0;  // face in a collection (.ttc)
};

inline constexpr const char* kUiFontFamily = "Noto Sans CJK SC";
inline constexpr const char* kUiFontPackagePath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kUiBoldFontPackagePath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
inline constexpr int kUiFontPackageFace = 2;  // SC in the package's collections

// Nothing, with an error line naming the package, when no such font exists.
std::optional<FontFile> FindUiFont();
// The bold face of the same family; nothing (quietly) when there is none.
std::optional<FontFile> FindUiBoldFont();

}  // namespace ringfall::app
