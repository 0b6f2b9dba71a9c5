/*
 * Turns a snapshot of the interface into indented JSON and writes it to a file. WriteUiDump takes
 * the snapshot from the inspector, has UiSnapshotJson build the whole text in memory, and only
 * then opens the file.
 */
#include "app/ui_dump.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace ringfall::app {

std::string UiSnapshotJson(const engine::UiSnapshot& snapshot) {
  nlohmann::json widgets = nlohmann::json::array();
  for (const engine::UiWidgetInfo& w : snapshot.widgets) {
    nlohmann::json item{{"path", w.path},
                        {"kind", w.kind},
                        {"rect", {{"x", w.x}, {"y", w.y}, {"width", w.width}, {"height", w.height}}},
                        {"clipped", w.clipped},
                        {"alpha", w.alpha},
                        {"canvas", w.canvasOrder}};
    // Only text widgets carry these two keys, so a reader of the dump must not expect them on
    // other kinds.
    if (w.kind == "text") {
      item["text"] = w.text;
      item["fontSize"] = w.fontSize;
    }
    widgets.push_back(std::move(item));
  }
  const nlohmann::json doc{{"window", {{"width", snapshot.screenWidth}, {"height", snapshot.screenHeight}}},
                           {"widgets", std::move(widgets)}};
  // Texts come from tables and typed input: replace what is not UTF-8 rather than fail.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool WriteUiDump(const std::string& path, std::string& error) {
  const std::string json = UiSnapshotJson(engine::InspectUi());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The flush is part of the test because a full disk may show only when buffered bytes are
  // written out.
  if (!out || !out.write(json.data(), static_cast<std::streamsize>(json.size())) || !out.flush()) {
    error = "cannot write the interface dump " + path;
    return false;
  }
  return true;
}

}  // namespace ringfall::app
