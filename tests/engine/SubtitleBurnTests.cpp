// Subtitles drawn into the pictures: dark sources made by the ffmpeg tool with a subtitle
// shown from 0.5 s to 2.0 s (a file of text beside them, or DVD, Blu-ray or MP4 text tracks of
// their own), converted by the engine to H.264 and decoded again by the ffmpeg tool: the
// subtitle's bright pixels are in the lower part of the picture at 1 s, and gone at 3 s.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

using mftest::MakeMedia;

constexpr int SourceWidth = 320, SourceHeight = 240;

// 4 s of a dark grey picture, 25 fps.
std::string DarkClip() {
  return MakeMedia("burn-dark.mkv", "-f lavfi -i color=c=0x101010:size=320x240:rate=25:duration=4 -c:v mpeg4 -q:v 2");
}

// The same in MPEG-TS, whose clock starts at 1.4 s.
std::string DarkTs() {
  return MakeMedia("burn-dark.ts",
                   "-f lavfi -i color=c=0x101010:size=320x240:rate=25:duration=4 -c:v mpeg2video -q:v 2");
}

// One line of text from 0.5 s to 2.0 s.
std::string LineSrt() {
  return mftest::MakeTextFile("burn-line.srt", "1\n00:00:00,500 --> 00:00:02,000\nBURNT INTO THE PICTURE\n");
}

// A Blu-ray subtitle file: a white 200x40 box at (60, 180) of a 320x240 canvas from 0.5 s,
// cleared at 2.0 s. Written byte by byte: the ffmpeg tool makes picture subtitles only from
// other picture subtitles.
constexpr int BoxLeft = 60, BoxTop = 180, BoxWidth = 200, BoxHeight = 40;

std::string BoxSup() {
  const std::string path = mftest::DataDir() + "/burn-box.sup";
  if (fs::exists(path)) return path;
  std::string bytes;
  const auto put = [&bytes](std::initializer_list<uint64_t> values, int width) {
    for (uint64_t value : values)
      for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(value >> shift));
  };
  // A segment: "PG", presentation and decoding time (90 kHz), type, length, payload.
  const auto segment = [&](uint32_t pts, int type, const std::string& payload) {
    bytes += "PG";
    put({pts, 0}, 4);
    put({static_cast<uint64_t>(type)}, 1);
    put({payload.size()}, 2);
    bytes += payload;
  };
  const auto field = [](std::initializer_list<uint64_t> values, int width) {
    std::string text;
    for (uint64_t value : values)
      for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) text.push_back(static_cast<char>(value >> shift));
    return text;
  };
  for (const bool show : {true, false}) {
    const uint32_t pts = show ? 45000 : 180000;
    // Presentation: canvas size, rate, number, state (epoch start / normal), palette, objects.
    std::string composition = field({SourceWidth, SourceHeight}, 2) + field({0x10}, 1) + field({show ? 1u : 2u}, 2) +
                              field({show ? 0x80u : 0u, 0, 0, show ? 1u : 0u}, 1);
    if (show) composition += field({1}, 2) + field({0, 0}, 1) + field({BoxLeft, BoxTop}, 2);
    segment(pts, 0x16, composition);
    segment(pts, 0x17, field({1, 0}, 1) + field({BoxLeft, BoxTop, BoxWidth, BoxHeight}, 2));
    if (show) {
      // Palette 0: entry 1 is opaque white (Y, Cr, Cb, alpha).
      segment(pts, 0x14, field({0, 0, 1, 235, 128, 128, 255}, 1));
      // Every line one run of colour 1, then the end of the line.
      std::string lines;
      for (int row = 0; row < BoxHeight; ++row)
        lines += field({0, 0xC0 | (BoxWidth >> 8), BoxWidth & 0xFF, 1, 0, 0}, 1);
      segment(
          pts, 0x15,
          field({1}, 2) + field({0, 0xC0}, 1) + field({lines.size() + 4}, 3) + field({BoxWidth, BoxHeight}, 2) + lines);
    }
    segment(pts, 0x80, "");
  }
  const std::string partial = path + ".partial-" + std::to_string(getpid());
  std::ofstream(partial, std::ios::binary) << bytes;
  fs::rename(partial, path);
  return path;
}

