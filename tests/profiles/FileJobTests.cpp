#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "RequestPrinting.h"
#include "component/FFmpegTask.h"
#include "component/MediaConverter.h"
#include "component/SourceFacts.h"
#include "profiles/Catalogue.h"
#include "profiles/FileJob.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/RequestFromCaptions.h"

namespace fs = std::filesystem;

namespace {

// The names a run gives its outputs: taken names, Overwrite, the run's own inputs (by name
// and by link), and names already given to another file of the run.
TEST(PlanOutputName, AvoidsTakenNamesInputsAndNamesOfTheRun) {
  const struct {
    const char* Name;
    const char* Input;                                       // the file whose output is planned, in the folder
    std::vector<std::string> Existing;                       // files in the folder
    std::vector<std::pair<std::string, std::string>> Links;  // symbolic link -> target
    std::vector<std::string> Inputs;                         // the run's inputs, in the folder
    std::vector<std::string> Planned;                        // names given to other files of the run before
    bool Overwrite;
    const char* Expected;
    bool NoFolder = false;  // no output folder given: beside the source
  } cases[] = {
      {"free", "clip.avi", {}, {}, {"clip.avi"}, {}, false, "clip.mp4"},
      {"beside the source", "clip.mp4", {"clip.mp4"}, {}, {"clip.mp4"}, {}, true, "clip-1.mp4", true},
      {"taken", "clip.avi", {"clip.mp4", "clip-1.mp4"}, {}, {"clip.avi"}, {}, false, "clip-2.mp4"},
      {"overwrite", "clip.avi", {"clip.mp4", "clip-1.mp4"}, {}, {"clip.avi"}, {}, true, "clip.mp4"},
      {"the input itself", "clip.mp4", {"clip.mp4"}, {}, {"clip.mp4"}, {}, true, "clip-1.mp4"},
      // What the last run of the same command wrote is replaced, not passed over.
      {"overwrite takes the numbered name the run's own files give",
       "clip.mp4",
       {"clip.mp4", "clip-1.mp4", "clip-2.mp4"},
       {},
       {"clip.mp4"},
       {},
       true,
       "clip-1.mp4"},
      {"without overwrite the numbered names pass over files too",
       "clip.mp4",
       {"clip.mp4", "clip-1.mp4", "clip-2.mp4"},
       {},
       {"clip.mp4"},
       {},
       false,
       "clip-3.mp4"},
      {"another input of the run, not read yet",
       "x.mkv",
       {"x.mkv", "x.mp4"},
       {},
       {"x.mkv", "x.mp4"},
       {},
       true,
       "x-1.mp4"},
      {"a link to an input", "clip.avi", {"in.avi"}, {{"clip.mp4", "in.avi"}}, {"in.avi"}, {}, true, "clip-1.mp4"},
      {"a link that leads nowhere is taken",
       "clip.avi",
       {},
       {{"clip.mp4", "gone.avi"}},
       {"clip.avi"},
       {},
       false,
       "clip-1.mp4"},
      {"given to another file of the run",
       "clip.avi",
       {},
       {},
       {"clip.avi", "clip.mkv"},
       {"clip.mp4"},
       true,
       "clip-1.mp4"},
  };
  const std::string folder = mftest::DataDir() + "/plan-output-name";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& name : c.Existing) std::ofstream(folder + "/" + name) << "x";
    for (const auto& [link, target] : c.Links) fs::create_symlink(folder + "/" + target, folder + "/" + link);
    mf::TRunFiles run;
    for (const std::string& input : c.Inputs) run.AddInput(folder + "/" + input);
    for (const std::string& name : c.Planned) run.Claim(folder + "/" + name);
    const std::string planned =
        mf::PlanOutputName(folder + "/" + c.Input, c.NoFolder ? "" : folder, ".mp4", c.Overwrite, run);
    EXPECT_EQ(planned, folder + "/" + c.Expected);
    // Claimed, under any spelling of its folder.
    EXPECT_TRUE(run.IsClaimed(folder + "/../plan-output-name/" + c.Expected));
  }
}

