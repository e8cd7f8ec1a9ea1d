// Folders named on the command line: which files they give, in which order, and where their
// outputs go; and the arguments for whole libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliArguments.h"
#include "CliFolders.h"
#include "MediaFixtures.h"

namespace fs = std::filesystem;
using namespace mf::cli;

namespace {

void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

}  // namespace

// A tree read as the window's Add Folder reads it: the extensions it takes in any case, every
// folder's entries in name order with the sub-folders among the files, links to folders not
// followed, the output folder inside the tree and the outputs' own extension (only where the
// outputs go: beside the sources, or in the output folder when it is the folder read) passed
// over.
TEST(CliFolders, ATreeGivesItsMediaFilesInNameOrder) {
  const fs::path top = mftest::DataDir() + "/cli-folders-tree";
  fs::remove_all(top);
  for (const char* name :
       {"b.mp4", "A.WAV", "notes.txt", "a/z.mkv", "a/deeper/c.mp3", "C/x.avi", "out/old.mp4", "outside/o.mp4"})
    Touch(top / name);
  fs::create_directory_symlink(top / "outside", top / "link");
  const std::string out = (top / "out").string();

  const struct {
    const char* Name;
    TFolderReading Reading;
    std::vector<std::pair<std::string, std::string>> Files;  // path below top, sub-folder
  } cases[] = {
      {"output folder elsewhere",
       {"", ""},
       {{"a/deeper/c.mp3", "a/deeper"},
        {"a/z.mkv", "a"},
        {"A.WAV", ""},
        {"b.mp4", ""},
        {"C/x.avi", "C"},
        {"out/old.mp4", "out"},
        {"outside/o.mp4", "outside"}}},
      {"output folder inside",
       {out, ""},
       {{"a/deeper/c.mp3", "a/deeper"},
        {"a/z.mkv", "a"},
        {"A.WAV", ""},
        {"b.mp4", ""},
        {"C/x.avi", "C"},
        {"outside/o.mp4", "outside"}}},
      {"outputs beside their sources",
       {"", ".MP4"},
       {{"a/deeper/c.mp3", "a/deeper"}, {"a/z.mkv", "a"}, {"A.WAV", ""}, {"C/x.avi", "C"}}},
      // The outputs' extension is passed over only where outputs go.
      {"output folder inside, the outputs' extension elsewhere taken",
       {out, ".MP4"},
       {{"a/deeper/c.mp3", "a/deeper"},
        {"a/z.mkv", "a"},
        {"A.WAV", ""},
        {"b.mp4", ""},
        {"C/x.avi", "C"},
        {"outside/o.mp4", "outside"}}},
      {"the folder read is the output folder",
       {top.string(), ".MP4"},
       {{"a/deeper/c.mp3", "a/deeper"}, {"a/z.mkv", "a"}, {"A.WAV", ""}, {"C/x.avi", "C"}}},
      {"the output folder is reached through a link",
       {(top / "link").string(), ".MP4"},
       {{"a/deeper/c.mp3", "a/deeper"},
        {"a/z.mkv", "a"},
        {"A.WAV", ""},
        {"b.mp4", ""},
        {"C/x.avi", "C"},
        {"out/old.mp4", "out"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> problems;
    const std::vector<TInputFile> files = CollectInputs({top.string()}, c.Reading, problems);
    EXPECT_TRUE(problems.empty());
    std::vector<std::pair<std::string, std::string>> found;
    for (const TInputFile& file : files)
      found.emplace_back(fs::path(file.Path).lexically_relative(top).string(), file.SubFolder);
    EXPECT_EQ(found, c.Files);
  }

  // A file named is taken whatever its extension; a folder read twice gives its files once,
  // one that gives none itself. A file named by a relative path below the working folder keeps
  // that path's folder.
  fs::create_directories(top / "empty");
  std::vector<std::string> problems;
  const std::vector<TInputFile> named =
      CollectInputs({(top / "notes.txt").string(), (top / "C").string(), (top / "C").string(), (top / "empty").string(),
                     "./x/./y/z.mp4", "../x/z.mp4", "z.mp4"},
                    {}, problems);
  std::vector<std::pair<std::string, std::string>> found;
  for (const TInputFile& file : named) found.emplace_back(file.Path, file.SubFolder);
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{{(top / "notes.txt").string(), ""},
                                                                     {(top / "C/x.avi").string(), ""},
                                                                     {(top / "empty").string(), ""},
                                                                     {"./x/./y/z.mp4", "x/y"},
                                                                     {"../x/z.mp4", ""},
                                                                     {"z.mp4", ""}}));

  EXPECT_EQ(OutputFolderOf({"/in/a/b/x.mp4", "a/b"}, "/out", true), "/out/a/b");
  EXPECT_EQ(OutputFolderOf({"/in/a/b/x.mp4", "a/b"}, "/out", false), "/out");
  EXPECT_EQ(OutputFolderOf({"/in/a/b/x.mp4", "a/b"}, "", true), "");
}

TEST(CliArguments, WholeLibraries) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Refusal;  // empty: taken
  } cases[] = {
      {{"--profile", "P", "lib"}, ""},  // outputs beside their sources
      {{"--profile", "P", "--output-folder", "/out", "--keep-structure", "--skip-existing", "lib"}, ""},
      {{"--profile", "P", "--watch", "/in", "-o", "/out"}, ""},
      {{"--profile", "P", "--watch", "/in"}, "--watch needs an output folder (-o OUTDIR)"},
      {{"--profile", "P", "--watch", "/in", "-o", "/out", "a.mp4"}, "--watch takes no files besides its folder"},
      {{"--profile", "P", "--watch"}, "--watch needs a value"},
      {{"-p", "P", "--watch", "/in", "-o", "/out", "--on-done", "true"},
       "--on-done runs when a batch ends; --watch never ends one"},
      {{"--profile", "P", "-o", "/out"}, "no input files given"},
  };
  for (const auto& c : cases) {
    std::string said;
    for (const std::string& argument : c.Arguments) said += argument + " ";
    SCOPED_TRACE(said);
    try {
      const TArguments parsed = ParseArguments(c.Arguments);
      EXPECT_STREQ(c.Refusal, "") << "taken";
    } catch (const TUsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.Refusal);
    }
  }
  const TArguments parsed =
      ParseArguments({"--profile", "P", "--output-folder", "/out", "--keep-structure", "--skip-existing", "lib"});
  EXPECT_EQ(parsed.OutputFolder, "/out");
  EXPECT_TRUE(parsed.KeepStructure);
  EXPECT_TRUE(parsed.SkipExisting);
}