// The dark pictures with the box as a track of their own: DVD or Blu-ray subtitles in Matroska.
std::string BoxInMkv(const std::string& codec) {
  // The subtitle file's times as they are (its first subtitle is not its zero), and each
  // subtitle's end where the next one starts.
  return MakeMedia("burn-box-" + codec + ".mkv",
                   "-copyts -f lavfi -i color=c=0x101010:size=320x240:rate=25:duration=4 -fix_sub_duration -i " +
                       BoxSup() + " -map 0 -map 1 -c:v mpeg4 -q:v 2 -c:s " + codec);
}

// The dark pictures with the line as an MP4 text track.
std::string LineInMp4() {
  return MakeMedia("burn-line-mov_text.mp4", "-f lavfi -i color=c=0x101010:size=320x240:rate=25:duration=4 -i " +
                                                 LineSrt() + " -map 0 -map 1 -c:v mpeg4 -q:v 2 -c:s mov_text");
}

// The bright pixels of the picture at seconds; fails the test when there is no such picture.
mftest::TBrightArea BrightPixelsAt(const std::string& path, double seconds, int width, int height) {
  const mftest::TBrightArea area = mftest::BrightPixelsAt(path, seconds, width, height);
  EXPECT_TRUE(area.Decoded) << "no " << width << "x" << height << " picture at " << seconds << " s of " << path;
  return area;
}

class SubtitleBurnTest : public mftest::EngineTest {
 protected:
  void TearDown() override {
    Engine.ResetOptions();
    if (!HasFailure()) fs::remove_all(Folder());
  }

