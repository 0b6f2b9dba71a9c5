#pragma once
// The adapter classes by name, as the composite creates them from the ad
// settings' adID: "mediation" names "MediationAdAdapter". Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "ads/i_ad_adapter.h"

namespace OrvoGames::ad {

using AdAdapterFactory = std::function<std::shared_ptr<IAdAdapter>()>;

class AdAdapterRegistry {
 public:
  // Registers or replaces a class (tests add fakes).
  static void Register(const std::string& className, AdAdapterFactory factory);
  static void Unregister(const std::string& className);
  // A new instance, or nullptr when no class has that name.
  static std::shared_ptr<IAdAdapter> Create(const std::string& className);
  // adID with its first character upper-cased, then "AdAdapter".
  static std::string ClassNameFor(const std::string& adID);
};

}  // namespace OrvoGames::ad
