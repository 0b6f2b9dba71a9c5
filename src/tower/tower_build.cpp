// TowerController: building the tower of a level from its table row.

#include <algorithm>
#include <cmath>
#include <string>

#include "data/csv.h"
#include "data/game_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "i18n/language_localization_manager.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "tower/change_themes.h"
#include "tower/layer_factory.h"
#include "tower/level_rules.h"
#include "tower/materials.h"
#include "tower/mesh_clip_functions.h"
#include "tower/pickup_placement.h"
#include "tower/ring_geometry.h"
#include "tower/tower_controller.h"

namespace ringfall::tower {

namespace {

using engine::Log;
using ringfall::tower::Degree;
using ringfall::tower::PoolId;

// More manual entries than any stage needs; the rest of a damaged row is cut.
constexpr size_t kMaxManualEntries = 1000;
// Local height of pole segment 0; the later segments step down from here.
constexpr int kPoleTop = 60;

const char* TableName(bool hellMode) { return hellMode ? "GradeSetHell" : "GradeSet"; }

// A sign of -1 or +1: negative draws of -5 to 4 give -1.
int DrawSign() { return engine::Random::Range(-5, 5) < 0 ? -1 : 1; }

std::string RowName(bool hellMode, int row) { return std::string(TableName(hellMode)) + " row " + std::to_string(row); }

}  // namespace

// Returns a reference to the member list, so callers must not keep it across a change of the
// pools. The hell case leaves the switch to reach the final return, which also gives any unlisted
// value a result.
const std::vector<std::string>& TowerController::Pool(PoolId id) const {
  switch (id) {
    case PoolId::begin:
      return begin;
    case PoolId::easy:
      return easy;
    case PoolId::mid:
      return mid;
    case PoolId::hard:
      return hard;
    case PoolId::harder:
      return harder;
    case PoolId::hell:
      break;
  }
  return hell;
}

// The degree's pool, or the next easier one that has patterns (then the next
// harder one); none when every pool is empty.
std::optional<PoolId> TowerController::PoolFor(int degree) const {
  const int wanted = static_cast<int>(Degree(degree).pool);
  if (!Pool(static_cast<PoolId>(wanted)).empty()) return static_cast<PoolId>(wanted);
  // The search widens by one pool on both sides, easier side first: from pool 3 it tries 2, 4, 1,
  // 5 and so on, skipping numbers outside the range. Steps up to kPoolCount - 1 reach every pool
  // from any start.
  for (int step = 1; step < ringfall::tower::kPoolCount; ++step) {
    for (int candidate : {wanted - step, wanted + step}) {
      if (candidate < 0 || candidate >= ringfall::tower::kPoolCount) continue;
      const std::vector<std::string>& pool = Pool(static_cast<PoolId>(candidate));
      if (pool.empty()) continue;
      Log::Warning(std::string("[Base] pattern pool ") + ringfall::tower::PoolName(static_cast<PoolId>(wanted)) +
                   " is empty; using " + ringfall::tower::PoolName(static_cast<PoolId>(candidate)));
      return static_cast<PoolId>(candidate);
    }
  }
  Log::Error("[Base] every pattern pool is empty; no layer can be placed");
  return std::nullopt;
}

// Places the layer at the current height and appends it to platforms. It does not move
// currentYOffset, so the caller must lower it before placing the next layer.
engine::GameObject* TowerController::PlaceLayer(const std::string& templateName, float angle,
                                                std::optional<PoolId> pool) {
  engine::GameObject* layer = engine::Object::Instantiate(templateName, transform());
  if (!layer) {
    pool.reset();  // an empty stand-in is no layer of the pool
    // Keep the list's indices in step with the layers placed: an empty layer.
    Log::Error("[Base] layer template \"" + templateName + "\" could not be built; an empty layer stands in");
    layer = engine::GameObject::Create(templateName + "(Missing)", transform());
  }
  layer->transform()->SetLocalPosition({0.0f, currentYOffset, 0.0f});
  layer->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
  // Keeps layerPools_ parallel to platforms. On the first build platforms already holds the
  // scene's layer while layerPools_ is empty: the resize adds an empty entry for index 0, and the
  // push then lands on index 1, the same as the new layer.
  layerPools_.resize(platforms.size());
  layerPools_.push_back(pool);
  platforms.emplace_back(layer);
  return layer;
}

// `k` is an index into platforms and must already exist there. Index 0 is the scene's first layer,
// so the first layer placed by a build is 1.
void TowerController::DressNewLayer(int k) {
  HidePlatformsObject(k);
  if (engine::GameObject* layer = platforms[static_cast<size_t>(k)].get()) ApplyThemeMaterials(*layer);
}

// Expects platforms cut back to the first layer and currentYOffset and constructAngle at the
// scene's values, as StartGame leaves them, because the builders continue from whatever they find.
// The build scope lasts to the end of the function, so it also covers the hook calls after the
// build.
void TowerController::CreateLevel() {
  // Awake and OnEnable of the new objects wait until the tower stands.
  engine::BuildScope build;
  hooks_->SetPlaying();
  if (!ringfall::profile::kFirstPlay.Has() && m_Beginer_RightLeft) m_Beginer_RightLeft->SetActive(true);

  const bool hellMode = profile().hellStage > 0;
  const CSV& table = hellMode ? GameConfig::helldata() : GameConfig::basedata();
  // A hell stage number is used directly as the row, while a normal level is mapped to one by
  // LevelRow.
  const int row = hellMode ? profile().hellStage : GameConfig::LevelRow(profile().level);
  currentdata = &table;
  // The stage's name in the player's language (the language table keys it by the table's own text).
  if (hellMode) {
    const std::string name = table.getString(row, "name");
    hooks_->ShowStageText(ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetStringOr(name, name));
  }
  if (row >= table.getCount()) {
    Log::Warning("[Base] " + RowName(hellMode, row) + " is missing; its cells count as empty");
  }

  const std::string manual = table.getString(row, "manual");
  std::vector<std::string> entries;
  if (!manual.empty()) entries = ringfall::tower::SplitText(manual, '#');
  bool useManual = entries.size() >= 3;
  if (!useManual && !manual.empty()) {
    Log::Warning("[Base] " + RowName(hellMode, row) + ": manual layout \"" + manual.substr(0, 64) +
                 "\" has fewer than three entries and is not used");
  }
  if (!useManual && hellMode) {
    Log::Error("[Base] data error: " + RowName(hellMode, row) + " has no layout of three or more entries");
    // A bare "0" is not a degree:pattern:angle entry, so BuildManual keeps its starting values and
    // places three layers of pattern 1 at angle 0.
    entries = {"0", "0", "0"};
    useManual = true;
  }

  profile().levelType = table.getInt(row, "type");
  profile().levelColor = table.getInt(row, "color");

  // Only the third field is used here, as the number of extra boosts: "0#0#4" asks for 4. With
  // fewer than three fields the count is 0.
  std::vector<std::string> boostFields = ringfall::tower::SplitText(table.getString(row, "boost"), '#');
  if (boostFields.size() < 3) boostFields = {"0", "0", "0"};
  std::optional<int> boostCount = CSV::ParseInt(boostFields[2]);
  if (!boostCount || *boostCount < 0) {
    Log::Error("[Base] data error: " + RowName(hellMode, row) + ": boost count \"" + boostFields[2].substr(0, 32) +
               "\" is not a count; no extra boost");
    boostCount = 0;
  } else if (*boostCount > ringfall::tower::kMaxRowBoosts) {
    Log::Warning("[Base] " + RowName(hellMode, row) + ": boost count " + std::to_string(*boostCount) + " cut to " +
                 std::to_string(ringfall::tower::kMaxRowBoosts));
    boostCount = ringfall::tower::kMaxRowBoosts;
  }

  if (useManual) {
    BuildManual(entries, row);
  } else {
    BuildAutomatic(table, row);
  }
  // The order matters from here on: the finish takes the height left by the last layer, the pole
  // is measured and cut at that height, and the boost range is worked out from the full list
  // including the finish.
  PlaceFinish();
  if (ChangeThemes::m_chooseTheme()) BuildPole();
  PlaceRowBoosts(*boostCount);
  if (!hellMode) addStageBuff();

  hooks_->playFrontScenceEffect();
  ThemeChangeFirstPlatform();
  if (firstPlatform) firstPlatform->SetActive(true);
  if (mainBranch) mainBranch->SetActive(true);
  hooks_->SetActive(true);
  hooks_->ShowPlayPanels(hellMode);
}

// Turns the row's counts per degree into random layers, easiest degree first. The counts settle
// first (table, bonus, easing), then the layers are drawn.
void TowerController::BuildAutomatic(const CSV& table, int row) {
  const int level = profile().level;
  auto cell = [&table](int r, int d) {
    const std::string column = "degree" + std::to_string(d);
    const int v = table.getInt(r, column);
    if (v < 0 || v > ringfall::tower::kMaxLayersPerDegree) {
      const int kept = std::clamp(v, 0, ringfall::tower::kMaxLayersPerDegree);
      Log::Warning("[Base] GradeSet row " + std::to_string(r) + ": " + column + " = " + std::to_string(v) +
                   " is out of range; " + std::to_string(kept) + " is used");
      return kept;
    }
    return v;
  };

  // The count comes from row 300 past level 300, the degrees from the row.
  const int countRow = level > GameConfig::kLevelRows ? GameConfig::kLevelRows : row;
  // Upper limit for the layers placed, taken before easing. If it is 20 while GradeCount adds up
  // to 24, the last four layers, which belong to the highest degrees, are not placed.
  int total = 0;
  for (int d = ringfall::tower::kMinDegree; d <= ringfall::tower::kMaxDegree; ++d) total += cell(countRow, d);
  const ringfall::tower::LevelBonus bonus = ringfall::tower::BonusFor(level);
  total += bonus.total();

  GradeCount.fill(0);
  for (int d = ringfall::tower::kMinDegree; d <= ringfall::tower::kMaxDegree; ++d) GradeCount[d] = cell(row, d);
  // The same bonus is already in `total`, so the limit leaves room for these layers.
  GradeCount[4] += bonus.hard;
  GradeCount[5] += bonus.harder;
  GradeCount[6] += bonus.hell;

  if (level <= 49) {
    // StartGame clears this counter only after CreateLevel, so the value here still counts the
    // failures before this build.
    const int failures = ringfall::profile::kFailCount.Get();
    const int bless = GameConfig::Var(GameConfig::FailBlessCount);
    const int rounds = ringfall::tower::EasingRounds(failures, bless);
    // A round that moves nothing ends the easing: every layer is already easy.
    for (int i = 0; i < rounds && ringfall::tower::EaseOnce(GradeCount); ++i) {
    }
  }

  // Number of layers placed, and so also the platforms index of the newest one.
  int k = 0;
  for (int d = ringfall::tower::kMinDegree; d <= ringfall::tower::kMaxDegree; ++d) {
    if (GradeCount[d] < 1) continue;
    // For the first degree used, k is 0: this handles the scene's own first layer, which
    // DressNewLayer never gets here because k is at least 1 by then.
    HidePlatformsObject(k);
    const ringfall::tower::DegreeInfo& info = Degree(d);
    for (int placed = 0; placed < GradeCount[d] && k < total; ++placed) {
      const std::optional<PoolId> poolId = PoolFor(d);
      // No pool has patterns, so no later degree could succeed either. CreateLevel still goes on
      // to place the finish.
      if (!poolId) return;
      const std::vector<std::string>* pool = &Pool(*poolId);
      const std::string& pattern =
          (*pool)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool->size())))];
      // The layer uses the present angle and height; the steps below are for the next one, so the
      // first layer sits exactly at the scene's start values.
      PlaceLayer(pattern, constructAngle, poolId);
      const int sign = DrawSign();
      // The upper bound of Range is exclusive, hence the + 1 to include turnMax. A step of 40 with
      // sign -1 takes an angle of 10 to -30.
      const int step = engine::Random::Range(info.turnMin, info.turnMax + 1);
      ++k;
      currentYOffset -= info.gap;
      constructAngle += static_cast<float>(sign * step);
      DressNewLayer(k);
    }
  }
}