  static fs::path Folder() {
    const fs::path folder = fs::path(mftest::DataDir()) / ("burn-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
  }

  // The inputs opened in order, the options, the burn source, the output: the failure's
  // text, or empty.
  std::string Convert(const std::vector<std::string>& inputs, mf::TBurnSource burn,
                      const std::vector<std::pair<std::string, std::string>>& options, const std::string& output) {
    // No subtitle track in the outputs: the inputs' subtitle streams are left out as their files
    // open, and the one drawn is read all the same.
    Engine.SetOption("sn", "1");
    for (const std::string& input : inputs)
      if (!Engine.OpenInputFile(input)) return "input: " + Engine.ErrorMessage;
    for (const auto& [name, value] : options) Engine.SetOption(name, value);
    Engine.BurnSubtitles = burn;
    if (!Engine.OpenOutputFile(output)) return "output: " + Engine.ErrorMessage;
    return mftest::RunTranscode(Engine);
  }
};

// ---- Drawn ----------------------------------------------------------------------------------

// The inputs of each case, in the order they open.
std::vector<std::string> SrtBesideDarkClip() { return {DarkClip(), LineSrt()}; }
std::vector<std::string> SrtBesideDarkTs() { return {DarkTs(), LineSrt()}; }
std::vector<std::string> MovTextInMp4() { return {LineInMp4()}; }
std::vector<std::string> DvdInMkv() { return {BoxInMkv("dvdsub")}; }
std::vector<std::string> BluRayInMkv() { return {BoxInMkv("copy")}; }

struct TBurnCase {
  const char* Name;
  std::vector<std::string> (*Inputs)();
  mf::TBurnSource Burn;
  bool Box;  // the white box of BoxSup rather than a line of text
};

TEST_F(SubtitleBurnTest, TheSubtitleIsInTheLowerPartOfThePicturesItIsShownOnAndNowhereElse) {
  const TBurnCase cases[] = {
      {"text file beside the source", SrtBesideDarkClip, {1, 0}, false},
      {"text file beside a source whose clock starts late", SrtBesideDarkTs, {1, 0}, false},
      {"MP4 text track", MovTextInMp4, {0, 1}, false},
      {"DVD subtitles", DvdInMkv, {0, 1}, true},
      {"Blu-ray subtitles", BluRayInMkv, {0, 1}, true},
  };
  for (const TBurnCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    const std::string output = (Folder() / (std::string(c.Name) + ".mp4")).string();
    ASSERT_EQ(Convert(c.Inputs(), c.Burn, {{"vcodec", "libx264"}}, output), "");
    const mftest::TProbe probe = mftest::Probe(output);
    EXPECT_EQ(probe.StreamOf("video").at("codec_name"), "h264");
    EXPECT_EQ(probe.CountOf("subtitle"), 0) << "drawn, not kept as a track";

    const mftest::TBrightArea shown = BrightPixelsAt(output, 1.0, SourceWidth, SourceHeight);
    EXPECT_GT(shown.Count, 200);
    EXPECT_GE(shown.Top, SourceHeight / 2) << "in the lower half";
    if (c.Box) {
      EXPECT_NEAR(shown.Left, BoxLeft, 2);
      EXPECT_NEAR(shown.Right, BoxLeft + BoxWidth - 1, 2);
      EXPECT_NEAR(shown.Top, BoxTop, 2);
      EXPECT_NEAR(shown.Bottom, BoxTop + BoxHeight - 1, 2);
    }
    EXPECT_EQ(BrightPixelsAt(output, 0.2, SourceWidth, SourceHeight).Count, 0) << "before it starts";
    EXPECT_EQ(BrightPixelsAt(output, 3.0, SourceWidth, SourceHeight).Count, 0) << "after it ends";
  }
}

// A part of the source from 1 s on: the line (0.5 s to 2.0 s of the source) is drawn on the
// pictures it was on there, whether it comes from a file beside the source or a track of it.
TEST_F(SubtitleBurnTest, APartOfTheSourceIsDrawnOnThePicturesTheLineWasOn) {
  const TBurnCase cases[] = {
      {"text file beside the source", SrtBesideDarkClip, {1, 0}, false},
      {"MP4 text track", MovTextInMp4, {0, 1}, false},
  };
  for (const TBurnCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    Engine.SetStartTimeUs(1000000);
    const std::string output = (Folder() / (std::string(c.Name) + " part.mp4")).string();
    ASSERT_EQ(Convert(c.Inputs(), c.Burn, {{"vcodec", "libx264"}}, output), "");
    EXPECT_GT(BrightPixelsAt(output, 0.5, SourceWidth, SourceHeight).Count, 200) << "1.5 s into the source";
    EXPECT_EQ(BrightPixelsAt(output, 1.5, SourceWidth, SourceHeight).Count, 0) << "2.5 s into the source";
  }
}

// The pictures are cropped, scaled and padded first; a picture subtitle's canvas follows the
// source picture there, and text is laid out at the encoder's size.
TEST_F(SubtitleBurnTest, ThePictureSubtitleFollowsTheSourcePictureThroughScaleAndPadding) {
  const std::string output = (Folder() / "scaled.mp4").string();
  // 320x240 to 640x400 inside a 640x480 frame: 40 rows of padding above and below.
  ASSERT_EQ(Convert({BoxInMkv("dvdsub")}, {0, 1},
                    {{"vcodec", "libx264"}, {"s", "640x400"}, {"padtop", "40"}, {"padbottom", "40"}}, output),
            "");
  const mftest::TBrightArea shown = BrightPixelsAt(output, 1.0, 640, 480);
  EXPECT_NEAR(shown.Left, 2 * BoxLeft, 3);
  EXPECT_NEAR(shown.Right, 2 * (BoxLeft + BoxWidth) - 1, 3);
  EXPECT_NEAR(shown.Top, 40 + BoxTop * 400 / 240, 3);
  EXPECT_NEAR(shown.Bottom, 40 + (BoxTop + BoxHeight) * 400 / 240 - 1, 3);
  EXPECT_EQ(BrightPixelsAt(output, 3.0, 640, 480).Count, 0);
}

// The renderer and the subtitle decoder belong to the run: a run stopped half-way, or one that
// fails once everything is written, releases them with the codecs (the leak checker of the
// sanitizer build sees the rest), and the drawn part of a stopped run is kept.
TEST_F(SubtitleBurnTest, AStoppedOrFailedRunReleasesWhatItDrewWith) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopped" : "failed");
    Engine.ResetOptions();
    Engine.ReportInterval = 0;
    Engine.ProgressHandler = [stop](mf::TCustomFFmpeg* sender, int, int, int64_t currentDurationMs, float, float,
                                    int64_t, int64_t) {
      if (stop && currentDurationMs > 1500) sender->Stop();
    };
    Engine.BeforeResultCheck = [stop](int, const std::string&) {
      if (!stop) throw mf::FFMpegException("the check failed");
    };
    const std::string output = (Folder() / (stop ? "stopped.mp4" : "failed.mp4")).string();
    const std::string failure = Convert({DarkClip(), LineSrt()}, {1, 0}, {{"vcodec", "libx264"}}, output);
    EXPECT_EQ(failure, stop ? "" : "the check failed");
    EXPECT_FALSE(Engine.FinishedNormally);
    EXPECT_TRUE(Engine.OpenDecoders.empty());
    EXPECT_TRUE(Engine.OpenEncoders.empty());
    EXPECT_TRUE(Engine.InputStreams.empty());
    EXPECT_FALSE(fs::exists(output));
    if (stop) {
      const std::string kept = mftest::KeptStoppedFile(Engine.StopOutcome);
      ASSERT_FALSE(kept.empty()) << Engine.StopOutcome;
      EXPECT_GT(BrightPixelsAt(kept, 1.0, SourceWidth, SourceHeight).Count, 200);
    }
  }
  Engine.ProgressHandler = nullptr;
  Engine.BeforeResultCheck = nullptr;
}

