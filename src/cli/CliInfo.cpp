/*
 * Renders a file's probed facts as the indented plain-text lines of --info, and names stream kinds
 * for the other outputs. InfoText writes the header lines, then one line per stream, chapter, tag
 * and nearby subtitle file. Stream and subtitle lines are assembled with Joined, which leaves out
 * empty fields.
 */
#include "CliInfo.h"

#include <cstdio>
#include <vector>

#include "CliText.h"
#include "binding/ClockText.h"
#include "profiles/TrackSummary.h"

namespace mf::cli {

const char* StreamKindName(TStreamKind kind) {
  switch (kind) {
    case TStreamKind::Video: return "video";
    case TStreamKind::Audio: return "audio";
    case TStreamKind::Subtitle: return "subtitle";
    case TStreamKind::Data: return "data";
    case TStreamKind::Attachment: return "attachment";
    // Unknown, and any value the switch does not list, reaches the return after it.
    case TStreamKind::Unknown: break;
  }
  return "unknown";
}

namespace {

// "25", "29.97", "23.976": pictures a second to three decimals at most.
std::string RateText(const TRatio& rate) {
  char text[32];
  // "%.3f" always has a point, so trimming zeros stops there: 25.000 gives "25", 29.970 gives
  // "29.97", and 10.000 gives "10".
  std::snprintf(text, sizeof text, "%.3f", rate.Value());
  std::string shown = text;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

// A time as h:mm:ss.t; microseconds of the facts.
std::string TimeText(int64_t us) { return ClockTenthsText(us / 1000); }

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items)
    if (!item.empty()) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// The fields of a stream in a fixed order, those the file does not tell left out: kind, codec,
// language, title, the flags, then the pictures' or the sound's shape.
std::string StreamText(const TStreamFacts& stream) {
  std::vector<std::string> fields{StreamKindName(stream.Kind)};
  // The codec is never left out: an empty one reads "unknown codec".
  std::string codec = stream.Codec.empty() ? "unknown codec" : stream.Codec;
  if (!stream.Profile.empty()) codec += " (" + stream.Profile + ")";
  fields.push_back(codec);
  fields.push_back(QuotedField(stream.Language));
  if (!stream.Title.empty()) fields.push_back("title " + Quoted(stream.Title));
  if (stream.Default) fields.push_back("default");
  if (stream.Forced) fields.push_back("forced");
  if (stream.AttachedPicture) fields.push_back("cover");
  if (stream.Width > 0 && stream.Height > 0)
    fields.push_back(std::to_string(stream.Width) + "x" + std::to_string(stream.Height));
  // A cover is a single picture, so its frame rate is not shown.
  if (stream.FrameRate.Known() && !stream.AttachedPicture) fields.push_back(RateText(stream.FrameRate) + " fps");
  if (stream.SampleRate > 0) fields.push_back(std::to_string(stream.SampleRate) + " Hz");
  if (stream.Channels > 0)
    fields.push_back(std::to_string(stream.Channels) + (stream.Channels == 1 ? " channel" : " channels") +
                     (stream.ChannelLayout.empty() ? "" : " (" + stream.ChannelLayout + ")"));
  // Shown in whole kilobits, truncated: 191999 bits a second gives "191 kb/s".
  if (stream.BitRate > 0) fields.push_back(std::to_string(stream.BitRate / 1000) + " kb/s");
  return Joined(fields);
}

}  // namespace

std::string InfoText(const TSourceFacts& facts) {
  std::string text = QuotedField(facts.FileName) + "\n";
  const auto line = [&text](const std::string& item) { text += "  " + item + "\n"; };
  line("container: " + facts.Container);
  // A negative duration means the file gave none.
  line("duration: " + (facts.DurationUs >= 0 ? TimeText(facts.DurationUs) : std::string("unknown")));
  if (facts.BitRate > 0) line("bit rate: " + std::to_string(facts.BitRate / 1000) + " kb/s");
  const std::string summary = TrackSummary(facts);
  line("tracks: " + (summary.empty() ? std::string("none") : summary));
  for (const TStreamFacts& stream : facts.Streams)
    line("stream " + std::to_string(stream.Index) + ": " + StreamText(stream));
  // Chapters are numbered from 1 by their place in the list.
  for (size_t i = 0; i < facts.Chapters.size(); ++i) {
    const TChapterFacts& chapter = facts.Chapters[i];
    line("chapter " + std::to_string(i + 1) + ": " + TimeText(chapter.StartUs) + " to " + TimeText(chapter.EndUs) +
         (chapter.Title.empty() ? "" : ", " + Quoted(chapter.Title)));
  }
  for (const auto& [name, value] : facts.Tags) line("tag " + QuotedField(name) + ": " + QuotedField(value));
  for (const TSubtitleFileFacts& file : facts.SubtitleFiles)
    line("subtitle file: " + Joined({QuotedField(file.FileName), file.Stream.Codec, file.Language}));
  return text;
}

}  // namespace mf::cli