// A source's name may take all the folder allows, and its output's extension or number more:
// the source's part of the name is cut (on a character's boundary), never the extension or
// the number, and the names stay apart as any others do.
TEST(PlanOutputName, CutsANameTooLongForTheFolder) {
  const std::string a251(251, 'a'), a249(249, 'a');
  std::string o126;
  for (int i = 0; i < 126; ++i) o126 += "\xc3\xb6";  // ö, two bytes
  const struct {
    const char* Name;
    std::string Input;
    std::vector<std::string> Existing, Planned;
    bool Overwrite;
    std::string Expected;
    bool Shortened;
  } cases[] = {
      {"a name of 252 bytes with its extension fits", a249 + ".ts", {}, {}, false, a249 + ".mp4", false},
      {"one byte too long", a251 + "a.ts", {}, {}, false, a251 + ".mp4", true},
      {"taken: the number's room comes from the name",
       a251 + "a.ts",
       {a251 + ".mp4"},
       {},
       false,
       a249 + "-1.mp4",
       true},
      {"overwrite replaces the shortened name", a251 + "a.ts", {a251 + ".mp4"}, {}, true, a251 + ".mp4", true},
      {"two sources cut to one name", a251 + "b.ts", {}, {a251 + ".mp4"}, true, a249 + "-1.mp4", true},
      {"never inside a character", o126 + ".ts", {}, {}, false, o126.substr(0, 250) + ".mp4", true},
  };
  const std::string folder = mftest::DataDir() + "/plan-output-name-long";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& name : c.Existing) std::ofstream(folder + "/" + name) << "x";
    mf::TRunFiles run;
    run.AddInput(folder + "/" + c.Input);
    for (const std::string& name : c.Planned) run.Claim(folder + "/" + name);
    bool shortened = !c.Shortened;
    EXPECT_EQ(mf::PlanOutputName(folder + "/" + c.Input, folder, ".mp4", c.Overwrite, run, &shortened),
              folder + "/" + c.Expected);
    EXPECT_EQ(shortened, c.Shortened);
  }
}

