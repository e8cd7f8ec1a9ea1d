// Job assembly: the fields written for every profile with its defaults, the dispatch by
// profile id, the known examples, the boxes' refusals, and "Auto" keeping the source's size.
// Expected values are written out by hand, not taken from the code.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "BoxModel.h"
#include "ProfileJobModel.h"
#include "RequestPrinting.h"
#include "component/TaskOptions.h"
#include "profiles/CaptionTranslation.h"
#include "profiles/Catalogue.h"
#include "profiles/JobAssembly.h"
#include "profiles/OptionSets.h"
#include "profiles/RequestFromCaptions.h"

namespace mf::test {
namespace {

// Marks a channel count the job leaves unwritten; it equals the -1 the AAC-variant checks expect
// for AudioChannels.
constexpr int Unset = -1;

// One row of ExpectedJobs: the caption, the variant the profile dispatches to, and the fields
// assembly writes from the box defaults. The player settings live in a separate table and are
// merged in by Record.
struct TExpectedJob {
  const char* Caption;
  TAssemblyVariant Variant;
  const char* VideoCodec;
  const char* AudioCodec;
  const char* FrameSize;  // "" = unset
  int VideoBitrate;
  int AudioBitrate;
  int AudioSampleRate;
  int AudioChannels;  // Unset = not written
  bool DisableVideo;

