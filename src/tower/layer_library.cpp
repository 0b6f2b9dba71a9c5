/*
 * Reads the pool manifest, loads each pattern it names and keeps the results for the whole
 * process. A bad line or file costs only itself: it is logged and skipped, and loading goes on. A
 * pattern's resource name is also its template name, which ties the pool lists, Find() and the
 * registered templates together. Templates must be registered before anything instantiates a layer
 * by one of those names.
 */
#include "tower/layer_library.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "tower/layer_factory.h"

namespace ringfall::tower {
namespace {

// The order must match PoolId, because the position serves as the enum value in both directions.
constexpr std::array<const char*, kPoolCount> kPoolNames = {"begin", "easy", "mid", "hard", "harder", "hell"};
// More patterns than a pool ever needs; the rest of a damaged manifest is ignored.
constexpr size_t kMaxPatternsPerPool = 256;

int PoolIndex(std::string_view name) {
  for (int i = 0; i < kPoolCount; ++i) {
    if (name == kPoolNames[i]) return i;
  }
  return -1;
}

// Resource names stay inside the layer folder and use plain characters.
bool IsPatternResourceName(std::string_view name) {
  // Eight characters are the "Layers/" prefix plus at least one more, as in "Layers/a".
  if (name.size() < 8 || name.size() > 96 || name.substr(0, 7) != "Layers/") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A dot is not in the set, so a name has no file extension and no ".." step.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '/';
    if (!plain || (c == '/' && i + 1 < name.size() && name[i + 1] == '/')) return false;
  }
  return name.back() != '/';
}

// Stripping the carriage return lets files with Windows line ends parse like the others.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Returns nothing for both a missing and an invalid file and logs which it was, so callers need
// only one check.
std::optional<LayerPattern> LoadPattern(const std::string& resource) {
  const std::optional<std::string> bytes = engine::Resources::Load(resource);
  if (!bytes) {
    engine::Log::Error("[Layers] pattern file " + resource + " is missing; left out");
    return std::nullopt;
  }
  tl::expected<LayerPattern, std::string> pattern = ParseLayerPattern(*bytes, resource);
  if (!pattern) {
    engine::Log::Error("[Layers] pattern file " + resource + " is invalid (" + pattern.error() + "); left out");
    return std::nullopt;
  }
  return std::move(*pattern);
}

// A whole ring of plates carrying `tag`.
LayerPattern WholeRing(const std::string& name, const std::string& tag) {
  LayerPattern p;
  p.name = name;
  // The four starts are 0, 90, 180 and 270, so the spans close the full 360 degrees without a gap.
  for (int k = 0; k < 4; ++k) p.segments.push_back({tag, 90.0f * static_cast<float>(k), 90.0f});
  return p;
}

}  // namespace

const char* PoolName(PoolId pool) { return kPoolNames[static_cast<int>(pool)]; }

std::vector<ManifestEntry> ParsePoolManifest(std::string_view text) {
  std::vector<ManifestEntry> entries;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view line = Trim(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // Advances before any check, so a skipped line can't stall the loop and blank or comment lines
    // still count in the reported line number.
    start = end == std::string_view::npos ? text.size() : end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#' || line == "pool,pattern") continue;
    const size_t comma = line.find(',');
    // Splits at the first comma only: "easy, Layers/a" gives pool 1 and "Layers/a". A further
    // comma stays in the resource name and fails its character check.
    const int pool = comma == std::string_view::npos ? -1 : PoolIndex(Trim(line.substr(0, comma)));
    const std::string_view resource = comma == std::string_view::npos ? "" : Trim(line.substr(comma + 1));
    if (pool < 0 || !IsPatternResourceName(resource)) {
      engine::Log::Error("[Layers] manifest line " + std::to_string(lineNumber) +
                         " is not \"<pool>,Layers/<file>\"; skipped");
      continue;
    }
    entries.push_back({static_cast<PoolId>(pool), std::string(resource)});
  }
  return entries;
}

namespace {

LayerLibrary& Mutable() {
  static LayerLibrary library;
  return library;
}

bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

const LayerLibrary& LayerLibrary::Get() {
  if (!Loaded()) {
    Mutable().Load();
    Loaded() = true;
  }
  return Mutable();
}

// Refills the same object, so a reference from Get() stays usable, but pointers from Find() and
// references to patterns taken earlier do not.
void LayerLibrary::Reload() {
  Mutable() = LayerLibrary();
  Mutable().Load();
  Loaded() = true;
}

void LayerLibrary::Load() {
  const std::optional<std::string> manifest = engine::Resources::Load(kManifestResource);
  if (!manifest) {
    engine::Log::Error(std::string("[Layers] manifest ") + kManifestResource + " is missing; every pool is empty");
  }
  // A missing manifest is parsed as empty text, so the pools stay empty while the first and finish
  // layers below are still loaded.
  for (const ManifestEntry& entry : ParsePoolManifest(manifest ? *manifest : std::string())) {
    std::vector<std::string>& pool = pools_[static_cast<int>(entry.pool)];
    // Find() searches the patterns of all pools, so one file can't be listed in two of them. The
    // size limit counts this pool alone.
    if (pool.size() >= kMaxPatternsPerPool || Find(entry.resource)) {
      engine::Log::Error("[Layers] manifest entry " + entry.resource +
                         " repeats a pattern or overfills its pool; skipped");
      continue;
    }
    std::optional<LayerPattern> pattern = LoadPattern(entry.resource);
    if (!pattern) continue;
    // The name is copied into the pool before the pattern is moved, since the move would leave it
    // unspecified.
    pool.push_back(pattern->name);
    patterns_.push_back(std::move(*pattern));
  }
  for (int i = 0; i < kPoolCount; ++i) {
    if (pools_[i].empty()) engine::Log::Error(std::string("[Layers] pool ") + kPoolNames[i] + " has no pattern");
  }
  std::optional<LayerPattern> first = LoadPattern(kFirstLayerResource);
  // The fallback ring keeps the resource name, so code that instantiates this layer by name works
  // either way.
  first_ = first ? std::move(*first) : WholeRing(kFirstLayerResource, "Untagged");
  std::optional<LayerPattern> finish = LoadPattern(kFinishLayerResource);
  // The fallback carries the "Finish" tag, so its plates get the finish material and still mark
  // the end of the tower.
  finish_ = finish ? std::move(*finish) : WholeRing(kFinishLayerResource, "Finish");
}

// Searches in manifest order, then tries the first and finish layers. The pointer belongs to the
// library and must not be kept across a Reload().
const LayerPattern* LayerLibrary::Find(std::string_view templateName) const {
  for (const LayerPattern& p : patterns_) {
    if (p.name == templateName) return &p;
  }
  if (templateName == first_.name) return &first_;
  if (templateName == finish_.name) return &finish_;
  return nullptr;
}

void LayerLibrary::RegisterTemplates() const {
  auto add = [](const LayerPattern& pattern) {
    // The factory keeps its own copy, so templates outlive a Reload.
    auto shared = std::make_shared<const LayerPattern>(pattern);
    // The lambda shares ownership of the copy, so it lives as long as the registered factory does.
    engine::Templates::Register(pattern.name, [shared](engine::GameObject& root) { BuildLayer(root, *shared); });
  };
  for (const LayerPattern& p : patterns_) add(p);
  add(first_);
  add(finish_);
}

}  // namespace ringfall::tower
