/*
 * Connects the window's focus events to the engine's app lifecycle and writes what a listener
 * hears as a string, - for lost and + for gained. Reports that repeat the current state must add
 * nothing to it. The lifecycle is static, so each case has to begin and end focused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/app_events.h"
#include "app/window/focus_forward.h"
#include "engine/device/app_lifecycle.h"

namespace ringfall::app {
namespace {

// The window's focus reports reach the app lifecycle once per real change.
TEST(FocusForward, WindowFocusReachesTheAppLifecycleOncePerChange) {
  struct Case {
    const char* name;
    std::vector<bool> reports;
    std::string heard;
  };
  const Case cases[] = {
      {"away and back", {false, true}, "-+"},
      {"repeated reports", {false, false, true, true}, "-+"},
      {"focus while focused", {true}, ""},
      {"twice away", {false, true, false, true}, "-+-+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::AppLifecycle::hasFocus());
    std::string heard;
    const int listener = engine::AppLifecycle::AddFocusListener([&](bool f) { heard += f ? '+' : '-'; });
    const int handle = ConnectFocusToGame();
    for (bool report : c.reports) AppEvents::FocusChanged(report);
    AppEvents::Remove(handle);
    // Sent after the handle is removed: a connection still alive would add another - to the heard
    // string or leave the lifecycle unfocused.
    AppEvents::FocusChanged(false);  // no longer connected
    engine::AppLifecycle::RemoveFocusListener(listener);
    EXPECT_EQ(heard, c.heard);
    // Puts focus back for the next case, whose first check requires it.
    if (!engine::AppLifecycle::hasFocus()) engine::AppLifecycle::OnFocusChanged(true);
  }
}

}  // namespace
}  // namespace ringfall::app
