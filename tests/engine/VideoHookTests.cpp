/*
 * Loads video hook modules through the vhook option and checks how the engine configures them with
 * their arguments, chains them into the list that Engine.FirstHook heads, runs them on a picture
 * and releases them on ResetOptions. The fixture gives each test a fresh folder under the
 * temporary directory, copies built modules into it and restores the current directory and PATH
 * afterwards. Helpers walk the hook list, read the counting hook's context and query counters that
 * modules export, through dlopen with RTLD_NOLOAD. The cases cover how paths and arguments are
 * split, modules named twice, relative paths, rejected modules, and loading while another
 * conversion runs on its own thread.
 */
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "MediaFixtures.h"
#include "counting_hook.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using mftest::RaisedMessage;

// Each case gets its own folder and leaves the current directory and PATH as it found them.
class VideoHookTest : public mftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Named by process id; anything left from an earlier run of the same id is removed first.
    Folder = fs::temp_directory_path() / ("mf-hooks-" + std::to_string(getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    StartDirectory = fs::current_path();
    // An unset PATH is stored as empty.
    StartPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  }
  // Hooks are released before the folder holding the copied modules is removed.
  void TearDown() override {
    Engine.ResetOptions();
    fs::current_path(StartDirectory);
    setenv("PATH", StartPath.c_str(), 1);
    fs::remove_all(Folder);
  }

  // A copy of a built module under another name and folder, made once per test.
  std::string CopyModule(const char* built, const std::string& relative) {
    // copy_file with default options fails when the target exists, so each relative name is copied
    // only once per test.
    const fs::path target = Folder / relative;
    fs::create_directories(target.parent_path());
    fs::copy_file(built, target);
    return target.string();
  }

  int HookCount() const {
    int count = 0;
    for (auto* record = Engine.FirstHook.get(); record; record = record->Next) ++count;
    return count;
  }
  // Steps index links along the list without a bounds check, and the cast holds only for
  // counting-hook records.
  const TCountingHookContext& Context(int index) const {
    auto* record = Engine.FirstHook.get();
    for (int i = 0; i < index; ++i) record = record->Next;
    return *static_cast<const TCountingHookContext*>(record->Context);
  }
  static void CountingCalls(const std::string& path, int& configures, int& releases) {
    // RTLD_NOLOAD yields a handle only if the module is already loaded, so the counters read are
    // those of the copy the engine uses; dlclose drops only this extra reference.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << path;
    auto calls = reinterpret_cast<TCountingHookCallsFunc>(dlsym(handle, "CountingHookCalls"));
    calls(&configures, &releases);
    dlclose(handle);
  }
  static int LoadedCount(const std::string& path) {
    int count = 0;
    // Paths are compared ignoring letter case, the same way the loader treats a module named
    // twice.
    for (const auto& module : mf::LoadedHookModules()) count += strcasecmp(module.Path.c_str(), path.c_str()) == 0;
    return count;
  }
  uint8_t ProcessOnePicture(uint8_t first, int64_t pts = 40000) {
    // A 4x4 GRAY8 picture with stride 4, all zero but the first pixel; the hooks' result is read
    // back from that pixel.
    uint8_t pixels[16] = {first};
    MfHookPicture picture{{pixels, nullptr, nullptr, nullptr}, {4, 0, 0, 0}};
    mf::ProcessFrameHooks(Engine.FirstHook.get(), &picture, AV_PIX_FMT_GRAY8, 4, 4, pts);
    return pixels[0];
  }
  std::string Path() const { return std::getenv("PATH") ? std::getenv("PATH") : ""; }

  fs::path Folder;
  fs::path StartDirectory;
  std::string StartPath;
};

