// One preferences write (a committed transaction on the store file) and one
// read, on a file store in the temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/player_prefs.h"

namespace {

// Each benchmark owns a FileStore, which opens the process-wide PlayerPrefs in a new temp folder
// and removes the folder afterwards. It stores 100 keys first, so the timed calls work on a store
// that already has content.
class FileStore {
 public:
  FileStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in pattern's own buffer, so pattern then holds the real
    // folder name. On failure dir_ stays empty, and the destructor has no folder to remove.
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    engine::PlayerPrefs::Open(dir_.empty() ? "" : dir_ + "/prefs.db");
    for (int i = 0; i < 100; ++i) engine::PlayerPrefs::SetInt("key" + std::to_string(i), i);
  }
  ~FileStore() {
    // The store is closed before its folder is deleted. The error_code form of remove_all reports
    // a failed delete without throwing, which matters in a destructor.
    engine::PlayerPrefs::Close();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

void BM_PrefsWriteInt(benchmark::State& state) {
  FileStore store;
  const std::string key = "currentCoin";
  int value = 0;
  // The value grows in each pass, so no write repeats the number already stored.
  for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt(key, ++value));
}
BENCHMARK(BM_PrefsWriteInt);

void BM_PrefsWriteNumberList(benchmark::State& state) {
  FileStore store;
  const std::string key = "strShopData";
  std::string list = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  int n = 0;
  for (auto _ : state) {
    // Only the first digit changes, running 1 to 9 and then 0, so the text differs from the last
    // write but keeps its length.
    list[0] = static_cast<char>('0' + (++n % 10));
    benchmark::DoNotOptimize(engine::PlayerPrefs::SetString(key, list));
  }
}
BENCHMARK(BM_PrefsWriteNumberList);

void BM_PrefsReadInt(benchmark::State& state) {
  FileStore store;
  engine::PlayerPrefs::SetInt("currentCoin", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("currentCoin"));
}
BENCHMARK(BM_PrefsReadInt);

}  // namespace
