// The task option records as the profiles use them: every field at its "not given" default after
// a reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "component/TaskOptions.h"

namespace mf::test {
namespace {

// True when every character of the fixed-size tag text is zero. A text of size 0 also counts,
// since all_of over an empty range is true.
template <std::size_t N>
bool AllZero(const TTagText<N>& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == 0; });
}

// Moves five fields off their defaults, then expects Reset to bring each back: empty strings and
// -1 for the two numbers. The last check makes Reset and value-initialisation agree on the whole
// record.
TEST(ProfilesTaskOptionRecords, InputDefaults) {
  TInputOptions in;
  in.FileName = "a.avi";
  in.FileFormat = "avi";
  in.StartTime = 5;
  in.ProgramId = 2;
  in.ExtOptions = "x=1";
  in.Reset();
  EXPECT_EQ(in.FileName, "");
  EXPECT_EQ(in.FileFormat, "");
  EXPECT_EQ(in.StartTime, -1);
  EXPECT_EQ(in.ProgramId, -1);
  EXPECT_EQ(in.ExtOptions, "");
  EXPECT_EQ(in, TInputOptions{});
}

// Reset after changes to a string, a number, a tag text and Target must give a record equal to a
// default-constructed one.
TEST(ProfilesTaskOptionRecords, OutputDefaults) {
  TOutputOptions out;
  out.VideoCodec = "mpeg4";
  out.AudioBitrate = 128000;
  out.Title[0] = 'T';
  out.Target = 3;
  out.Reset();
  EXPECT_EQ(out, TOutputOptions{});

  // The defaults are checked field by field on a fresh record, so this does not lean on operator==
  // alone.
  const TOutputOptions o;
  for (const std::string* text : {&o.FileName, &o.Reserved, &o.FileFormat, &o.AudioCodec, &o.AudioLanguage, &o.AudioTag,
                                  &o.VideoCodec, &o.FrameRate, &o.FrameSize, &o.FrameAspectRatio, &o.VideoTag,
                                  &o.SubtitleLanguage, &o.HookTimeRanges, &o.ExtOptions})
    EXPECT_EQ(*text, "");
  // Every one of these numeric settings starts at -1, the "not given" value.
  for (int number : {o.PacketSize,
                     o.MuxRate,
                     o.AudioVolume,
                     o.AudioChannels,
                     o.AudioSampleRate,
                     o.AudioBitrate,
                     o.AudioBitrateTolerance,
                     o.CropTop,
                     o.CropBottom,
                     o.CropLeft,
                     o.CropRight,
                     o.PadTop,
                     o.PadBottom,
                     o.PadLeft,
                     o.PadRight,
                     o.GopSize,
                     o.VideoBitrate,
                     o.MaxRate,
                     o.MinRate,
                     o.VideoBitrateTolerance,
                     o.BufferSize,
                     o.VideoSyncMethod,
                     o.Year,
                     o.Track})
    EXPECT_EQ(number, -1);
  // The float fields are compared exactly; -1 is exactly representable, so this holds.
  EXPECT_EQ(o.RecordingTime, -1);
  EXPECT_EQ(o.MuxDelay, -1.0f);
  EXPECT_EQ(o.MuxPreload, -1.0f);
  EXPECT_EQ(o.Timestamp, -1.0);
  // These start at 0, not -1. TargetFallbackNorm is the one field here that defaults to 1.
  EXPECT_EQ(o.AudioSyncMethod, 0);
  EXPECT_EQ(o.PadColor, 0);
  EXPECT_EQ(o.Target, 0);
  EXPECT_EQ(o.TargetNorm, 0);
  EXPECT_EQ(o.TargetFallbackNorm, 1);
  for (bool flag : {o.DisableAudio, o.DisableVideo, o.DisableSubtitle, o.CopyTimestamps, o.CustomHook, o.BeforeHook})
    EXPECT_FALSE(flag);
  // The tag texts have fixed sizes: Title holds 512 characters and Genre 32.
  EXPECT_EQ(o.Title.size(), 512u);
  EXPECT_EQ(o.Genre.size(), 32u);
  // Each tag text starts filled with zero bytes.
  EXPECT_TRUE(AllZero(o.Title) && AllZero(o.Author) && AllZero(o.Copyright) && AllZero(o.Comment) && AllZero(o.Album) &&
              AllZero(o.Genre));
}

}  // namespace
}  // namespace mf::test