// Each entry used gives one layer. Its angle is absolute and constructAngle is left alone, so the
// finish turns from the scene's start angle and not from the last entry's.
void TowerController::BuildManual(const std::vector<std::string>& entries, int row) {
  const bool hellMode = profile().hellStage > 0;
  // Before the first valid entry: pattern 1 of the easiest pool at angle 0,
  // with that pool's gap so layers never stack at one height.
  int degree = 1;
  int pattern = 1;
  float gap = Degree(1).gap;
  float angle = 0.0f;
  if (entries.size() > kMaxManualEntries) {
    Log::Warning("[Base] " + RowName(hellMode, row) + ": " + std::to_string(entries.size()) +
                 " manual entries; only the first " + std::to_string(kMaxManualEntries) + " are used");
  }
  const size_t count = std::min(entries.size(), kMaxManualEntries);
  int k = 0;
  for (size_t e = 0; e < count; ++e) {
    const std::string& entry = entries[e];
    if (const std::optional<ringfall::tower::ManualEntry> parsed = ringfall::tower::ParseManualEntry(entry)) {
      degree = std::clamp(parsed->degree, ringfall::tower::kMinDegree, ringfall::tower::kMaxManualDegree);
      if (degree != parsed->degree) {
        Log::Warning("[Base] " + RowName(hellMode, row) + ": degree " + std::to_string(parsed->degree) +
                     " of manual entry \"" + entry.substr(0, 32) + "\" is read as " + std::to_string(degree));
      }
      pattern = parsed->pattern;
      angle = parsed->angle;
      gap = Degree(degree).gap;
    } else {
      Log::Error("[Base] data error: " + RowName(hellMode, row) + ": manual entry \"" + entry.substr(0, 32) +
                 "\" is not degree:pattern:angle; the previous layer is repeated");
    }
    HidePlatformsObject(k);
    const std::optional<PoolId> poolId = PoolFor(degree);
    if (!poolId) return;
    const std::vector<std::string>* pool = &Pool(*poolId);
    // Checked against the pool really used, which PoolFor may have swapped for one of another
    // size. In a pool of 5, pattern 7 becomes 0 without a log line. `pattern` keeps its value, so
    // an invalid entry that follows repeats the request and not the corrected index.
    int index = pattern;
    if (index < 0 || index >= static_cast<int>(pool->size())) {
      if (index < 0) {
        Log::Warning("[Base] " + RowName(hellMode, row) + ": pattern index " + std::to_string(index) +
                     " is negative; pattern 0 is used");
      }
      index = 0;
    }
    PlaceLayer((*pool)[static_cast<size_t>(index)], angle, poolId);
    ++k;
    currentYOffset -= gap;
    DressNewLayer(k);
  }
}