// ---- Refused --------------------------------------------------------------------------------

TEST_F(SubtitleBurnTest, WhatCannotBeDrawnIsRefusedInWordsBeforeAnythingIsWritten) {
  const struct {
    const char* Name;
    mf::TBurnSource Burn;
    std::vector<std::pair<std::string, std::string>> Options;
    std::string Expected;
  } cases[] = {
      {"copied video",
       {0, 1},
       {{"vcodec", "copy"}},
       "Subtitles cannot be drawn into output stream #0.0: its video is copied"},
      {"a video stream", {0, 0}, {{"vcodec", "libx264"}}, "Stream #0.0 is not a subtitle stream (it holds video)"},
      {"no such stream", {0, 7}, {{"vcodec", "libx264"}}, "Input #0 has no stream 7 to draw subtitles from"},
      {"no such input", {3, 0}, {{"vcodec", "libx264"}}, "There is no input #3 to draw subtitles from"},
      {"pictures of RGB",
       {0, 1},
       {{"vcodec", "png"}, {"pix_fmt", "rgb24"}},
       "Output stream #0.0: Subtitles cannot be drawn into pictures of the rgb24 format"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    const std::string output = (Folder() / (std::string(c.Name) + ".mkv")).string();
    const std::string failure = Convert({BoxInMkv("dvdsub")}, c.Burn, c.Options, output);
    EXPECT_EQ(failure.rfind(c.Expected, 0), 0u) << failure;
    EXPECT_EQ(Engine.SubtitleBurnRefusal().rfind(c.Expected, 0), 0u) << "asked before the run, the same words";
    EXPECT_FALSE(fs::exists(output));
    EXPECT_TRUE(Engine.OpenDecoders.empty());
    EXPECT_TRUE(Engine.OpenEncoders.empty());
  }
}

// Without libass, text subtitles are refused in words naming it; picture subtitles need it not.
TEST_F(SubtitleBurnTest, WithoutTheTextRendererTextIsRefusedAndPicturesAreStillDrawn) {
  mf::UnloadLibAss();
  const std::string text =
      Convert({DarkClip(), LineSrt()}, {1, 0}, {{"vcodec", "libx264"}}, (Folder() / "text.mp4").string());
  EXPECT_EQ(text,
            "The subrip subtitles of stream #1.0 cannot be drawn into the pictures: the text renderer (libass.so.9) is "
            "not available");
  Engine.ResetOptions();
  const std::string pictures = (Folder() / "pictures.mp4").string();
  EXPECT_EQ(Convert({BoxInMkv("dvdsub")}, {0, 1}, {{"vcodec", "libx264"}}, pictures), "");
  EXPECT_GT(BrightPixelsAt(pictures, 1.0, SourceWidth, SourceHeight).Count, 200);
  std::string error;
  EXPECT_TRUE(mf::LoadLibAss(error, true, MF_LIB_DIR)) << error;
}

}  // namespace
