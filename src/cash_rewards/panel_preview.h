#pragma once
// A look at one cash-reward panel (a development aid: the program's
// --red-packet-panel). Once the client has started and its login has been
// answered (or after 3 s without an answer), the named panel opens the way
// the player reaches it, with sample figures where the panel shows a
// server's reply. Nothing is sent for it and nothing is stored.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace ringfall::cash_rewards {

// "home" (both corner buttons), "waitOpen", "haveOpen", "balance",
// "cashTips", "fillInfo", "SubInfo", "cashRecord", "haveOne", "tip".
const std::vector<std::string>& PreviewPanelNames();
bool IsPreviewPanel(std::string_view name);

class RedPacketPanelPreview : public engine::Component {
 public:
  void Update() override;

  std::string panel;

 private:
  void Open();

  double firstSeen_ = -1.0;
  bool opened_ = false;
};

}  // namespace ringfall::cash_rewards
