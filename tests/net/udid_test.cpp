/*
 * These tests pin down the device id from NetworkManager: its format, its copy in PlayerPrefs, and
 * when a new one is made. The state of the store decides the outcome: a usable stored id is
 * returned again, while a cleared store or an unusable value leads to a new id. The tests
 * therefore close, reopen or clear the store between calls to DeviceId() to play a restart or a
 * fresh install.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "net/network_manager.h"
#include "net_fixture.h"

namespace net_test {
namespace {

using ringfall::net::NetworkManager;

class UdidTest : public NetTest {
 protected:
  void TearDown() override {
    NetTest::TearDown();
    std::error_code ec;
    // The error_code overload does not throw, so tests that never create the folder tear down
    // quietly.
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder = (std::filesystem::temp_directory_path() /
                        ("ringfall-udid-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         std::to_string(reinterpret_cast<uintptr_t>(this))))
                           .string();
};

TEST_F(UdidTest, IdIsALowerCaseGuidAndTheTimeAndIsKept) {
  clock.SetUnixSeconds(1577836800);  // 2020-01-01
  const std::string id = NetworkManager::DeviceId();
  // A version 4 GUID, a dash, then the clock in milliseconds: 1577836800 s ends the id with
  // 1577836800000.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}-"
                                              "1577836800000")))
      << id;
  EXPECT_EQ(NetworkManager::DeviceId(), id);
  EXPECT_EQ(engine::PlayerPrefs::GetString(NetworkManager::kDeviceIdKey), id);
}

TEST_F(UdidTest, IdSurvivesARestartAndIsRemadeAfterTheStoreIsCleared) {
  const std::string store = folder + "/prefs.sqlite";
  ASSERT_TRUE(engine::PlayerPrefs::Open(store));
  const std::string id = NetworkManager::DeviceId();
  engine::PlayerPrefs::Close();
  ASSERT_TRUE(engine::PlayerPrefs::Open(store));
  EXPECT_EQ(NetworkManager::DeviceId(), id);
  engine::PlayerPrefs::DeleteAll();
  const std::string fresh = NetworkManager::DeviceId();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(NetworkManager::DeviceId(), fresh);
}

TEST_F(UdidTest, UnusableStoredIdIsReplaced) {
  // An int under the key cannot serve as a string id.
  engine::PlayerPrefs::SetInt(NetworkManager::kDeviceIdKey, 7);
  const std::string id = NetworkManager::DeviceId();
  EXPECT_EQ(id.size(), 36u + 1u + std::to_string(engine::Time::UnixMillis()).size());
}

TEST_F(UdidTest, IdsOfFreshInstallsDiffer) {
  std::set<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    engine::PlayerPrefs::DeleteAll();
    // Compares just the GUID part, since a differing time suffix would hide a repeated GUID.
    ids.insert(NetworkManager::DeviceId().substr(0, 36));
  }
  EXPECT_EQ(ids.size(), 50u);
}

}  // namespace
}  // namespace net_test
