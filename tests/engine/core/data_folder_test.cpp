// Finding the program's data: installed beside the executable, in a build
// folder's source tree, or where RINGFALL_RESOURCES says; the error names
// every place searched.
#include "engine/core/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test builds its own small folder trees below a temp folder, so the search runs on real
// files without touching an installed copy.
class DataFolderTest : public ::testing::Test {
 protected:
  fs::path Root() const { return fs::path(dir_.Path()); }
  // A data folder: what the search looks for is Resources/Localization.csv.
  void MakeDataFolder(const fs::path& folder) {
    fs::create_directories(folder / "Resources");
    ringfall::test_support::WriteWholeFile((folder / "Resources" / "Localization.csv").string(), "key,en\n");
  }
  // A marker is a file in the build folder whose text is the path of the source tree; the search
  // then looks in that tree's assets folder.
  void WriteMarker(const fs::path& buildFolder, const std::string& line) {
    fs::create_directories(buildFolder);
    ringfall::test_support::WriteWholeFile((buildFolder / kSourceTreeMarker).string(), line);
  }
  ringfall::test_support::TempDir dir_;
};

TEST_F(DataFolderTest, FindsTheFirstPlaceThatHoldsData) {
  struct Case {
    const char* what;
    std::vector<std::string> dataFolders;                      // relative to the temp folder
    std::vector<std::pair<std::string, std::string>> markers;  // build folder, marker line ("@" = temp folder)
    std::string executable;
    std::string override;  // "@" prefix = temp folder
    std::string expected;  // "" = not found
    // Counts the places tried up to and including the hit. For build/ringfall with a marker these
    // are share/ringfall beside the build folder, then src/assets, so 2. An installed hit ends the
    // search at 1, and an override is the only place tried.
    size_t searchedCount;
  };
  const std::vector<Case> cases = {
      {"installed program", {"usr/share/ringfall"}, {}, "usr/bin/ringfall", "", "usr/share/ringfall", 1},
      {"build folder next to its source tree",
       {"src/assets"},
       {{"build", "@/src\n"}},
       "build/ringfall",
       "",
       "src/assets",
       2},
      {"program one folder below the build folder",
       {"src/assets"},
       {{"build", "@/src"}},
       "build/bin/ringfall",
       "",
       "src/assets",
       2},
      {"marker with a carriage return",
       {"src/assets"},
       {{"build", "@/src\r\n"}},
       "build/ringfall",
       "",
       "src/assets",
       2},
      {"installed data wins over a marker",
       {"p/share/ringfall", "src/assets"},
       {{"p", "@/src"}},
       "p/bin/ringfall",
       "",
       "p/share/ringfall",
       1},
      {"the override wins over an installed folder",
       {"p/share/ringfall", "mine"},
       {},
       "p/bin/ringfall",
       "@/mine",
       "mine",
       1},
      {"a wrong override is not passed over", {"p/share/ringfall"}, {}, "p/bin/ringfall", "@/missing", "", 1},
      {"a folder without Localization.csv is no data folder", {}, {}, "p/bin/ringfall", "", "", 1},
      {"marker naming a tree without assets", {}, {{"build", "@/gone"}}, "build/ringfall", "", "", 2},
      {"damaged marker (relative path) names nothing", {"src/assets"}, {{"build", "src"}}, "build/ringfall", "", "", 1},
      {"marker too far above the program", {"src/assets"}, {{"build", "@/src"}}, "build/a/b/c/d/ringfall", "", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a root named after it, so data made for one case cannot be found by another.
    const fs::path root = Root() / c.what;
    // Only a leading "@" is replaced, so "@/src" becomes an absolute path while the damaged marker
    // "src" stays relative. An empty override stays empty, which means none is set.
    auto expand = [&root](const std::string& s) { return s.rfind('@', 0) == 0 ? root.string() + s.substr(1) : s; };
    for (const auto& folder : c.dataFolders) MakeDataFolder(root / folder);
    // A bare Resources folder never counts.
    fs::create_directories(root / "p" / "share" / "ringfall" / "Resources");
    for (const auto& [build, line] : c.markers) WriteMarker(root / build, expand(line));
    DataSearchInputs inputs;
    // No file is created at this path: the search works from the location alone.
    inputs.executable = root / c.executable;
    inputs.overrideValue = expand(c.override);
    const DataSearch search = FindDataFolder(inputs);
    // Paths compare by their parts and not by what they lead to, so the folder must come back
    // without leftover ".." steps. A failed search leaves it empty.
    EXPECT_EQ(search.folder, c.expected.empty() ? fs::path() : root / c.expected);
    EXPECT_EQ(search.Found(), !c.expected.empty());
    EXPECT_EQ(search.searched.size(), c.searchedCount);
  }
}

TEST_F(DataFolderTest, ErrorNamesEveryPlaceSearched) {
  // The marker is valid but src/assets does not exist, so both the installed place and the source
  // tree are tried, fail and must be listed.
  WriteMarker(Root() / "build", (Root() / "src").string());
  DataSearchInputs inputs;
  inputs.executable = Root() / "build" / "ringfall";
  const DataSearch search = FindDataFolder(inputs);
  ASSERT_FALSE(search.Found());
  const std::string text = search.ErrorText();
  EXPECT_NE(text.find((Root() / "share" / "ringfall").string()), std::string::npos) << text;
  EXPECT_NE(text.find((Root() / "src" / "assets").string()), std::string::npos) << text;
  EXPECT_NE(text.find("RINGFALL_RESOURCES"), std::string::npos) << text;

  // The marker is still there, yet an override ends the search by itself, so the text must name
  // the override and leave src/assets out.
  inputs.overrideValue = "/no/such/folder";
  const std::string overridden = FindDataFolder(inputs).ErrorText();
  EXPECT_NE(overridden.find("RINGFALL_RESOURCES=/no/such/folder"), std::string::npos) << overridden;
  EXPECT_EQ(overridden.find((Root() / "src" / "assets").string()), std::string::npos) << overridden;

  // With neither an executable nor an override there is no place to try, and the text has to say
  // so instead of listing nothing.
  EXPECT_NE(FindDataFolder(DataSearchInputs{}).ErrorText().find("nowhere"), std::string::npos);

  // Naming the Resources folder instead of the data folder is told apart.
  MakeDataFolder(Root() / "data");
  // This is one level too deep: the search would look for Resources/Resources/Localization.csv.
  // The message names that mistake.
  inputs.overrideValue = (Root() / "data" / "Resources").string();
  const std::string inner = FindDataFolder(inputs).ErrorText();
  EXPECT_NE(inner.find("names the Resources folder itself"), std::string::npos) << inner;
}

TEST_F(DataFolderTest, ARelativeOverrideIsTakenFromTheWorkingFolder) {
  MakeDataFolder(Root() / "data");
  // The working folder belongs to the whole process, so it is saved here and put back right after
  // the search, before any check.
  const fs::path before = fs::current_path();
  fs::current_path(Root());
  DataSearchInputs inputs;
  inputs.overrideValue = "./data/";
  const DataSearch search = FindDataFolder(inputs);
  fs::current_path(before);
  EXPECT_TRUE(search.Found());
  // The working folder has changed back by now, so a relative result would point somewhere else.
  EXPECT_TRUE(search.folder.is_absolute()) << search.folder;
  // Asks the file system whether both are the same folder, because the spelling may differ after
  // "./data/" was resolved.
  EXPECT_TRUE(fs::equivalent(search.folder, Root() / "data")) << search.folder;
}

TEST_F(DataFolderTest, ProgramFilesInstalledOrInTheSourceTree) {
  const fs::path installed = Root() / "p" / "share" / "ringfall" / "server" / "rules.json";
  const fs::path inTree = Root() / "src" / "server" / "rules.json";
  fs::create_directories(installed.parent_path());
  fs::create_directories(inTree.parent_path());
  ringfall::test_support::WriteWholeFile(installed.string(), "{}");
  ringfall::test_support::WriteWholeFile(inTree.string(), "{}");
  WriteMarker(Root() / "build", (Root() / "src").string());

  // The second argument is the path below share/ringfall and the third is the path below the
  // source tree. This program has only the installed copy to find.
  EXPECT_EQ(FindProgramFile(Root() / "p" / "bin" / "x", "server/rules.json", "server/rules.json"), installed);
  EXPECT_EQ(FindProgramFile(Root() / "build" / "x", "server/rules.json", "server/rules.json"), inTree);
  // The marker leads to the source tree, but other.json is not there, and the existing rules.json
  // must not be given in its place.
  EXPECT_EQ(FindProgramFile(Root() / "build" / "x", "server/rules.json", "server/other.json"), fs::path());
  // Without a program path there is nothing to search from, so the result is empty.
  EXPECT_EQ(FindProgramFile(fs::path(), "server/rules.json", "server/rules.json"), fs::path());
}

TEST(ProgramDataFolder, TestProgramsFindTheSourceTreeAssets) {
  // Test programs sit in a build folder; their marker leads to this tree.
  const DataSearch& data = ProgramDataFolder();
  // The checks below build on data.folder, so the test stops here with the list of searched places
  // if nothing was found.
  ASSERT_TRUE(data.Found()) << data.ErrorText();
  EXPECT_TRUE(fs::is_regular_file(data.folder / "Resources" / "GradeSet.csv"));
  EXPECT_TRUE(fs::is_directory(data.folder / "Sprites"));
}

}  // namespace
}  // namespace engine
