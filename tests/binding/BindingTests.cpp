/*
 * Tests the binding of the codec libraries and the support library libmyutil.so.
 * BindCodecLibraries loads every module from a given folder, or through the system's search when
 * the folder has no copy, and reports a failure through CodecLibraryError. The binding is
 * process-wide: the module accessors return the same objects in every test, so the fixture's
 * TearDown unbinds and restores the current directory and PATH before the next test runs. Across
 * the cases the tests check that binding never changes or searches the current directory or PATH,
 * that a failure leaves nothing loaded, and what the error texts start with.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "binding/CodecLibraries.h"
#include "binding/EncoderNames.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, holding copies of only the libraries a case asks for.
class BindingTest : public ::testing::Test {
 protected:
  // The folder name carries the process id, so test processes running at once get separate
  // folders. remove_all first clears anything left by an earlier run that had the same id.
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("mf-binding-" + std::to_string(getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    StartDirectory = fs::current_path();
    // getenv returns null when PATH is unset, so an empty string is kept instead. TearDown
    // restores this value, and the tests compare against it.
    StartPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  }
  void TearDown() override {
    // Unbinding here means the next test starts unbound. A bind that is already done returns true
    // without loading anything again.
    mf::UnloadCodecLibraries();
    fs::current_path(StartDirectory);
    setenv("PATH", StartPath.c_str(), 1);
    fs::remove_all(Folder);
  }
  // Only the support library is copied, so the codec libraries must come through the system's
  // search.
  void CopyMyUtil() { fs::copy_file(fs::path(MF_LIB_DIR) / "libmyutil.so", Folder / "libmyutil.so"); }
  std::string Path() const { return std::getenv("PATH") ? std::getenv("PATH") : ""; }
  // The file of the loaded library that holds address.
  static fs::path LoadedFrom(void* address) {
    Dl_info info{};
    // dladdr returns nonzero on success and names the loaded file that holds address. An empty
    // path is returned when it fails or gives no name.
    return dladdr(address, &info) != 0 && info.dli_fname ? fs::path(info.dli_fname) : fs::path();
  }

  fs::path Folder;
  fs::path StartDirectory;
  std::string StartPath;
};

TEST_F(BindingTest, FolderWithOnlySupportLibraryBindsThroughSystemSearch) {
  CopyMyUtil();
  ASSERT_TRUE(mf::BindCodecLibraries(Folder.string(), true)) << mf::CodecLibraryError();
  EXPECT_TRUE(mf::CodecLibrariesBound());
  EXPECT_EQ(mf::CodecLibraryError(), "");
  EXPECT_EQ(fs::current_path(), StartDirectory);
  EXPECT_EQ(Path(), StartPath);
  // my_snprintf is an entry point of the support library. Its address lying in the folder's file
  // proves that this copy was bound, not another one found by the search.
  EXPECT_EQ(LoadedFrom(reinterpret_cast<void*>(ff::my_snprintf)), Folder / "libmyutil.so");
  for (auto* module : {&mf::AVCodecHlpr(), &mf::AVFormatHlpr(), &mf::AVUtilHlpr(), &mf::SwScaleHlpr(),
                       &mf::SwResampleHlpr(), &mf::MyUtilHlpr()}) {
    SCOPED_TRACE(module->LibraryFileName());
    EXPECT_TRUE(module->Loaded());
    EXPECT_NE(module->Handle, nullptr);
  }
  // With versioned names the codec modules carry their major numbers, e.g. libavcodec.so.59 and
  // libswresample.so.4.
  EXPECT_EQ(mf::AVCodecHlpr().LibraryFileName(), "libavcodec.so.59");
  EXPECT_EQ(mf::SwResampleHlpr().LibraryFileName(), "libswresample.so.4");

  // A second call changes nothing, not even a log level someone set since.
  const std::string path = Path();
  // The log level, the folder and the current directory all differ on the second call, yet it
  // returns true and leaves each of them as it was.
  mf::LibraryLogLevel = 3;
  fs::current_path(fs::temp_directory_path());
  EXPECT_TRUE(mf::BindCodecLibraries((Folder / "elsewhere").string(), true));
  EXPECT_EQ(Path(), path);
  EXPECT_EQ(fs::current_path(), fs::temp_directory_path());
  EXPECT_EQ(mf::LibraryLogLevel, 3);
}

// The folder's copy is loaded by its path, however the folder is named; the current directory
// and PATH are neither changed nor searched.
TEST_F(BindingTest, TheFoldersCopyIsLoadedByItsPathAndNothingOfTheProcessChanges) {
  CopyMyUtil();
  const fs::path elsewhere = Folder / "elsewhere";
  fs::create_directories(elsewhere);
  // Three spellings of the same folder: absolute, with a trailing slash, and relative to the
  // current directory.
  const struct {
    const char* Name;
    fs::path CurrentDirectory;
    std::string LibraryFolder;
  } cases[] = {
      {"absolute", elsewhere, Folder.string()},
      {"with a trailing slash", elsewhere, Folder.string() + "/"},
      {"relative to the current directory", Folder.parent_path(), Folder.filename().string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this unbind the call would succeed as already bound and test nothing.
    mf::UnloadCodecLibraries();
    fs::current_path(c.CurrentDirectory);
    // This PATH holds no copy of the library, so a match can only come from the folder given.
    setenv("PATH", "/usr/bin:/bin", 1);
    ASSERT_TRUE(mf::BindCodecLibraries(c.LibraryFolder, true)) << mf::CodecLibraryError();
    // Both sides are made canonical because the relative and trailing-slash spellings may be
    // recorded as given.
    EXPECT_EQ(fs::canonical(LoadedFrom(reinterpret_cast<void*>(ff::my_snprintf))),
              fs::canonical(Folder / "libmyutil.so"));
    EXPECT_EQ(fs::current_path(), c.CurrentDirectory);
    EXPECT_EQ(Path(), "/usr/bin:/bin");
  }
}

TEST_F(BindingTest, EmptyFolderNeverLooksInTheCurrentDirectory) {
  // Nothing puts the support library on the system's search path, so this load fails although
  // the current directory holds a copy: it is no library folder, and it is never touched.
  CopyMyUtil();
  fs::current_path(Folder);
  const std::string path = Path();
  // An empty folder leaves only the system's search, which does not include the current directory.
  EXPECT_FALSE(mf::BindCodecLibraries("", true));
  EXPECT_EQ(fs::current_path(), Folder);
  EXPECT_EQ(Path(), path);
  // rfind(prefix, 0) == 0 checks that the message starts with prefix. The loader's own text
  // follows it.
  EXPECT_EQ(mf::CodecLibraryError().rfind("Load libraray libmyutil.so error: ", 0), 0u) << mf::CodecLibraryError();
}

TEST_F(BindingTest, NonLibraryFileFailsAndUnloadsWhatLoaded) {
  CopyMyUtil();
  // A text file under the library's versioned name makes the load of libswscale fail after the
  // modules before it have loaded.
  std::ofstream(Folder / "libswscale.so.6") << "this is not a shared library\n";
  EXPECT_FALSE(mf::BindCodecLibraries(Folder.string(), true));
  EXPECT_EQ(mf::CodecLibraryError().rfind("Load libraray libswscale.so.6 error: ", 0), 0u) << mf::CodecLibraryError();
  // The error holds the full path, which shows the file was opened by its place in the folder.
  EXPECT_NE(mf::CodecLibraryError().find((Folder / "libswscale.so.6").string()), std::string::npos);
  EXPECT_FALSE(mf::CodecLibrariesBound());
  // The modules that had loaded before the failure are unloaded again.
  for (auto* module : {&mf::AVCodecHlpr(), &mf::AVFormatHlpr(), &mf::AVUtilHlpr(), &mf::SwScaleHlpr()}) {
    SCOPED_TRACE(module->LibraryFileName());
    EXPECT_EQ(module->Handle, nullptr);
    EXPECT_FALSE(module->Loaded());
  }
  EXPECT_EQ(fs::current_path(), StartDirectory);
}

TEST_F(BindingTest, MissingEntryPointNamesFunctionAndFile) {
  CopyMyUtil();
  // The stub takes libavcodec's place and lacks the entry point named by MF_STUB_MISSING_ENTRY.
  fs::copy_file(MF_STUB_AVCODEC, Folder / "libavcodec.so.59");
  EXPECT_FALSE(mf::BindCodecLibraries(Folder.string(), true));
  // A failed look-up is reported as "Load function <entry>@<library file> error: " followed by the
  // loader's text.
  const std::string expected = std::string("Load function ") + MF_STUB_MISSING_ENTRY + "@libavcodec.so.59 error: ";
  EXPECT_EQ(mf::CodecLibraryError().rfind(expected, 0), 0u) << mf::CodecLibraryError();
  EXPECT_EQ(mf::AVCodecHlpr().Handle, nullptr);
  // libavcodec is bound before libavformat, and binding stops at the first failing module.
  EXPECT_EQ(mf::AVFormatHlpr().Handle, nullptr) << "nothing after the failing module is loaded";
  EXPECT_EQ(fs::current_path(), StartDirectory);
}

// Calls one module's loader directly. After a failed look-up its handle stays open but it does not
// count as loaded, so a second call must look up every entry again and fail on the same name
// instead of reporting success.
TEST_F(BindingTest, FailedBindingOfOneModuleRetriesFromTheFirstEntry) {
  fs::copy_file(MF_STUB_AVCODEC, Folder / "libavcodec.so.59");
  std::string error;
  EXPECT_FALSE(mf::LoadLibAVCodec(error, true, true, Folder.string()));
  EXPECT_NE(mf::AVCodecHlpr().Handle, nullptr) << "the library stays loaded after a failed look-up";
  EXPECT_FALSE(mf::LibAVCodecLoaded());
  error.clear();
  EXPECT_FALSE(mf::LoadLibAVCodec(error, true, true, Folder.string()));
  EXPECT_NE(error.find(MF_STUB_MISSING_ENTRY), std::string::npos);
  mf::UnloadLibAVCodec();
  EXPECT_EQ(mf::AVCodecHlpr().Handle, nullptr);
}

// When the names are not versioned the plain .so names are used. libmyutil.so has the same name
// either way.
TEST_F(BindingTest, PlainNamesWhenNotVersioned) {
  CopyMyUtil();
  ASSERT_TRUE(mf::BindCodecLibraries(Folder.string(), false)) << mf::CodecLibraryError();
  EXPECT_EQ(mf::AVCodecHlpr().LibraryFileName(), "libavcodec.so");
  EXPECT_EQ(mf::AVFormatHlpr().LibraryFileName(), "libavformat.so");
  EXPECT_EQ(mf::AVUtilHlpr().LibraryFileName(), "libavutil.so");
  EXPECT_EQ(mf::SwScaleHlpr().LibraryFileName(), "libswscale.so");
  EXPECT_EQ(mf::MyUtilHlpr().LibraryFileName(), "libmyutil.so");
  // Unbinding lets the next bind choose its names again.
  mf::UnloadCodecLibraries();
  ASSERT_TRUE(mf::BindCodecLibraries(Folder.string(), true));
  EXPECT_EQ(mf::MyUtilHlpr().LibraryFileName(), "libmyutil.so");
}

// Each encoder name must resolve, through the bound libraries, to its codec id and media type.
// libxvid and mpeg4 both give MPEG4.
TEST_F(BindingTest, EncoderNamesResolveToThisBuild) {
  CopyMyUtil();
  ASSERT_TRUE(mf::BindCodecLibraries(Folder.string(), true)) << mf::CodecLibraryError();
  const struct {
    const char* Name;
    AVCodecID Id;
    AVMediaType Type;
  } cases[] = {
      {"libfaac", AV_CODEC_ID_AAC, AVMEDIA_TYPE_AUDIO},
      {"libamr_nb", AV_CODEC_ID_AMR_NB, AVMEDIA_TYPE_AUDIO},
      {"libmp3lame", AV_CODEC_ID_MP3, AVMEDIA_TYPE_AUDIO},
      {"libx264", AV_CODEC_ID_H264, AVMEDIA_TYPE_VIDEO},
      {"libxvid", AV_CODEC_ID_MPEG4, AVMEDIA_TYPE_VIDEO},
      {"mpeg4", AV_CODEC_ID_MPEG4, AVMEDIA_TYPE_VIDEO},
      {"h263", AV_CODEC_ID_H263, AVMEDIA_TYPE_VIDEO},
      {"mpeg1video", AV_CODEC_ID_MPEG1VIDEO, AVMEDIA_TYPE_VIDEO},
      {"mpeg2video", AV_CODEC_ID_MPEG2VIDEO, AVMEDIA_TYPE_VIDEO},
      {"wmv2", AV_CODEC_ID_WMV2, AVMEDIA_TYPE_VIDEO},
      {"mp2", AV_CODEC_ID_MP2, AVMEDIA_TYPE_AUDIO},
      {"ac3", AV_CODEC_ID_AC3, AVMEDIA_TYPE_AUDIO},
      {"pcm_s16le", AV_CODEC_ID_PCM_S16LE, AVMEDIA_TYPE_AUDIO},
      {"wmav2", AV_CODEC_ID_WMAV2, AVMEDIA_TYPE_AUDIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const mf::TEncoderChoice choice = mf::FindEncoderByName(c.Name);
    ASSERT_TRUE(choice.Found());
    EXPECT_EQ(choice.CodecId(), c.Id);
    EXPECT_EQ(choice.MediaType(), c.Type);
  }
  // An unknown name yields a choice that reports not found.
  EXPECT_FALSE(mf::FindEncoderByName("no_such_encoder").Found());
}

}  // namespace
