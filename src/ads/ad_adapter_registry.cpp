/*
 * Maps adapter class names to factories in one table that starts out with MediationAdAdapter;
 * Create looks a name up and runs its factory.
 */
#include "ads/ad_adapter_registry.h"

#include <map>

#include "ads/mediation_ad_adapter.h"
#include "util/game_utils.h"

namespace OrvoGames::ad {
namespace {

// Built on the first call, so a Register made during static initialisation finds the table ready.
std::map<std::string, AdAdapterFactory>& classes() {
  static std::map<std::string, AdAdapterFactory> map = {
      {"MediationAdAdapter", [] { return std::make_shared<MediationAdAdapter>(); }},
  };
  return map;
}

}  // namespace

void AdAdapterRegistry::Register(const std::string& className, AdAdapterFactory factory) {
  // An empty factory is ignored, which lets Create call what it finds unchecked.
  if (factory) classes()[className] = std::move(factory);
}

void AdAdapterRegistry::Unregister(const std::string& className) { classes().erase(className); }

std::shared_ptr<IAdAdapter> AdAdapterRegistry::Create(const std::string& className) {
  const auto it = classes().find(className);
  return it != classes().end() ? it->second() : nullptr;
}

std::string AdAdapterRegistry::ClassNameFor(const std::string& adID) {
  return OrvoGames::Utils::GameUtils::Capitialize(adID) + "AdAdapter";
}

}  // namespace OrvoGames::ad
