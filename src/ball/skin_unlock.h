#pragma once
// Skins earned in play: which skin of the skin table ("skin.csv") a player
// has just earned by level, depth or pieces, and which skin the finish
// screen names as the next to earn. Pure reads of the table and the profile
// values passed in; skin ids outside the ownership string are skipped.

#include <optional>
#include <string>

#include "data/profile_codec.h"

class CSV;

namespace ball {

struct SkinProgress {
  const std::string& owned;                 // strSkin: '1' owned
  const profile_codec::NumberList& pieces;  // skinMaterial
  int currentLevel = 0;                     // zero-based
  int depth = 0;                            // currentDepth
};

// The first row's skin that is not owned and whose level ("level" <= level
// + 1), depth ("dig") or piece ("material") condition holds; -1 when none.
int FindUnlockableSkin(const CSV& skins, const SkinProgress& p);

struct SkinHint {
  enum class Kind { Level, Material, Cash };
  int skinid = -1;
  Kind kind = Kind::Level;
  int remaining = 0;  // levels or pieces still to go
  std::string cash;   // price as decimal text (Cash)
  float fill = 0.0f;  // progress bar fill
};

// The first open, unowned skin still to earn by level, pieces or cash, as
// the finish screen shows it; nothing when every such skin is earned.
std::optional<SkinHint> FindSkinHint(const CSV& skins, const SkinProgress& p);

}  // namespace ball