TEST_F(VideoHookTest, ModuleIsConfiguredByItsFullPathCalledAndReleased) {
  const std::string module = CopyModule(MF_COUNTING_HOOK, "hooks/counting.so");
  Engine.SetOption("vhook", module + " first second");

  EXPECT_TRUE(Engine.UsingVideoHooks);
  ASSERT_EQ(HookCount(), 1);
  const TCountingHookContext& context = Context(0);
  // Argc counts the module path, so two arguments give 3.
  EXPECT_EQ(context.Argc, 3);
  EXPECT_EQ(context.ModulePath, module);
  EXPECT_STREQ(context.FirstArgument, "first");
  EXPECT_STREQ(context.LastArgument, "second");
  EXPECT_EQ(fs::path(context.Directory), StartDirectory) << "the current directory is the process's";
  EXPECT_EQ(context.Path, StartPath);
  EXPECT_EQ(fs::current_path(), StartDirectory);
  EXPECT_EQ(Path(), StartPath);

  EXPECT_EQ(ProcessOnePicture(4, 123456), 41);
  EXPECT_EQ(context.ProcessCalls, 1);
  EXPECT_EQ(context.LastPts, 123456);
  EXPECT_EQ(context.LastPixelFormat, AV_PIX_FMT_GRAY8);
  EXPECT_EQ(context.LastWidth, 4);
  EXPECT_EQ(context.LastHeight, 4);

  // ResetOptions releases the instance: one Configure and one Release are counted, and the list
  // and flag are cleared.
  Engine.ResetOptions();
  int configures = 0, releases = 0;
  CountingCalls(module, configures, releases);
  EXPECT_EQ(configures, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(Engine.FirstHook);
  EXPECT_FALSE(Engine.UsingVideoHooks);
}

// Named again in other letter case (a file that does not exist as such): loaded once,
// configured twice, called in the order added, each later instance seeing the earlier change.
TEST_F(VideoHookTest, SameModuleInOtherLetterCaseIsLoadedOnce) {
  const std::string module = CopyModule(MF_COUNTING_HOOK, "hooks/counting.so");
  const std::string otherCase = (Folder / "hooks/Counting.SO").string();
  Engine.SetOption("vhook", module + " a");
  Engine.SetOption("vhook", otherCase + " b");

  // Counting.SO does not exist on disk, yet it resolves to the already loaded module, which is
  // configured a second time.
  EXPECT_EQ(LoadedCount(module), 1);
  ASSERT_EQ(HookCount(), 2);
  EXPECT_EQ(Context(0).Instance, 1);
  EXPECT_EQ(Context(1).Instance, 2);
  EXPECT_NE(&Context(0), &Context(1));
  // The expected values come from both instances processing in turn, the second working on the
  // first one's output.
  EXPECT_EQ(ProcessOnePicture(0), 12);
  EXPECT_EQ(ProcessOnePicture(2), 212);
  EXPECT_EQ(Context(1).ProcessCalls, 2);
}

TEST_F(VideoHookTest, BlanksInThePathNeedTheBarSeparator) {
  const std::string module = CopyModule(MF_COUNTING_HOOK, "with blank/counting hook.so");
  mftest::TLibraryLogCapture libraryLog;

  // Split at blanks, the path breaks at its first blank and the load fails; the exception carries
  // the whole option text and the loader logs one newline-terminated reason.
  const std::string blankSeparated = module + " first";
  EXPECT_EQ(RaisedMessage<mf::FFMpegException>([&] { Engine.SetOption("vhook", blankSeparated); }),
            "Failed to add video hook function: " + blankSeparated);
  EXPECT_EQ(HookCount(), 0);
  EXPECT_FALSE(Engine.UsingVideoHooks);
  ASSERT_EQ(libraryLog.Texts().size(), 1u);  // the loader's reason
  EXPECT_EQ(libraryLog.Texts()[0].back(), '\n');

  // With bars as separators, the blanks stay inside the path and the arguments.
  Engine.SetOption("vhook", module + "|first arg|second arg");
  ASSERT_EQ(HookCount(), 1);
  EXPECT_EQ(Context(0).Argc, 3);
  EXPECT_STREQ(Context(0).FirstArgument, "first arg");
  EXPECT_STREQ(Context(0).LastArgument, "second arg");
  EXPECT_EQ(fs::current_path(), StartDirectory);
}

TEST_F(VideoHookTest, OnlyTheFirst63TokensArePassed) {
  std::string text = MF_COUNTING_HOOK;
  // The path plus 69 tokens is given, but Argc stops at 63, the path and a1 to a62.
  for (int i = 1; i < 70; ++i) text += " a" + std::to_string(i);
  Engine.SetOption("vhook", text);
  ASSERT_EQ(HookCount(), 1);
  EXPECT_EQ(Context(0).Argc, 63);
  EXPECT_STREQ(Context(0).LastArgument, "a62");
}

// A relative path names the module from the directory current when the option is given; the
// module gets the full path it was loaded by.
TEST_F(VideoHookTest, RelativePathIsTakenFromTheCurrentDirectory) {
  const std::string module = CopyModule(MF_COUNTING_HOOK, "hooks/counting.so");
  // The relative name is resolved against Folder, the directory current when the option is given;
  // it stays current afterwards.
  fs::current_path(Folder);
  Engine.SetOption("vhook", "hooks/counting.so x");
  ASSERT_EQ(HookCount(), 1);
  EXPECT_EQ(Context(0).ModulePath, module);
  EXPECT_EQ(fs::path(Context(0).Directory), Folder);
  EXPECT_EQ(fs::current_path(), Folder);
}

// Loading a module changes neither the current directory nor PATH, not even while it is
// configured: another conversion runs meanwhile on a thread of its own, and every picture of it
// finds them as they were.
TEST_F(VideoHookTest, LoadingAModuleWhileAnotherConversionRunsLeavesTheDirectoryAndPathAlone) {
  const std::string module = CopyModule(MF_COUNTING_HOOK, "hooks/counting.so");
  const std::string output = (Folder / "converted-meanwhile.mp4").string();
  // A second engine converts 2 s at 25 fps, 50 pictures, on its own thread while this one loads a
  // module.
  mf::TCustomFFmpeg other;
  other.ResetOptions();
  ASSERT_TRUE(other.OpenInputFile(
      mftest::MakeMedia("hooks-meanwhile-2s.mkv", "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -c:v mpeg4")))
      << other.ErrorMessage;
  other.SetOption("vcodec", "mpeg4");
  ASSERT_TRUE(other.OpenOutputFile(output)) << other.ErrorMessage;

  // The conversion holds its first picture until the module is loaded.
  std::mutex lock;
  std::condition_variable changed;
  bool converting = false, loaded = false;
  std::vector<std::pair<fs::path, std::string>> seen;
  // Every picture records the directory and PATH it sees; each waits until the module is loaded,
  // so the first is held while loading happens.
  other.CustomHookHandler = [&](mf::TCustomFFmpeg*, mf::THookBitmap&, int, int64_t, bool& update, bool&) {
    update = false;
    std::unique_lock<std::mutex> guard(lock);
    seen.emplace_back(fs::current_path(), Path());
    converting = true;
    changed.notify_all();
    changed.wait(guard, [&] { return loaded; });
  };
  std::thread conversion([&] { EXPECT_NO_THROW(other.Transcode()); });
  bool started = false;
  {
    std::unique_lock<std::mutex> guard(lock);
    // The timeout keeps a conversion that never reaches a picture from hanging the test; loaded is
    // still set and signalled below so the thread can end before join.
    started = changed.wait_for(guard, 60s, [&] { return converting; });
  }
  if (started) {
    EXPECT_NO_THROW(Engine.SetOption("vhook", module + " meanwhile"));
  }
  {
    std::lock_guard<std::mutex> guard(lock);
    loaded = true;
  }
  changed.notify_all();
  conversion.join();

  // Checked only after join, since an ASSERT returning early would destroy a still-joinable
  // thread.
  ASSERT_TRUE(started) << "the other conversion never reached its first picture";
  ASSERT_EQ(HookCount(), 1);
  EXPECT_EQ(fs::path(Context(0).Directory), StartDirectory);
  EXPECT_EQ(Context(0).Path, StartPath);
  EXPECT_EQ(fs::current_path(), StartDirectory);
  EXPECT_EQ(Path(), StartPath);
  ASSERT_EQ(seen.size(), 50u);
  for (const auto& [directory, path] : seen) {
    EXPECT_EQ(directory, StartDirectory);
    EXPECT_EQ(path, StartPath);
  }
  // The output file is released before its frames are counted.
  other.OutputFiles[0].reset();
  EXPECT_EQ(mftest::CountFrames(output, "video"), 50);
}

TEST_F(VideoHookTest, ProcessOnlyModuleNeedsNoConfigureWithoutArguments) {
  Engine.SetOption("vhook", MF_PROCESS_ONLY_HOOK);
  ASSERT_EQ(HookCount(), 1);
  // With no arguments no Configure is needed, and the record's context stays null.
  EXPECT_EQ(Engine.FirstHook->Context, nullptr);
  EXPECT_EQ(ProcessOnePicture(5), 250);
  void* handle = dlopen(MF_PROCESS_ONLY_HOOK, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  int calls = 0, nullContextCalls = 0;
  reinterpret_cast<void (*)(int*, int*)>(dlsym(handle, "ProcessOnlyCalls"))(&calls, &nullContextCalls);
  dlclose(handle);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(nullContextCalls, 1);
}

TEST_F(VideoHookTest, RejectedModulesLeaveTheListAsItWas) {
  // One accepted hook first, so each rejection must leave the list at one record.
  Engine.SetOption("vhook", MF_PROCESS_ONLY_HOOK);
  const std::string process_only = MF_PROCESS_ONLY_HOOK;
  const std::string no_process = MF_NO_PROCESS_HOOK;
  const std::string counting = MF_COUNTING_HOOK;
  const std::string missing = (Folder / "missing.so").string();
  const struct {
    std::string Text;
    std::string Logged;  // empty: any reason
  } cases[] = {
      {process_only + " an_argument", "Failed to find Configure entrypoint in " + process_only + "\n"},
      {no_process, "Failed to find Process entrypoint in " + no_process + "\n"},
      {no_process + " x", "Failed to find Process entrypoint in " + no_process + "\n"},
      {counting + " fail", "Failed to Configure " + counting + "\n"},
      {missing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    mftest::TLibraryLogCapture libraryLog;
    // Each rejection raises with the full option text and logs exactly one reason from the loader.
    EXPECT_EQ(RaisedMessage<mf::FFMpegException>([&] { Engine.SetOption("vhook", c.Text); }),
              "Failed to add video hook function: " + c.Text);
    const auto lines = libraryLog.Texts();
    ASSERT_EQ(lines.size(), 1u);
    if (!c.Logged.empty()) {
      EXPECT_EQ(lines[0], c.Logged);
    }
    EXPECT_EQ(HookCount(), 1);
    EXPECT_EQ(fs::current_path(), StartDirectory);
  }
  EXPECT_EQ(RaisedMessage<mf::FFMpegException>([&] { Engine.AddVideoHook("   "); }),
            "Failed to add video hook function:    ");
  mf::TFrameHookRecord* head = nullptr;
  // A call with zero arguments returns -2 and leaves the list head null.
  EXPECT_EQ(mf::AddFrameHook(&head, 0, nullptr), -2);
  EXPECT_EQ(head, nullptr);
  EXPECT_TRUE(Engine.UsingVideoHooks);  // the accepted hook still runs
}

}  // namespace
