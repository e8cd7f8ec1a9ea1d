/*
 * Copies the two option records into an engine's setters and fields, one step per field, so this
 * order is the order the engine receives them. Extra name=value options go first in each record,
 * and the target preset and hook handlers go last. Colours, tag arrays and the recording date are
 * converted on the way.
 */
#include "component/TaskOptionApply.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "component/TaskOptionText.h"

namespace mf {

namespace {

// Stops at the first zero byte, or takes all N characters when there is none, so a full field is
// never read past its end.
template <size_t N>
std::string TagText(const std::array<char, N>& text) {
  return std::string(text.data(), strnlen(text.data(), N));
}

}  // namespace

// Non-negative values keep their low three bytes, so 0x12345678 gives 0x345678. Negative ones are
// system colours: 0x80000005 has low byte 5 and gives 0xFFFFFF, and an unlisted index gives black.
int ResolveColor(int32_t color) {
  if (color >= 0) return color & 0xFFFFFF;
  // System colours carry their index in the low byte.
  switch (color & 0xFF) {
    case 5: return 0xFFFFFF;   // window
    case 8: return 0x000000;   // window text
    case 15: return 0xF0F0F0;  // button face
    case 16: return 0xA0A0A0;  // button shadow
    case 18: return 0x000000;  // button text
    default: return 0x000000;
  }
}

// Each parsed pair goes to SetOption in text order, so a name given twice is set twice.
void ApplyExtOptions(TCustomFFmpeg& engine, const std::string& text) {
  for (const auto& [name, value] : ParseExtOptions(text)) engine.SetOption(name, value);
}

void ApplyInputOptions(TCustomFFmpeg& engine, const TInputOptions& options) {
  ApplyExtOptions(engine, options.ExtOptions);
  if (!options.FileFormat.empty()) engine.SetInputFormat(options.FileFormat);
  // In microseconds as far as they reach, some 290,000 years either way.
  engine.SetStartTimeUs(std::clamp<int64_t>(options.StartTime, INT64_MIN / 1000, INT64_MAX / 1000) * 1000);
  engine.SetProgramId(options.ProgramId);
}

void ApplyOutputOptions(TCustomFFmpeg& engine, const TOutputOptions& o, const TCustomHookHandler& customHook,
                        const TBeforeHookHandler& beforeHook) {
  ApplyExtOptions(engine, o.ExtOptions);
  if (!o.FileFormat.empty()) engine.SetOutputFormat(o.FileFormat);
  // Size and rate options reach the library only when positive, so -1 leaves the library's own
  // value. Values with a setter of their own are passed as they stand, -1 included.
  if (o.PacketSize > 0) engine.SetLibraryOptionInt("packetsize", o.PacketSize);
  if (o.MuxRate > 0) engine.SetLibraryOptionInt("muxrate", o.MuxRate);
  engine.SetMuxMaxDelay(o.MuxDelay);
  engine.SetMuxPreload(o.MuxPreload);
  engine.SetAudioCodec(o.AudioCodec);
  // Disable flags are only raised here, never cleared.
  if (o.DisableAudio) engine.AudioDisable = 1;
  engine.SetAudioVolume(o.AudioVolume);
  engine.SetLoudnessTarget(o.LoudnessTargetLufs);
  engine.SetReplayGainTags(o.ReplayGainTags);
  engine.SetAudioChannels(o.AudioChannels);
  engine.SetAudioSampleRate(o.AudioSampleRate);
  if (o.AudioBitrate > 0) engine.SetLibraryOptionInt("ab", o.AudioBitrate);
  if (o.AudioBitrateTolerance > 0) engine.SetLibraryOptionInt("abt", o.AudioBitrateTolerance);
  engine.AudioLanguage = o.AudioLanguage;
  engine.SetAudioSyncMethod(o.AudioSyncMethod);
  engine.SetAudioTag(o.AudioTag);
  engine.SetVideoCodec(o.VideoCodec);
  if (o.DisableVideo) engine.VideoDisable = 1;
  if (!o.FrameRate.empty()) engine.SetFrameRate(o.FrameRate);
  if (!o.FrameSize.empty()) engine.SetFrameSize(o.FrameSize);
  if (!o.FrameAspectRatio.empty()) engine.SetAspectRatio(o.FrameAspectRatio);
  engine.SetCropTop(o.CropTop);
  engine.SetCropBottom(o.CropBottom);
  engine.SetCropLeft(o.CropLeft);
  engine.SetCropRight(o.CropRight);
  engine.SetPadTop(o.PadTop);
  engine.SetPadBottom(o.PadBottom);
  engine.SetPadLeft(o.PadLeft);
  engine.SetPadRight(o.PadRight);
  engine.SetPadColor(ResolveColor(o.PadColor));
  const struct {
    const char* Name;
    int32_t Value;
  } rates[] = {{"gop", o.GopSize},     {"vb", o.VideoBitrate},          {"maxrate", o.MaxRate},
               {"minrate", o.MinRate}, {"bt", o.VideoBitrateTolerance}, {"bufsize", o.BufferSize}};
  for (const auto& rate : rates)
    if (rate.Value > 0) engine.SetLibraryOptionInt(rate.Name, rate.Value);
  engine.SetVideoSyncMethod(o.VideoSyncMethod);
  engine.SetVideoTag(o.VideoTag);
  if (o.DisableSubtitle) engine.SubtitleDisable = 1;
  engine.SubtitleLanguage = o.SubtitleLanguage;
  engine.BurnSubtitles = o.BurnSubtitles;
  engine.CopyTimestamps = o.CopyTimestamps;
  engine.SetRecordingTimeMs(o.RecordingTime);
  // Timestamp 0 stamps the current local time and a positive value converts that date. A negative
  // one, such as the default -1, leaves RecordTimestamp untouched. A date past 9999-12-31 raises
  // here.
  if (o.Timestamp == 0.0)
    engine.RecordTimestamp = LocalDaysToUnixSeconds(NowLocalDays());
  else if (o.Timestamp > 0.0)
    engine.RecordTimestamp = LocalDaysToUnixSeconds(o.Timestamp);
  engine.SetYear(o.Year);
  engine.SetTrack(o.Track);
  engine.SetTitle(TagText(o.Title));
  engine.SetAuthor(TagText(o.Author));
  engine.SetCopyright(TagText(o.Copyright));
  engine.SetComment(TagText(o.Comment));
  engine.SetAlbum(TagText(o.Album));
  engine.SetGenre(TagText(o.Genre));
  engine.StreamPicks = o.Streams;
  engine.KeepSourceTags = o.KeepTags;
  engine.KeepSourceChapters = o.KeepChapters;
  engine.WritingApplication = o.WritingApplication;
  engine.LeftOutNotes = o.LeftOut;
  // TargetNorm 1 and 2 pick a norm, and any other value means automatic. The fallback is PAL only
  // for 1.
  const char* norm = o.TargetNorm == 1 ? "pal" : o.TargetNorm == 2 ? "ntsc" : "auto";
  const char* fallback = o.TargetFallbackNorm == 1 ? "pal" : "ntsc";
  static const char* const targets[] = {nullptr, "vcd", "svcd", "dvd"};
  // Only targets 1 to 3 apply a preset, after every field above, so table entry 0 is never read.
  if (o.Target >= 1 && o.Target <= 3) engine.ApplyTargetPreset(targets[o.Target], norm, fallback);
  // Only one hook kind is installed. CustomHook wins when both flags are set, and the time ranges
  // are parsed only when neither is.
  if (o.CustomHook)
    engine.CustomHookHandler = customHook;
  else if (o.BeforeHook)
    engine.BeforeHookHandler = beforeHook;
  else
    engine.SetHookTimeRanges(ParseHookTimeRanges(o.HookTimeRanges));
}

}  // namespace mf
