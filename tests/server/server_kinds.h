#pragma once
// The two servers of the game's routes, for tests that must hold for each:
// the dev server (SQLite) and ringfall-server (on a throwaway PostgreSQL
// cluster). Each kind starts its server; the production kind skips, with the
// reason, only where PostgreSQL or the program is not installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "production_fixture.h"
#include "support/dev_server.h"

namespace devtest {

enum class Started { Yes, Skip, Failed };

// The bytes of every file in a folder.
inline std::string FilesIn(const std::string& dir) {
  std::string bytes;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(in), {});
  }
  return bytes;
}

struct DevServerKind {
  using Server = ringfall::test_support::DevServer;
  static Started Start(Server& server, std::string& why) {
    if (server.Start()) return Started::Yes;
    why = server.readyLine;
    return Started::Failed;
  }
  // Every byte the stopped server keeps on disk.
  static std::string StoredBytes(Server& server) { return FilesIn(server.dataDir); }
};

struct ProductionServerKind {
  using Server = ProductionServer;
  static Started Start(Server& server, std::string& why) {
    PgCluster& cluster = PgCluster::Shared();
    if (!cluster.available()) {
      why = cluster.reason();
      return Started::Skip;
    }
    const std::string database = cluster.NewDatabase();
    if (database.empty()) {
      why = "cannot create a database";
      return Started::Failed;
    }
    if (server.Start(database)) return Started::Yes;
    why = server.readyLine + "\n" + server.errors;
    return Started::Failed;
  }
  // A dump of the server's database and every file in its folder.
  static std::string StoredBytes(Server& server) {
    return PgCluster::Shared().Dump(server.databaseUri) + FilesIn(server.dataDir);
  }
};

using ServerKinds = ::testing::Types<DevServerKind, ProductionServerKind>;

struct ServerKindNames {
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, DevServerKind> ? "DevServer" : "ProductionServer";
  }
};

// Starts the fixture's server in SetUp: skips or fails the test as the kind says.
#define RINGFALL_START_SERVER(Kind, server)                       \
  do {                                                            \
    std::string why;                                              \
    const ::devtest::Started started = Kind::Start(server, why);  \
    if (started == ::devtest::Started::Skip) GTEST_SKIP() << why; \
    ASSERT_EQ(started, ::devtest::Started::Yes) << why;           \
  } while (0)

}  // namespace devtest