// Turns the finish 90 to 179 degrees either way from constructAngle. currentYOffset stays as it
// is, since BuildPole reads it as the finish height.
void TowerController::PlaceFinish() {
  const int sign = DrawSign();
  const int step = engine::Random::Range(90, 180);
  constructAngle += static_cast<float>(sign * step);
  engine::GameObject* layer = PlaceLayer(finish, constructAngle, std::nullopt);
  if (layer->transform()->childCount() == 0) {
    // No finish template: the ball must still land somewhere that wins.
    ringfall::tower::BuildLayer(*layer, ringfall::tower::LayerLibrary::Get().finish());
  }
}

void TowerController::BuildPole() {
  // Removes the previous build's segments first, so that a rebuild does not leave two poles in one
  // place.
  for (auto& old : poleSegments_) engine::Object::Destroy(old.get());
  poleSegments_.clear();
  engine::Transform* parent = mainBranch ? mainBranch->transform() : transform();
  const Theme* theme = ChangeThemes::m_chooseTheme();
  // The offset is negative, hence fabs. With a segment height of 15, say, the four extra segments
  // span the 60 units above zero: an offset of -130 gives n = 9, and the last segment, index 13,
  // sits at -135.
  const int n = static_cast<int>(std::ceil(std::fabs(currentYOffset / ringfall::tower::kPoleSegmentHeight)));
  for (int i = 0; i <= n + 4; ++i) {
    engine::GameObject* segment = engine::Object::Instantiate(UnitGeom, parent);
    if (!segment) {
      Log::Error("[Base] pole template \"" + UnitGeom + "\" could not be built; the tower has no pole");
      return;
    }
    segment->transform()->SetLocalPosition(
        {0.0f, static_cast<float>(kPoleTop) - ringfall::tower::kPoleSegmentHeight * static_cast<float>(i), 0.0f});
    // A theme without a pole material leaves the template's own on the segment.
    if (theme && theme->m_ClinderMat) ringfall::tower::SetMaterial(*segment, theme->m_ClinderMat);
    poleSegments_.emplace_back(segment);
    // Only the lowest segment is clipped, at the finish height.
    if (i == n + 4)
      segment->AddComponent<MeshClipFunctions>()->SetPlane(currentYOffset, engine::Quaternion::identity());
  }
  poleClipHeight_ = currentYOffset;
}

// Layer and angle are drawn afresh for each boost without regard to earlier draws, so two boosts
// can share a layer. A count of 0 places nothing.
void TowerController::PlaceRowBoosts(int count) {
  for (int placed = 0; placed < count; ++placed) {
    const int n = static_cast<int>(platforms.size());
    const std::optional<ringfall::tower::LayerRange> range = ringfall::tower::RowBoostRange(n);
    if (!range) {
      Log::Warning("[Base] a tower of " + std::to_string(n) + " entries has no room for the row's boosts");
      return;
    }
    const int j = ringfall::tower::DrawLayer(*range);
    PlacePickup(boost, j, ringfall::tower::DrawAngle());
  }
}

}  // namespace ringfall::tower
