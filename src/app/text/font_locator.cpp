/*
 * Asks fontconfig for the interface family and accepts the answer only if it is a Noto CJK face
 * whose file exists; otherwise tries the fixed package path. Regular and bold follow the same two
 * steps, but only a missing regular face is logged.
 */
#include "app/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

namespace ringfall::app {
namespace {

// Loads its own configuration and destroys it, with both patterns, before returning. For bold the
// query is "Noto Sans CJK SC:weight=bold".
std::optional<FontFile> MatchWithFontconfig(bool bold) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  std::optional<FontFile> found;
  const std::string name = std::string(kUiFontFamily) + (bold ? ":weight=bold" : "");
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (pattern != nullptr) {
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
      FcChar8* family = nullptr;
      FcChar8* file = nullptr;
      int index = 0;
      int weight = 0;
      // The closest match to a bold request may be a lighter face, so its weight is checked too.
      const bool weightOk = !bold || (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                                      weight >= FC_WEIGHT_BOLD);
      // fontconfig always answers with something; only a CJK Noto face will do.
      if (weightOk && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          std::string_view(reinterpret_cast<const char*>(family)).find("Noto Sans CJK") != std::string_view::npos) {
        // The family test accepts other regional variants, such as "Noto Sans CJK JP", so the face
        // index must come from the match. The strings belong to `match`, so the path is copied
        // before that is destroyed.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        found = FontFile{reinterpret_cast<const char*>(file), index};
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace

std::optional<FontFile> FindUiBoldFont() {
  if (auto font = MatchWithFontconfig(true)) {
    std::error_code ec;
    // Fontconfig may name a file that has since gone; then the package path is tried.
    if (std::filesystem::is_regular_file(font->path, ec)) return font;
  }
  std::error_code ec;
  if (std::filesystem::is_regular_file(kUiBoldFontPackagePath, ec))
    return FontFile{kUiBoldFontPackagePath, kUiFontPackageFace};
  return std::nullopt;
}

std::optional<FontFile> FindUiFont() {
  if (auto font = MatchWithFontconfig(false)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(font->path, ec)) return font;
  }
  std::error_code ec;
  if (std::filesystem::is_regular_file(kUiFontPackagePath, ec)) return FontFile{kUiFontPackagePath, kUiFontPackageFace};
  engine::Log::Error(std::string("text: no font covering CJK found (looked for \"") + kUiFontFamily + "\" and " +
                     kUiFontPackagePath + "); install the Debian package fonts-noto-cjk");
  return std::nullopt;
}

}  // namespace ringfall::app