// A file named twice, however it is spelled, is one input of the run; two files are two.
TEST(RunFiles, KnowsAFileNamedTwice) {
  const std::string folder = mftest::DataDir() + "/run-files-twice";
  fs::remove_all(folder);
  fs::create_directories(folder + "/sub");
  for (const char* name : {"a.mp4", "b.mp4"}) std::ofstream(folder + "/" + std::string(name)) << "x";
  fs::create_symlink(folder + "/a.mp4", folder + "/link.mp4");
  fs::create_hard_link(folder + "/a.mp4", folder + "/hard.mp4");
  const struct {
    const char* Name;
    std::string First, Second;
    bool SecondAdded;
  } cases[] = {
      {"the same spelling", folder + "/a.mp4", folder + "/a.mp4", false},
      {"with ./", folder + "/a.mp4", folder + "/./a.mp4", false},
      {"through a folder and back", folder + "/a.mp4", folder + "/sub/../a.mp4", false},
      {"a symbolic link to it", folder + "/a.mp4", folder + "/link.mp4", false},
      {"a hard link to it", folder + "/a.mp4", folder + "/hard.mp4", false},
      {"a missing file named twice", folder + "/gone.mp4", folder + "/sub/../gone.mp4", false},
      {"another file", folder + "/a.mp4", folder + "/b.mp4", true},
      {"another missing file", folder + "/gone.mp4", folder + "/gone2.mp4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TRunFiles run;
    EXPECT_TRUE(run.AddInput(c.First));
    EXPECT_EQ(run.AddInput(c.Second), c.SecondAdded);
  }
  // A relative name, as a command line gives it.
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  mf::TRunFiles run;
  EXPECT_TRUE(run.AddInput("a.mp4"));
  EXPECT_FALSE(run.AddInput("./a.mp4"));
  EXPECT_FALSE(run.AddInput(folder + "/a.mp4"));
  fs::current_path(before);
}

// "Auto": a file per core when its encoders use one thread each, fewer when H.264 spreads one
// file over the cores itself.
TEST(AutoConversionsAtOnce, ByTheEncodersAndTheCores) {
  const struct {
    const char* Name;
    const char* VideoCodec;
    bool DisableVideo;
    int Cores, Expected;
  } cases[] = {
      {"sound only", "", true, 8, 8},
      {"sound only, a video codec named", "libx264", true, 2, 2},
      {"MPEG-4", "mpeg4", false, 2, 2},
      {"H.264 on two cores", "libx264", false, 2, 1},
      {"H.264 on sixteen", "libx264", false, 16, 4},
      {"no count known", "mpeg4", false, 0, 1},
      {"HEVC on eight", "libx265", false, 8, 2},
      {"VP9 on two", "libvpx-vp9", false, 2, 1},
      {"AV1 on four", "libsvtav1", false, 4, 1},
      {"FLAC on two", "flac", true, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    mf::TOutputOptions job;
    job.Reset();
    job.VideoCodec = c.VideoCodec;
    job.DisableVideo = c.DisableVideo;
    EXPECT_EQ(mf::AutoConversionsAtOnce(job, c.Cores), c.Expected);
  }
}

// One file's way into the component takes what it knows of the file from the facts alone: a
// size target's rate from their duration, whatever the file itself would say. A request the
// file cannot meet, or no profile, is refused in words and leaves nothing registered.
TEST(PrepareFileJob, TakesTheSourceFromItsFactsAndRefusesInWords) {
  mf::TMediaConverter converter;
  ASSERT_TRUE(converter.LoadCodecLibraries(MF_LIB_DIR, true)) << converter.LastError;
  const std::string clip =
      mftest::MakeMedia("file-job-clip.mp4",
                        "-f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 "
                        "-c:v mpeg4 -c:a aac -shortest");
  mf::TSourceFacts probed;
  std::string unreadable;
  ASSERT_TRUE(mf::ProbeSource(clip, probed, unreadable)) << unreadable;
  const std::string folder = mftest::DataDir() + "/file-job";
  fs::remove_all(folder);
  fs::create_directories(folder);
  mf::TConversionRequest fit = mf::DefaultRequest(*mf::FindProfileById(mf::ProfileIds::Mp4FitFileSize));
  fit.OutputFolder = folder;
  fit.VideoRate = mf::TVideoRate::FileOf(5000000);

  constexpr int64_t S = 1000000;
  const struct {
    const char* Name;
    int64_t DurationUs;  // what the facts say of the clip of 2 s
    int ProfileId;
    const char* Refusal;  // "" when the file is taken
    mf::TFilePart Part{};
    int64_t PartMs = 20000;  // the length the size target's rate is for
  } cases[] = {
      {"twenty seconds, as the facts say", 20 * S, mf::ProfileIds::Mp4FitFileSize, ""},
      {"four hours do not fit", int64_t{4} * 3600 * S, mf::ProfileIds::Mp4FitFileSize,
       "A 5 MB file cannot hold 4:00:00 at an acceptable picture quality"},
      {"ten seconds of four hours fit",
       int64_t{4} * 3600 * S,
       mf::ProfileIds::Mp4FitFileSize,
       "",
       {100 * S, 110 * S},
       10000},
      {"from 15 s to the end", 20 * S, mf::ProfileIds::Mp4FitFileSize, "", {15 * S, -1}, 5000},
      {"a start past the end",
       20 * S,
       mf::ProfileIds::Mp4FitFileSize,
       "The start (0:30) is past the end of the file (0:20)",
       {30 * S, -1}},
      {"no duration known", -1, mf::ProfileIds::Mp4FitFileSize, "The source does not tell its duration"},
      {"no profile", 20 * S, -1, "No output format is chosen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    converter.DropAllTasks();
    mf::TSourceFacts facts = probed;
    facts.DurationUs = c.DurationUs;
    mf::TConversionRequest request = fit;
    request.ProfileId = c.ProfileId;
    mf::TRunFiles run;
    const mf::TPreparedFileJob prepared = mf::PrepareFileJob(converter, request, facts, run, c.Part);
    EXPECT_FALSE(prepared.Raised);
    if (*c.Refusal) {
      EXPECT_EQ(prepared.Index, -1);
      EXPECT_EQ(prepared.Error.rfind(c.Refusal, 0), 0u) << prepared.Error;
      EXPECT_EQ(converter.Tasks.Count(), 0) << "left registered";
      continue;
    }
    ASSERT_GE(prepared.Index, 0) << prepared.Error;
    EXPECT_EQ(prepared.Output, folder + "/file-job-clip.mp4");
    const mf::TFFmpeg& task = *converter.Tasks.Items(prepared.Index);
    const mf::TOutputOptions& job = task.OutputOptions;
    EXPECT_EQ(job.VideoBitrate, mf::VideoBitRateForFileSize(5000000, c.PartMs, 128000));
    EXPECT_NE(job.ExtOptions.find("twopass=1"), std::string::npos) << job.ExtOptions;
    EXPECT_EQ(task.InputOptions.StartTime, c.Part.StartUs / 1000);
    EXPECT_EQ(job.RecordingTime, c.Part.EndUs < 0 ? -1 : (c.Part.EndUs - c.Part.StartUs) / 1000);
  }
  converter.DropAllTasks();
}

// A subtitle file beside the source, drawn into the pictures of a profile that keeps no
// subtitle track: the task opens it after the source and draws it; a language no track has
// refuses the file in words and leaves nothing registered.
TEST(PrepareFileJob, OpensTheSubtitleFileItDrawsIntoThePictures) {
  mf::TMediaConverter converter;
  ASSERT_TRUE(converter.LoadCodecLibraries(MF_LIB_DIR, true)) << converter.LastError;
  const std::string clip = mftest::MakeMedia(
      "file-job-dark.mkv", "-f lavfi -i color=c=0x101010:size=320x240:rate=25:duration=2 -c:v mpeg4 -q:v 2");
  const std::string subtitles =
      mftest::MakeTextFile("file-job-dark.en.srt", "1\n00:00:00,500 --> 00:00:01,500\nDRAWN\n");
  mf::TSourceFacts facts;
  std::string unreadable;
  ASSERT_TRUE(mf::ProbeSource(clip, facts, unreadable)) << unreadable;
  mf::TSourceFacts besideFacts;
  ASSERT_TRUE(mf::ProbeSource(subtitles, besideFacts, unreadable)) << unreadable;
  ASSERT_EQ(besideFacts.Streams.size(), 1u);
  facts.SubtitleFiles = {{subtitles, "eng", besideFacts.Streams[0]}};
  const std::string folder = mftest::DataDir() + "/file-job-burn";
  fs::remove_all(folder);
  fs::create_directories(folder);

  const struct {
    const char* Name;
    std::string Language;
    const char* Refusal;
  } cases[] = {
      {"drawn", "en", ""},
      {"a language no track has", "ger", "The source has no subtitle track in 'ger'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    converter.DropAllTasks();
    mf::TConversionRequest request = mf::DefaultRequest(*mf::FindProfileById(mf::ProfileIds::AVI));
    request.OutputFolder = folder;
    request.BurnSubtitles = {mf::TSubtitleBurn::ByLanguage, c.Language, 0};
    mf::TRunFiles run;
    const mf::TPreparedFileJob prepared = mf::PrepareFileJob(converter, request, facts, run);
    EXPECT_FALSE(prepared.Raised);
    if (*c.Refusal) {
      EXPECT_EQ(prepared.Index, -1);
      EXPECT_EQ(prepared.Error, c.Refusal);
      EXPECT_EQ(converter.Tasks.Count(), 0) << "left registered";
      continue;
    }
    ASSERT_GE(prepared.Index, 0) << prepared.Error;
    const mf::TFFmpeg& task = *converter.Tasks.Items(prepared.Index);
    EXPECT_EQ(task.InputOptions.SubtitleFiles, std::vector<std::string>{subtitles});
    EXPECT_EQ(task.OutputOptions.BurnSubtitles, (mf::TBurnSource{1, 0}));
    EXPECT_EQ(task.BurnSubtitles, (mf::TBurnSource{1, 0})) << "handed to the engine";
    for (const mf::TStreamPick& pick : task.OutputOptions.Streams) EXPECT_EQ(pick.File, 0);
  }
  converter.DropAllTasks();
}

}  // namespace
