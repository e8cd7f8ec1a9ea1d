// Every catalogue profile through both front ends' ways into a request, with a few choices
// each: the window's (the option set into the boxes, a caption chosen, the boxes' captions
// translated) and the command line's (its arguments parsed into the request, the caption or
// the same value in numbers). Both must ask for the same, and the jobs made from them must
// agree field by field.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoxModel.h"
#include "CliArguments.h"
#include "CliRequest.h"
#include "RequestPrinting.h"
#include "profiles/Catalogue.h"
#include "profiles/JobAssembly.h"
#include "profiles/JobCompletion.h"
#include "profiles/ModernJob.h"
#include "profiles/OptionSets.h"
#include "profiles/Refusal.h"
#include "profiles/RequestFromCaptions.h"

namespace mf {
namespace {

using test::TBoxModel;

// One choice: a box's caption as the window selects it, with the command line's option.
struct TChoice {
  TOptionBox Box;
  std::string Caption;
};

// The window's further choices and the command line's options for them.
struct TBeside {
  int VolumePosition = 5;
  int AspectIndex = 0;
  bool LetterBox = false;
};

std::string OptionOf(TOptionBox box) {
  for (const auto& [name, optionBox] : cli::BoxOptions)
    if (optionBox == box) return name;
  return "";
}

// The same value written in numbers the way a user would type it, where there is one; none
// for the named choices ("Auto", "Quality: Good", "25 MB file", "Original ...").
std::optional<std::string> InNumbers(TOptionBox box, const std::string& caption) {
  const auto number = caption.substr(0, caption.find(' '));
  const bool numeric = !number.empty() && number.find_first_not_of("0123456789.") == std::string::npos;
  switch (box) {
    case TOptionBox::AudioBitrate:
    case TOptionBox::VideoBitrate:
      if (!numeric) return std::nullopt;
      return caption.find("Kbps") != std::string::npos ? number + "k" : number;
    case TOptionBox::SamplingRate: return numeric ? std::optional(number) : std::nullopt;
    case TOptionBox::VideoSize: {
      const size_t x = caption.find(" x ");
      if (x == std::string::npos) return std::nullopt;
      const size_t end = caption.find(' ', x + 3);
      return caption.substr(0, x) + "x" + caption.substr(x + 3, end == std::string::npos ? end : end - x - 3);
    }
    case TOptionBox::VideoFramerate:
      if (!numeric) return std::nullopt;
      if (number == "29.97") return "30000/1001";
      if (number == "14.985") return "15000/1001";
      if (number == "23.975" || number == "23.976") return "24000/1001";
      return number.ends_with(".0") ? number.substr(0, number.size() - 2) : number;
    case TOptionBox::AudioChannels: return caption == "Stereo" ? "2" : "1";
    default: return std::nullopt;
  }
}

// The window's way: the boxes as the option set fills them, the captions chosen, the request
// of the boxes and the choices beside them.
TConversionRequest WindowRequest(const TProfileRow& profile, const std::vector<TChoice>& choices, TBeside beside) {
  TBoxModel boxes;
  FillComboOutputFormat(boxes);
  boxes.ChooseFormat(profile.Caption);
  boxes.Boxes[TOptionBox::AudioChannels].Selected = 0;
  boxes.Boxes[TOptionBox::AspectRatio].Selected = 0;
  EXPECT_NE(ApplyProfileControls(boxes), nullptr);
  for (const TChoice& choice : choices) boxes.Choose(choice.Box, choice.Caption);
  boxes.Boxes[TOptionBox::AspectRatio].Selected = beside.AspectIndex;
  TConversionRequest request = RequestFromControls(boxes);
  request.VolumePercent = VolumePercent(beside.VolumePosition);
  request.LetterBox = beside.LetterBox;
  request.Overwrite = true;
  request.OutputFolder = "/out";
  return request;
}

// The command line's way: the arguments parsed, then made into the request.
TConversionRequest CommandLineRequest(const TProfileRow& profile,
                                      const std::vector<std::pair<std::string, std::string>>& options, TBeside beside) {
  std::vector<std::string> arguments = {"--profile", std::string(profile.Caption),         "--overwrite", "-o", "/out",
                                        "--volume",  std::to_string(beside.VolumePosition)};
  for (const auto& [option, value] : options) arguments.insert(arguments.end(), {option, value});
  if (beside.AspectIndex != 0)
    arguments.insert(arguments.end(), {"--aspect", beside.AspectIndex == 1 ? "4:3" : "16:9"});
  if (beside.LetterBox) arguments.push_back("--letterbox");
  arguments.push_back("clip.mkv");
  TConversionRequest request;
  const std::string problem = cli::RequestFromArguments(cli::ParseArguments(arguments), request);
  EXPECT_EQ(problem, "");
  return request;
}

// A 720p source at 59.94 pictures a second, 20 s long: large and fast enough for every size
// limit, letterbox and frame-rate cap to have something to do.
TSourceFacts Source() {
  TSourceFacts facts;
  facts.FileName = "clip.mkv";
  facts.DurationUs = 20000000;
  TStreamFacts video;
  video.Kind = TStreamKind::Video;
  video.Width = 1280;
  video.Height = 720;
  video.DisplayAspect = {16, 9};
  video.FrameRate = {60000, 1001};
  TStreamFacts sound;
  sound.Index = 1;
  sound.Kind = TStreamKind::Audio;
  sound.SampleRate = 44100;
  sound.Channels = 2;
  facts.Streams = {video, sound};
  return facts;
}

// The job of a request for the source; the refusal's text when there is none.
TOutputOptions Job(const TConversionRequest& request, std::string& refusal) {
  TOutputOptions job;
  job.Reset();
  try {
    AssembleProfileJob(request, job);
    CompleteJob(job, request, Source());
    FitJobToSource(request, Source(), job);
  } catch (const EConversionRefused& e) {
    refusal = e.what();
  }
  return job;
}

void ExpectSameJobs(const TConversionRequest& window, const TConversionRequest& commandLine) {
  EXPECT_EQ(window, commandLine);
  std::string windowRefusal, commandLineRefusal;
  const TOutputOptions a = Job(window, windowRefusal), b = Job(commandLine, commandLineRefusal);
  EXPECT_EQ(windowRefusal, commandLineRefusal);
  EXPECT_EQ(a.VideoCodec, b.VideoCodec);
  EXPECT_EQ(a.AudioCodec, b.AudioCodec);
  EXPECT_EQ(a.DisableVideo, b.DisableVideo);
  EXPECT_EQ(a.FrameSize, b.FrameSize);
  EXPECT_EQ(a.FrameRate, b.FrameRate);
  EXPECT_EQ(a.FrameAspectRatio, b.FrameAspectRatio);
  EXPECT_EQ(a.VideoBitrate, b.VideoBitrate);
  EXPECT_EQ(a.AudioBitrate, b.AudioBitrate);
  EXPECT_EQ(a.AudioSampleRate, b.AudioSampleRate);
  EXPECT_EQ(a.AudioChannels, b.AudioChannels);
  EXPECT_EQ(a.AudioVolume, b.AudioVolume);
  EXPECT_EQ(a.ExtOptions, b.ExtOptions);
  EXPECT_EQ(a.FileFormat, b.FileFormat);
  EXPECT_EQ(a.VideoTag, b.VideoTag);
  EXPECT_EQ(a.MaxRate, b.MaxRate);
  EXPECT_EQ(a.BufferSize, b.BufferSize);
  EXPECT_EQ((std::vector{a.PadTop, a.PadBottom, a.PadLeft, a.PadRight}),
            (std::vector{b.PadTop, b.PadBottom, b.PadLeft, b.PadRight}));
  // And every other field alike.
  EXPECT_EQ(a, b);
}

constexpr TOptionBox ChoiceBoxes[] = {TOptionBox::VideoCodec,     TOptionBox::VideoSize,    TOptionBox::VideoBitrate,
                                      TOptionBox::VideoFramerate, TOptionBox::AudioCodec,   TOptionBox::AudioBitrate,
                                      TOptionBox::SamplingRate,   TOptionBox::AudioChannels};

TEST(FrontEndAgreement, EveryProfileAsksTheSameThroughBothFrontEnds) {
  int compared = 0;
  for (const TProfileRow& profile : OutputFormatTable) {
    SCOPED_TRACE(profile.Caption);
    // The profile's own choices.
    ExpectSameJobs(WindowRequest(profile, {}, {}), CommandLineRequest(profile, {}, {}));
    // The choices beside the boxes: a quieter slider, a fixed aspect, the letterbox.
    const TBeside beside{4, 2, true};
    ExpectSameJobs(WindowRequest(profile, {}, beside), CommandLineRequest(profile, {}, beside));
    ++compared;
    // Each box's first and last offered caption, as its caption and in numbers.
    for (const TOptionBox box : ChoiceBoxes) {
      const std::vector<std::string_view> offered = OfferedCaptions(profile.ProfileId, box);
      if (offered.size() < 2) continue;
      for (const std::string_view chosen : {offered.front(), offered.back()}) {
        const std::string caption(chosen);
        SCOPED_TRACE(OptionOf(box) + " " + caption);
        const TConversionRequest window = WindowRequest(profile, {{box, caption}}, beside);
        ExpectSameJobs(window, CommandLineRequest(profile, {{OptionOf(box), caption}}, beside));
        ++compared;
        if (const std::optional<std::string> number = InNumbers(box, caption)) {
          SCOPED_TRACE("as " + *number);
          ExpectSameJobs(window, CommandLineRequest(profile, {{OptionOf(box), *number}}, beside));
          ++compared;
        }
      }
    }
  }
  // Every profile, and many of their choices in both spellings.
  EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace mf
