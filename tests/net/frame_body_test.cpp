/*
 * Checks how a request body is framed: the payload bytes unchanged, then four zero bytes, which
 * are there even when the payload is empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/network_manager.h"

namespace net_test {
namespace {

TEST(FrameBody, IsThePayloadAndFourZeroBytes) {
  const std::string payload = "{\"id\":1234}";  // 11 bytes
  const std::string body = ringfall::net::NetworkManager::FrameBody(payload);
  ASSERT_EQ(body.size(), 15u);
  EXPECT_EQ(body, payload + std::string(4, '\0'));
  EXPECT_EQ(ringfall::net::NetworkManager::FrameBody(""), std::string(4, '\0'));
}

}  // namespace
}  // namespace net_test