  // Builds the whole job expected for this row, so tests can compare it with one equality and
  // catch any stray field.
  TOutputOptions Record() const;
};

// What the profile's players need besides the boxes, added by AssembleProfileJob: 4:2:0
// pictures wherever there is video, the index first in ISO files, the PSP's file type, and for
// H.264 the players' profile with the rate limits of the level the picture needs (Apple TV H264:
// 640x480 at 29.97 fps is level 3.0, 10 Mbit/s and a 10 Mbit buffer; PS3: 720x480 likewise).
struct TExpectedPlayerSettings {
  const char* Caption;
  const char* ExtOptions;
  const char* FileFormat;
  // -1 means no rate limit is written. Only the two H.264 rows, Apple TV H264 and PS3, set
  // 10000000 for both fields.
  int MaxRate, BufferSize;
};

// ExtOptions holds one setting per line. The whole string is compared, so the order of the lines
// matters.
constexpr const char* Pictures = "pix_fmt=yuv420p";
constexpr const char* IsoPictures = "pix_fmt=yuv420p\nmovflags=+faststart";

// 34 rows, one per caption of ExpectedJobs, matched by caption text. A misspelt caption here
// leaves that profile's four player fields at TOutputOptions' defaults in Record, and the first
// test then fails for it. M4A has no pictures, so it gets only faststart; MP3, WAV and WMA get
// nothing.
const TExpectedPlayerSettings ExpectedPlayerSettings[] = {
    {"iPhone (*.mp4)", IsoPictures, "", -1, -1},
    {"iPhone Extra (640 x 480) (*.mp4)", IsoPictures, "", -1, -1},
    {"iPhone Wide Screen (*.mp4)", IsoPictures, "", -1, -1},
    {"iPod (*.mp4)", IsoPictures, "", -1, -1},
    {"iPod Extra (640 x 480) (*.mp4)", IsoPictures, "", -1, -1},
    {"iPod Video For TV (*.mp4)", IsoPictures, "", -1, -1},
    {"iPod Touch (*.mp4)", IsoPictures, "", -1, -1},
    {"iPod Touch Extra (640 x 480) (*.mp4)", IsoPictures, "", -1, -1},
    {"iPod Touch Wide Screen (*.mp4)", IsoPictures, "", -1, -1},
    {"Apple TV (*.mp4)", IsoPictures, "", -1, -1},
    {"Apple TV H264 (640 x 480) (*.mp4)", "pix_fmt=yuv420p\nmovflags=+faststart\nvprofile=77", "", 10000000, 10000000},
    {"M4A - Mpeg4 Audio File (*.m4a)", "movflags=+faststart", "", -1, -1},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", "", "", -1, -1},
    {"WAV - Waveform Audio (*.wav)", "", "", -1, -1},
    {"WMA - Windows Media Audio (*.wma)", "", "", -1, -1},
    {"3GP - Mobile Video Format (*.3gp)", IsoPictures, "", -1, -1},
    {"3G2 - Mobile Video Format (*.3g2)", IsoPictures, "", -1, -1},
    {"AVI - Audio Video Interleave (*.avi)", Pictures, "", -1, -1},
    {"AVI - DivX Video (*.avi)", Pictures, "", -1, -1},
    {"AVI - XviD Video (*.avi)", Pictures, "", -1, -1},
    {"MOV - QuickTime Video (*.mov)", IsoPictures, "", -1, -1},
    {"MP4 - MPEG4 Video (*.mp4)", IsoPictures, "", -1, -1},
    {"MPEG-1 Movie (*.mpg)", Pictures, "", -1, -1},
    {"MPEG-2 Movie (*.mpg)", Pictures, "", -1, -1},
    {"WMV - Windows Media Video (*.wmv)", Pictures, "", -1, -1},
    {"Archos AV500/GMini402 (*.avi)", Pictures, "", -1, -1},
    {"Archos AV700 (*.avi)", Pictures, "", -1, -1},
    {"BlackBerry MPEG-4 Video (*.mp4)", IsoPictures, "", -1, -1},
    {"BlackBerry AVI Video (*.avi)", Pictures, "", -1, -1},
    {"BlackBerry 3GP Video (*.3gp)", IsoPictures, "", -1, -1},
    {"Creative Zen Vision (*.avi)", Pictures, "", -1, -1},
    {"iRiver PMP100 (*.avi)", Pictures, "", -1, -1},
    {"PSP Video (*.mp4)", IsoPictures, "psp", -1, -1},
    {"PS3 Video (*.mp4)", "pix_fmt=yuv420p\nmovflags=+faststart\nvprofile=77", "", 10000000, 10000000},
};

// Copies the row's fields, then overlays the player fields of the entry whose caption matches. The
// loop does not stop at the first match, so with duplicates the last one wins.
TOutputOptions TExpectedJob::Record() const {
  TOutputOptions record;
  record.VideoCodec = VideoCodec;
  record.AudioCodec = AudioCodec;
  record.FrameSize = FrameSize;
  record.VideoBitrate = VideoBitrate;
  record.AudioBitrate = AudioBitrate;
  record.AudioSampleRate = AudioSampleRate;
  record.AudioChannels = AudioChannels;
  record.DisableVideo = DisableVideo;
  for (const TExpectedPlayerSettings& player : ExpectedPlayerSettings) {
    // Comparing through string_view compares the characters. Comparing the two const char*
    // directly would compare addresses.
    if (std::string_view(player.Caption) != Caption) continue;
    record.ExtOptions = player.ExtOptions;
    record.FileFormat = player.FileFormat;
    record.MaxRate = player.MaxRate;
    record.BufferSize = player.BufferSize;
  }
  return record;
}

using enum TAssemblyVariant;

// Every profile with the defaults its option set selects, the channel box at "Stereo".
const TExpectedJob ExpectedJobs[] = {
    {"iPhone (*.mp4)", Generic, "mpeg4", "libfaac", "480x320", 1200000, 80000, 44100, 2, false},
    {"iPhone Extra (640 x 480) (*.mp4)", Generic, "mpeg4", "libfaac", "640x480", 1500000, 128000, 44100, 2, false},
    {"iPhone Wide Screen (*.mp4)", Generic, "mpeg4", "libfaac", "720x480", 1500000, 128000, 44100, 2, false},
    {"iPod (*.mp4)", Aac, "mpeg4", "libfaac", "320x240", 512000, 64000, 44100, Unset, false},
    {"iPod Extra (640 x 480) (*.mp4)", Aac, "mpeg4", "libfaac", "640x480", 1500000, 64000, 44100, Unset, false},
    {"iPod Video For TV (*.mp4)", Aac, "mpeg4", "libfaac", "640x480", 1500000, 64000, 44100, Unset, false},
    {"iPod Touch (*.mp4)", Aac, "mpeg4", "libfaac", "480x320", 1200000, 80000, 44100, Unset, false},
    {"iPod Touch Extra (640 x 480) (*.mp4)", Aac, "mpeg4", "libfaac", "640x480", 1500000, 80000, 44100, Unset, false},
    {"iPod Touch Wide Screen (*.mp4)", Aac, "mpeg4", "libfaac", "720x406", 1500000, 128000, 44100, Unset, false},
    {"Apple TV (*.mp4)", Aac, "mpeg4", "libfaac", "640x480", 1500000, 128000, 44100, Unset, false},
    {"Apple TV H264 (640 x 480) (*.mp4)", Aac, "libx264", "libfaac", "640x480", 2000000, 64000, 48000, Unset, false},
    {"M4A - Mpeg4 Audio File (*.m4a)", Generic, "", "libfaac", "", 0, 128000, 48000, 2, true},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", Generic, "", "libmp3lame", "", 0, 192000, 48000, 2, true},
    {"WAV - Waveform Audio (*.wav)", Generic, "", "pcm_s16le", "", 0, 128000, 44100, 2, true},
    {"WMA - Windows Media Audio (*.wma)", Generic, "", "wmav2", "", 0, 128000, 48000, 2, true},
    {"3GP - Mobile Video Format (*.3gp)", Amr, "mpeg4", "libamr_nb", "176x144", 128000, 7400, 8000, 1, false},
    {"3G2 - Mobile Video Format (*.3g2)", Amr, "mpeg4", "libamr_nb", "176x144", 128000, 7400, 8000, 1, false},
    {"AVI - Audio Video Interleave (*.avi)", Generic, "mpeg4", "pcm_s16le", "", 1200000, 128000, 48000, 2, false},
    {"AVI - DivX Video (*.avi)", Generic, "mpeg4", "libmp3lame", "", 1200000, 128000, 48000, 2, false},
    {"AVI - XviD Video (*.avi)", Generic, "libxvid", "libmp3lame", "", 1200000, 128000, 48000, 2, false},
    {"MOV - QuickTime Video (*.mov)", Generic, "mpeg4", "libfaac", "", 1200000, 128000, 44100, 2, false},
    {"MP4 - MPEG4 Video (*.mp4)", Generic, "mpeg4", "libfaac", "", 1200000, 128000, 44100, 2, false},
    {"MPEG-1 Movie (*.mpg)", Generic, "mpeg1video", "mp2", "320x240", 1600000, 192000, 44100, 2, false},
    {"MPEG-2 Movie (*.mpg)", Generic, "mpeg2video", "mp2", "320x240", 2000000, 192000, 44100, 2, false},
    {"WMV - Windows Media Video (*.wmv)", Generic, "wmv2", "wmav2", "320x240", 1200000, 128000, 48000, 2, false},
    {"Archos AV500/GMini402 (*.avi)", Generic, "mpeg4", "libmp3lame", "480x272", 1200000, 128000, 48000, 2, false},
    {"Archos AV700 (*.avi)", Generic, "mpeg4", "libmp3lame", "720x480", 2000000, 128000, 48000, 2, false},
    {"BlackBerry MPEG-4 Video (*.mp4)", Generic, "mpeg4", "libfaac", "320x240", 300000, 80000, 44100, 2, false},
    {"BlackBerry AVI Video (*.avi)", Generic, "h263", "libmp3lame", "176x144", 300000, 80000, 44100, 2, false},
    {"BlackBerry 3GP Video (*.3gp)", Generic, "mpeg4", "libamr_nb", "176x144", 120000, 4750, 8000, 1, false},
    {"Creative Zen Vision (*.avi)", Generic, "mpeg4", "libmp3lame", "640x480", 1200000, 128000, 48000, 2, false},
    {"iRiver PMP100 (*.avi)", Generic, "mpeg4", "libmp3lame", "640x480", 1200000, 128000, 48000, 2, false},
    {"PSP Video (*.mp4)", Generic, "mpeg4", "libfaac", "368x208", 768000, 64000, 24000, 2, false},
    {"PS3 Video (*.mp4)", Generic, "libx264", "libfaac", "720x480", 1200000, 96000, 44100, 2, false},
};

TEST(ProfilesAssembly, EveryProfileWithItsDefaults) {
  // Pins both table sizes, so a row dropped from either table fails here rather than shrinking the
  // loop unnoticed.
  ASSERT_EQ(std::size(ExpectedJobs), 34u);
  ASSERT_EQ(std::size(ExpectedPlayerSettings), 34u);
  for (const TExpectedJob& expected : ExpectedJobs) {
    // The boxes are set up for the caption with the defaults its option set selects, as the table
    // comment above describes.
    TBoxModel model = ModelFor(expected.Caption);
    TOutputOptions job;
    // Goes the full path: the boxes become a request, and the request becomes a job. The returned
    // row is checked for null before its caption is read.
    const TProfileRow* entry = AssembleProfileJob(RequestFromControls(model), job);
    ASSERT_NE(entry, nullptr) << expected.Caption;
    EXPECT_EQ(entry->Caption, expected.Caption);
    // Every other field keeps its default.
    EXPECT_EQ(job, expected.Record()) << expected.Caption;
  }
}

TEST(ProfilesAssembly, DispatchByProfileId) {
  for (const TExpectedJob& expected : ExpectedJobs) {
    const TProfileRow* entry = FindProfileByCaption(expected.Caption);
    ASSERT_NE(entry, nullptr) << expected.Caption;
    TAssemblyVariant variant{};
    // The variant is reported through the out parameter, and success through the return value.
    ASSERT_TRUE(AssemblyVariantOf(entry->ProfileId, variant)) << expected.Caption;
    EXPECT_EQ(variant, expected.Variant) << expected.Caption;
  }
  TAssemblyVariant variant{};
  // Ids that map to no variant return false.
  EXPECT_FALSE(AssemblyVariantOf(2, variant));
  EXPECT_FALSE(AssemblyVariantOf(-1, variant));
}

TEST(ProfilesAssembly, IPhoneWorkedExampleAndH264) {
  TBoxModel model = ModelFor("iPhone (*.mp4)");
  // Starts from the iPhone defaults: Generic variant, 480x320, 1.2 Mbit/s video, 80 kbit/s audio
  // at 44.1 kHz, stereo.
  TOutputOptions job = Assemble(model);
  EXPECT_EQ(job.VideoCodec, "mpeg4");
  EXPECT_EQ(job.AudioCodec, "libfaac");
  EXPECT_EQ(job.FrameSize, "480x320");
  EXPECT_EQ(job.AudioChannels, 2);
  EXPECT_EQ(job.VideoBitrate, 1200000);
  EXPECT_EQ(job.AudioBitrate, 80000);
  EXPECT_EQ(job.AudioSampleRate, 44100);
  EXPECT_FALSE(job.DisableVideo);
  // Generic reads the codec box: "H264" becomes libx264.
  model.Choose(TOptionBox::VideoCodec, "H264");
  EXPECT_EQ(Assemble(model).VideoCodec, "libx264");
  // Generic also reads the channel box, so Mono gives 1. Contrast the AAC variant below, which
  // writes no channel count at all.
  model.Choose(TOptionBox::AudioChannels, "Mono");
  EXPECT_EQ(Assemble(model).AudioChannels, 1);
}

TEST(ProfilesAssembly, Mp3WithItsDefaults) {
  TOutputOptions job = Assemble(ModelFor("MP3 - Mpeg Layer3 Audio (*.mp3)"));
  EXPECT_EQ(job.VideoCodec, "");
  EXPECT_EQ(job.FrameSize, "");
  EXPECT_EQ(job.VideoBitrate, 0);
  EXPECT_TRUE(job.DisableVideo);
  EXPECT_EQ(job.AudioCodec, "libmp3lame");
  EXPECT_EQ(job.AudioBitrate, 192000);
  EXPECT_EQ(job.AudioSampleRate, 48000);
}

TEST(ProfilesAssembly, BlackBerry3gpIsGenericAndMonoBecauseOfItsExtension) {
  TBoxModel model = ModelFor("BlackBerry 3GP Video (*.3gp)");
  // Asserts the box says Stereo first, so the 1 expected below can only come from the profile's
  // extension.
  ASSERT_EQ(model.BoxText(TOptionBox::AudioChannels), "Stereo");
  TOutputOptions job = Assemble(model);
  EXPECT_EQ(job.AudioCodec, "libamr_nb");
  EXPECT_EQ(job.AudioBitrate, 4750);
  EXPECT_EQ(job.AudioSampleRate, 8000);
  EXPECT_EQ(job.AudioChannels, 1);
  // Generic: the audio codec box is read (the AMR variant would ignore it).
  model.Choose(TOptionBox::AudioCodec, "AAC");
  EXPECT_EQ(Assemble(model).AudioCodec, "libfaac");
}

TEST(ProfilesAssembly, ThreeGpUsesTheAmrVariantWhateverTheAudioCodecBox) {
  TBoxModel model = ModelFor("3GP - Mobile Video Format (*.3gp)");
  model.Choose(TOptionBox::AudioCodec, "AAC");
  // Both boxes are set against AMR on purpose; neither may change the codec or the single channel.
  model.Choose(TOptionBox::AudioChannels, "Stereo");
  TOutputOptions job = Assemble(model);
  EXPECT_EQ(job.AudioCodec, "libamr_nb");
  EXPECT_EQ(job.AudioBitrate, 7400);
  EXPECT_EQ(job.AudioSampleRate, 8000);
  EXPECT_EQ(job.AudioChannels, 1);
  // AMR bit rates are taken as written: "12200 bps" gives 12200, not 12200000 as the kilo rule
  // would.
  model.Choose(TOptionBox::AudioBitrate, "12200 bps");
  // The caption really says "bps" on a sample rate; only its number matters here, and the AMR
  // variant drops it anyway.
  model.Choose(TOptionBox::SamplingRate, "16000 bps");
  job = Assemble(model);
  EXPECT_EQ(job.AudioBitrate, 12200);
  // AMR-NB is narrow band whatever the box offers: the encoder takes 8 kHz only.
  EXPECT_EQ(job.AudioSampleRate, 8000);
}

TEST(ProfilesAssembly, IPodVideoForTvAssemblesLikeIPodExtra) {
  TOutputOptions forTv = Assemble(ModelFor("iPod Video For TV (*.mp4)"));
  TOutputOptions extra = Assemble(ModelFor("iPod Extra (640 x 480) (*.mp4)"));
  // Equality covers every field, ExtOptions included, so the two profiles differ only in caption.
  EXPECT_EQ(forTv, extra);
  EXPECT_EQ(forTv.FrameSize, "640x480");
  EXPECT_EQ(forTv.VideoBitrate, 1500000);
  EXPECT_EQ(forTv.AudioBitrate, 64000);
  EXPECT_EQ(forTv.AudioSampleRate, 44100);
  EXPECT_EQ(forTv.AudioCodec, "libfaac");
  // -1 is Unset: the AAC variant writes no channel count.
  EXPECT_EQ(forTv.AudioChannels, -1);
}

TEST(ProfilesAssembly, AacVariantIgnoresTheAudioCodecAndChannelBoxes) {
  TBoxModel model = ModelFor("Apple TV (*.mp4)");
  // Force puts in a text the box's list need not hold. "mp3" lets the test prove the codec box is
  // ignored.
  model.Force(TOptionBox::AudioCodec, "mp3");
  model.Choose(TOptionBox::AudioChannels, "Mono");
  TOutputOptions job = Assemble(model);
  EXPECT_EQ(job.AudioCodec, "libfaac");
  EXPECT_EQ(job.AudioChannels, -1);
  // The kilo rule whatever the unit text.
  model.Force(TOptionBox::AudioBitrate, "96 bps");
  EXPECT_EQ(Assemble(model).AudioBitrate, 96000);
}

TEST(ProfilesAssembly, AviWithItsDefaults) {
  TOutputOptions job = Assemble(ModelFor("AVI - Audio Video Interleave (*.avi)"));
  EXPECT_EQ(job.AudioCodec, "pcm_s16le");
  EXPECT_EQ(job.VideoBitrate, 1200000);
  EXPECT_EQ(job.AudioBitrate, 128000);
  EXPECT_EQ(job.AudioSampleRate, 48000);
  EXPECT_EQ(job.FrameSize, "");
}

TEST(ProfilesAssembly, Mpeg1WithItsDefaults) {
  TOutputOptions job = Assemble(ModelFor("MPEG-1 Movie (*.mpg)"));
  EXPECT_EQ(job.VideoCodec, "mpeg1video");
  EXPECT_EQ(job.AudioCodec, "mp2");
  EXPECT_EQ(job.FrameSize, "320x240");
  EXPECT_EQ(job.VideoBitrate, 1600000);
  EXPECT_EQ(job.AudioBitrate, 192000);
  EXPECT_EQ(job.AudioSampleRate, 44100);
}

TEST(ProfilesAssembly, GenericSizeCaptions) {
  TBoxModel model = ModelFor("MP4 - MPEG4 Video (*.mp4)");
  // The caption's spaces and its bracketed name are dropped: "704 x 576 (4CIF)" gives "704x576".
  model.Choose(TOptionBox::VideoSize, "704 x 576 (4CIF)");
  EXPECT_EQ(Assemble(model).FrameSize, "704x576");
  model.Choose(TOptionBox::VideoSize, "Original Video Size");
  EXPECT_EQ(Assemble(model).FrameSize, "");
}

// "Auto" keeps the source's size, as "Original Video Size" does: as a frame size the engine
// would reject it, and the file would fail.
TEST(ProfilesAssembly, AutoSizeKeepsTheSourceSizeInEverySetThatOffersIt) {
  // The four option sets that offer "Auto" in their size box. Each keeps mpeg4 as its codec.
  for (const char* caption : {"Archos AV500/GMini402 (*.avi)", "Archos AV700 (*.avi)", "Creative Zen Vision (*.avi)",
                              "iRiver PMP100 (*.avi)"}) {
    TBoxModel model = ModelFor(caption);
    model.Choose(TOptionBox::VideoSize, "Auto");
    TOutputOptions job = Assemble(model);
    EXPECT_EQ(job.FrameSize, "") << caption;
    EXPECT_EQ(job.VideoCodec, "mpeg4") << caption;
  }
}

TEST(ProfilesAssembly, AutoAndOriginalSizeKeepTheSourceSizeInEveryVariant) {
  for (const char* size : {"Auto", "Original Video Size"}) {
    TBoxModel aac = ModelFor("iPod (*.mp4)");
    // Force rather than Choose, because these sets need not offer the caption.
    aac.Force(TOptionBox::VideoSize, size);
    EXPECT_EQ(Assemble(aac).FrameSize, "") << size;
    TBoxModel amr = ModelFor("3GP - Mobile Video Format (*.3gp)");
    amr.Force(TOptionBox::VideoSize, size);
    EXPECT_EQ(Assemble(amr).FrameSize, "") << size;
    TBoxModel generic = ModelFor("PS3 Video (*.mp4)");
    generic.Force(TOptionBox::VideoSize, size);
    EXPECT_EQ(Assemble(generic).FrameSize, "") << size;
  }
  EXPECT_TRUE(SizeCaptionKeepsSourceSize("Auto"));
  EXPECT_TRUE(SizeCaptionKeepsSourceSize("Original Video Size"));
  // The match is case-sensitive: "auto" would be passed on as a size.
  EXPECT_FALSE(SizeCaptionKeepsSourceSize("auto"));
  EXPECT_FALSE(SizeCaptionKeepsSourceSize("640 x 480"));
}

// A caption that is no number is refused in words, naming the text that failed, before any
// field of the job is written; of two such captions the first the boxes are read in is named.
TEST(ProfilesAssembly, ACaptionThatIsNoNumberIsRefusedBeforeTheJobIsTouched) {
  // Each case lists the boxes to spoil in order and the text the refusal must name.
  const struct {
    const char* Name;
    const char* Profile;
    std::vector<std::pair<TOptionBox, const char*>> Captions;  // nullptr: the box cleared
    // The text after the kilo rule: "x Kbps" loses its unit and gains "000", giving "x000". A
    // cleared box names "".
    const char* Failed;
  } cases[] = {
      {"an empty sample rate", "MPEG-1 Movie (*.mpg)", {{TOptionBox::SamplingRate, nullptr}}, ""},
      {"an audio bit rate of the generic rule",
       "WAV - Waveform Audio (*.wav)",
       {{TOptionBox::AudioBitrate, "x Kbps"}},
       "x000"},
      {"an empty AMR bit rate", "3G2 - Mobile Video Format (*.3g2)", {{TOptionBox::AudioBitrate, nullptr}}, ""},
      {"a video bit rate of an AAC profile",
       "iPod Touch (*.mp4)",
       {{TOptionBox::VideoBitrate, "fast Kbps"}},
       "fast000"},
      {"the video bit rate before the sample rate",
       "AVI - Audio Video Interleave (*.avi)",
       {{TOptionBox::SamplingRate, "many Hz"}, {TOptionBox::VideoBitrate, "1.5 Kbps"}},
       "1.5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoxModel model = ModelFor(c.Profile);
    for (const auto& [box, caption] : c.Captions) {
      // A null caption empties the box instead of writing a text into it.
      if (caption == nullptr)
        model.ClearBox(box);
      else
        model.Force(box, caption);
    }
    TOutputOptions job;
    try {
      AssembleProfileJob(RequestFromControls(model), job);
      // ADD_FAILURE does not stop the test, so the untouched-job check below still runs for the
      // case and the loop goes on.
      ADD_FAILURE() << "no refusal";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Text(), c.Failed);
      // The message wraps the failed text in single quotes before the fixed wording.
      EXPECT_EQ(std::string(error.what()), "'" + std::string(c.Failed) + "' is not a valid integer value");
    }
    // The job must still equal a default-constructed one: the refusal comes before any field is
    // written.
    EXPECT_EQ(job, TOutputOptions{});
  }
}

// The encoders of the original list take a bit rate: a request for a quality step or a file
// size is refused in words, whatever front end made it.
TEST(ProfilesAssembly, TheOriginalListRefusesAQualityStepOrAFileSize) {
  // One request for a quality step and one for a 25 MB file; both must be refused.
  for (const TVideoRate rate : {TVideoRate::Steps(TQualityStep::Good), TVideoRate::FileOf(25000000)}) {
    for (const char* caption : {"iPhone (*.mp4)", "iPod (*.mp4)", "3GP - Mobile Video Format (*.3gp)"}) {
      SCOPED_TRACE(caption);
      // The request is built from the catalogue row, not from the boxes, so the refusal cannot
      // depend on which front end made it.
      TConversionRequest request = DefaultRequest(*FindProfileByCaption(caption));
      request.VideoRate = rate;
      TOutputOptions job;
      try {
        AssembleProfileJob(request, job);
        ADD_FAILURE() << "taken";
      } catch (const EConversionRefused& e) {
        EXPECT_STREQ(e.what(),
                     "The MPEG4 encoder of this profile takes a video bit rate, not a quality step or a file size");
      }
    }
  }
}

TEST(ProfilesAssembly, NoMatchingCaptionWritesNothing) {
  TBoxModel model = ModelFor("MPEG-1 Movie (*.mpg)");
  // Index 19 is the separator; its request equals the empty request, which no profile matches.
  model.Boxes[TOptionBox::OutputFormat].Selected = 19;  // a separator row
  const TConversionRequest request = RequestFromControls(model);
  EXPECT_EQ(request, TConversionRequest{});
  TOutputOptions job;
  // Null means no profile matched, and the job must be left at its defaults.
  EXPECT_EQ(AssembleProfileJob(request, job), nullptr);
  EXPECT_EQ(job, TOutputOptions{});
}

// The profile decides one channel for the 3GP family and no pictures for the audio-only
// profiles, whatever the request asks.
TEST(ProfilesAssembly, TheProfileDecidesMonoAndAudioOnly) {
  const struct {
    const char* Profile;
    int Channels;
    bool DisableVideo;
  } cases[] = {{"MP4 - MPEG4 Video (*.mp4)", 2, false},
               {"BlackBerry 3GP Video (*.3gp)", 1, false},
               {"WMA - Windows Media Audio (*.wma)", 2, true},
               {"M4A - Mpeg4 Audio File (*.m4a)", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Profile);
    const TProfileRow& profile = *FindProfileByCaption(c.Profile);
    // Every case asks for stereo MPEG-4 with MP3. Only the profile row differs, so the channels
    // and the video switch must come from it.
    const TConversionRequest request{.ProfileId = profile.ProfileId,
                                     .VideoCodec = TVideoCodec::Mpeg4,
                                     .AudioCodec = TAudioCodec::Mp3,
                                     .Channels = 2};
    TOutputOptions job;
    // Called directly with the row, skipping the dispatch by profile id.
    AssembleGenericJob(profile, request, job);
    EXPECT_EQ(job.AudioChannels, c.Channels);
    EXPECT_EQ(job.DisableVideo, c.DisableVideo);
  }
}

}  // namespace
}  // namespace mf::test
