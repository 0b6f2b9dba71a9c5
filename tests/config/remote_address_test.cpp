// Building the configuration address: the template's placeholders, the
// server override and which override addresses are accepted.
#include "config/remote_address.h"

#include <gtest/gtest.h>

#include <string>

#include "config/config_endpoint.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"

namespace {

using OrvoGames::Config::ConfigEndpoint;
using OrvoGames::Config::FormatConfigAddress;
using OrvoGames::Config::IsUsableBaseAddress;
using OrvoGames::Config::ReplaceAddressBase;

TEST(ConfigAddress, TheTemplateTakesVersionAndMilliseconds) {
  const struct {
    const char* urlTemplate;
    const char* version;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"https://h/config/en/{0}?t={1}", "1.0.0", "https://h/config/en/1.0.0?t=1767225600123"},
      {"https://h/{1}/{0}/{0}", "2.1", "https://h/1767225600123/2.1/2.1"},
      {"https://h/c", "1.0", "https://h/c"},
      {"https://h/{{x}}/{0}", "1", "https://h/{x}/1"},
      {"https://h/{0}", "1.0 beta/../x?y", "https://h/1.0%20beta%2F..%2Fx%3Fy"},  // cannot change the shape
      {"https://h/{2}", "1", nullptr},
      {"https://h/{0", "1", nullptr},
      {"https://h/}", "1", nullptr},
      {"https://h/{0:x}", "1", nullptr},
  };
  for (const auto& c : cases) {
    const auto address = FormatConfigAddress(c.urlTemplate, c.version, 1767225600123);
    if (c.expected == nullptr) {
      ASSERT_FALSE(address) << c.urlTemplate << " gave " << *address;
      EXPECT_FALSE(address.error().empty());
    } else {
      ASSERT_TRUE(address) << c.urlTemplate << ": " << address.error();
      EXPECT_EQ(*address, c.expected);
    }
  }
}

TEST(ConfigAddress, TheOverrideReplacesSchemeHostAndPort) {
  const struct {
    const char* address;
    const char* base;
    const char* expected;
  } cases[] = {
      {"https://config.example/config/en/1.0?t=5", "https://127.0.0.1:8443",
       "https://127.0.0.1:8443/config/en/1.0?t=5"},
      {"http://config.example:80/a", "https://127.0.0.1:9/", "https://127.0.0.1:9/a"},
      {"https://config.example/a", "https://127.0.0.1:9/prefix", "https://127.0.0.1:9/prefix/a"},
      {"https://config.example", "https://127.0.0.1:9", "https://127.0.0.1:9"},
      {"https://config.example?x=1", "https://127.0.0.1:9", "https://127.0.0.1:9?x=1"},
      {"config/en/1.0", "https://127.0.0.1:9", "https://127.0.0.1:9/config/en/1.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceAddressBase(c.address, c.base), c.expected) << c.address;
}

TEST(ConfigAddress, OnlyHttpAddressesWithAHostAreAcceptedAsBase) {
  const struct {
    const char* base;
    bool usable;
  } cases[] = {{"https://127.0.0.1:8443", true},
               {"http://localhost", true},
               {"https://h/p", true},
               {"ftp://h", false},
               {"https://", false},
               {"https://:80", false},
               {"https://h?x", false},
               {"https://h/#f", false},
               {"https://u:p@h", false},
               {"https://h /x", false},
               {"https://h\n", false},
               {"", false},
               {"127.0.0.1:8443", false},
               {"file:///etc/passwd", false}};
  for (const auto& c : cases) EXPECT_EQ(IsUsableBaseAddress(c.base), c.usable) << c.base;
}

class EndpointTest : public configtest::ConfigTest {};

TEST_F(EndpointTest, ARefusedOverrideChangesNothingAndIsNotEchoed) {
  ASSERT_TRUE(ConfigEndpoint::Override("https://127.0.0.1:1234", "/tmp/ca.pem"));
  engine::LogCapture log;
  EXPECT_FALSE(ConfigEndpoint::Override("https://user:hunter2@evil", "/x"));
  EXPECT_EQ(log.Count(engine::LogType::Error, engine::LogTag{"config.bad_server_address"}), 1);
  EXPECT_FALSE(log.Contains("hunter2"));
  EXPECT_EQ(ConfigEndpoint::BaseOverride(), "https://127.0.0.1:1234");
  EXPECT_EQ(ConfigEndpoint::CaFile(), "/tmp/ca.pem");
  EXPECT_EQ(ConfigEndpoint::Resolve("https://config.example/config/en/1"), "https://127.0.0.1:1234/config/en/1");
  ConfigEndpoint::ClearOverride();
  EXPECT_EQ(ConfigEndpoint::Resolve("https://config.example/config/en/1"), "https://config.example/config/en/1");
}

}  // namespace
