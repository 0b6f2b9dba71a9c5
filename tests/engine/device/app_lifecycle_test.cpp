#include "engine/device/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AppLifecycleTest, FocusChangesReachEveryListenerInOrder) {
  std::vector<std::string> seen;
  const int a = engine::AppLifecycle::AddFocusListener([&](bool f) { seen.push_back(f ? "a+" : "a-"); });
  const int b = engine::AppLifecycle::AddFocusListener([&](bool f) { seen.push_back(f ? "b+" : "b-"); });
  engine::AppLifecycle::OnFocusChanged(false);
  EXPECT_FALSE(engine::AppLifecycle::hasFocus());
  engine::AppLifecycle::RemoveFocusListener(a);
  engine::AppLifecycle::OnFocusChanged(true);
  engine::AppLifecycle::RemoveFocusListener(b);
  EXPECT_TRUE(engine::AppLifecycle::hasFocus());
  EXPECT_EQ(seen, (std::vector<std::string>{"a-", "b-", "b+"}));
}

}  // namespace
