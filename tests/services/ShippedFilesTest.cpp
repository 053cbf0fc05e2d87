/*
 * Checks what is said about a game folder whose files were changed, cut short or removed. Each
 * test gets a temporary folder of links to the shipped files, removes some or swaps them for files
 * of its own, and compares the message of CheckShippedFiles, which is empty when it finds no
 * fault. A message names one file, so a case has to put its file back before the next one spoils
 * another.
 */
#include "services/ShippedFiles.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/Os.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AssetBundles::CheckShippedFiles;

// The game's own assets folder, of links to its files, so that any one of them can be changed.
class ShippedFiles : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path shipped = engine::Os::ProgramFolder() + "/assets";
    // The walk meets a folder before what is in it, so the parent of each link already exists.
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
      const fs::path copy = Path(fs::relative(entry.path(), shipped));
      if (entry.is_directory()) {
        fs::create_directory(copy);
      } else {
        // The target is absolute, since a relative one would be looked up from the temporary
        // folder.
        fs::create_symlink(fs::canonical(entry.path()), copy);
      }
    }
  }

  fs::path Path(const fs::path& name) const { return fs::path(folder_.Path()) / name; }

  std::string Read(const fs::path& name) const {
    std::ostringstream bytes;
    bytes << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return std::move(bytes).str();
  }

  void Replace(const fs::path& name, const std::string& bytes) const {
    // The link goes first: opened for writing, it would lead to the shipped file and overwrite it.
    fs::remove(Path(name));
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // Puts the shipped file back in its place.
  void Restore(const fs::path& name) const {
    // Does nothing where the case has already removed the file.
    fs::remove(Path(name));
    fs::create_symlink(fs::canonical(fs::path(engine::Os::ProgramFolder()) / "assets" / name), Path(name));
  }

  TempFolder folder_;
};

TEST_F(ShippedFiles, EachIsComparedWholeWithTheManifestsListAndNamed) {
  EXPECT_EQ(CheckShippedFiles(folder_.Path()), "");

  const std::string font = Read("Fonts/LXGWWenKai-Regular.ttf");
  const std::string icon = Read("Data/saveicon.png");
  const std::string bundle = Read("AssetBundles/data.bundle");
  struct Case {
    std::string file;
    std::function<void(const fs::path&)> change;
    std::string said;
  } cases[] = {
      {"Fonts/LXGWWenKai-Regular.ttf", [&](auto& name) { Replace(name, font.substr(0, font.size() / 2)); },
       fmt::format("Fonts/LXGWWenKai-Regular.ttf is truncated: it holds {} of its {} bytes", font.size() / 2,
                   font.size())},
      {"Data/saveicon.png", [&](auto& name) { Replace(name, icon + '\0'); },
       fmt::format("Data/saveicon.png is damaged: it holds {} bytes, not {}", icon.size() + 1, icon.size())},
      {"AssetBundles/data.bundle",
       [&](auto& name) {
         std::string changed = bundle;
         // One flipped bit in the middle leaves the size as it was, so only the checksum can tell.
         changed[changed.size() / 2] ^= 1;
         Replace(name, changed);
       },
       "AssetBundles/data.bundle is damaged: its bytes do not match their checksum"},
      {"Data/staff_a.mp4", [&](auto& name) { fs::remove(Path(name)); }, "Data/staff_a.mp4 is missing"},
      // A pipe put in a film's place must not hold start-up.
      {"Data/opening.mp4",
       [&](auto& name) {
         fs::remove(Path(name));
         // With no writer, an ordinary open of a pipe for reading would wait for ever.
         ASSERT_EQ(mkfifo(Path(name).c_str(), 0600), 0);
       },
       "Data/opening.mp4 is unreadable"},
      // The build settings are checked by what they hold, and a tester may edit them.
      {"gameconfig.json", [&](auto& name) { Replace(name, Read(name) + "\n"); }, ""},
  };
  for (const Case& c : cases) {
    c.change(c.file);
    EXPECT_EQ(CheckShippedFiles(folder_.Path()), c.said) << c.file;
    Restore(c.file);
  }
}

TEST_F(ShippedFiles, OfSeveralTheFirstListedIsNamedWhicheverIsReadFirst) {
  for (const char* file : {"Fonts/Vollkorn-Regular.ttf", "Data/staff_b.mp4", "Data/saveicon_empty.png"}) {
    fs::remove(Path(file));
  }
  // Neither the order of removal nor that of reading may decide the name; repeated runs give a
  // varying order the chance to show.
  for (int run = 0; run < 10; ++run) EXPECT_EQ(CheckShippedFiles(folder_.Path()), "Data/saveicon_empty.png is missing");
}

TEST_F(ShippedFiles, ADamagedOrMissingListIsTheManifestsFault) {
  const std::string manifest = Read("AssetBundles/AssetBundles");
  const size_t listed = manifest.find("AssetBundles/cg-demo.bundle");
  ASSERT_NE(listed, manifest.npos);
  std::string changed = manifest;
  // AssetBundles/ is 13 characters long, so this turns the c of cg-demo into b. The list itself
  // must be found damaged, rather than a bg-demo.bundle reported missing.
  changed[listed + 13] ^= 1;
  Replace("AssetBundles/AssetBundles", changed);
  EXPECT_EQ(CheckShippedFiles(folder_.Path()),
            "AssetBundles/AssetBundles is damaged: it holds no sound list of the game's files");
  fs::remove(Path("AssetBundles/AssetBundles"));
  EXPECT_EQ(CheckShippedFiles(folder_.Path()),
            "AssetBundles/AssetBundles is damaged: it holds no sound list of the game's files");
}

}  // namespace
