#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "binding/CodecLibraries.h"
#include "binding/ProgramFolders.h"

namespace fs = std::filesystem;

namespace {

// A prefix of its own per test, laid out as a build tree, an installed tree, both or neither.
class ProgramFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefix = fs::temp_directory_path() / ("mf-folders-" + std::to_string(getpid()));
    fs::remove_all(Prefix);
    fs::create_directories(Prefix / "bin");
  }
  void TearDown() override {
    mf::UnloadCodecLibraries();
    fs::remove_all(Prefix);
  }
  std::string Bin() const { return (Prefix / "bin").string(); }

  fs::path Prefix;
};

TEST_F(ProgramFoldersTest, SupportLibraryFolderPrefersBesideThenInstalled) {
  struct Case {
    const char* name;
    bool beside, installed;
    const char* expected;  // relative to the prefix
  } cases[] = {
      {"build tree", true, false, "bin/Common Files"},
      {"installed tree", false, true, "lib/marrowfin"},
      {"private copies beside an installed program", true, true, "bin/Common Files"},
      {"neither: the first place is reported", false, false, "bin/Common Files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Prefix / "bin" / "Common Files");
    fs::remove_all(Prefix / "lib");
    if (c.beside) fs::create_directories(Prefix / "bin" / "Common Files");
    if (c.installed) fs::create_directories(Prefix / "lib" / "marrowfin");
    // No "bin/.." left in the answer: it is shown to people.
    EXPECT_EQ(mf::SupportLibraryFolder(Bin()), (Prefix / c.expected).string());
  }
}

TEST_F(ProgramFoldersTest, ProgramFilePathFindsAFileInTheInstalledShareFolder) {
  fs::create_directories(Prefix / "share" / "marrowfin");
  { std::ofstream(Prefix / "share" / "marrowfin" / "help.html") << "<html></html>"; }
  EXPECT_EQ(mf::ProgramFilePath(Bin(), "help.html", "../share/marrowfin/help.html"),
            (Prefix / "share" / "marrowfin" / "help.html").string());
  { std::ofstream(Prefix / "bin" / "help.html") << "<html></html>"; }
  EXPECT_EQ(mf::ProgramFilePath(Bin(), "help.html", "../share/marrowfin/help.html"),
            (Prefix / "bin" / "help.html").string());
}

TEST_F(ProgramFoldersTest, ExecutableFolderIsTheRunningProgramsRealFolder) {
  EXPECT_EQ(fs::canonical(mf::ExecutableFolder()), fs::canonical(MF_BIN_DIR));
}

// The loader really binds from an installed tree: the support library in lib/marrowfin, the
// codec libraries through the system's search.
TEST_F(ProgramFoldersTest, CodecLibrariesBindFromAnInstalledTree) {
  fs::create_directories(Prefix / "lib" / "marrowfin");
  fs::copy_file(fs::path(MF_LIB_DIR) / "libmyutil.so", Prefix / "lib" / "marrowfin" / "libmyutil.so");
  EXPECT_TRUE(mf::BindCodecLibraries(mf::SupportLibraryFolder(Bin()), true)) << mf::CodecLibraryError();
}

}  // namespace
