/*
 * Writes JSON Lines objects by joining strings, and checks text against UTF-8. Utf8SequenceLength
 * is the one decoder: ValidUtf8 walks with it, and JsonString uses it to copy valid multi-byte
 * sequences, escape control bytes and replace stray ones. AddName adds a hex spelling when a name
 * fails it. TJsonObject appends members to one string, with nested objects and arrays entering
 * through Raw as text already written. StreamJson and InfoJson build the --info objects this way,
 * and PrintProfilesJson the profile list.
 */
#include "CliJson.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "CliInfo.h"
#include "binding/TextCase.h"
#include "profiles/Catalogue.h"

namespace mf::cli {

namespace {

// The length of the valid UTF-8 sequence at the start of text; 0 when its first byte begins none.
std::size_t Utf8SequenceLength(std::string_view text) {
  // Reads text[0] without a size check, so text must not be empty; callers pass a suffix that
  // starts before the end.
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range, narrower after some leads
  // 0xc0 and 0xc1 fall through to 0: they could only begin overlong forms of ASCII.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
  } else {
    return 0;
  }
  // Example: E0 80 80 is refused at the second byte, below 0xa0 as an overlong form, while C3 A9
  // gives 2.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

std::string Hex(std::string_view bytes) {
  // Two lower-case digits per byte, high nibble first: byte 0xff gives "ff".
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 0xf];
  }
  return hex;
}

const char* GroupOfProfile(int profileId) {
  const char* heading = "";
  for (const TFormatListItem& item : FormatListItems) {
    // The heading in force is the last one met before the profile in list order; empty when none
    // precedes it or the id is absent.
    if (item.Kind == TFormatListItem::Heading) heading = item.Text.data();
    if (item.Kind == TFormatListItem::Profile && item.ProfileId == profileId) return heading;
  }
  return "";
}

// Seconds of a time in microseconds; null-worthy times (< 0) are left to the caller.
double Seconds(int64_t us) { return static_cast<double>(us) / 1e6; }

TJsonObject StreamJson(const TStreamFacts& stream) {
  TJsonObject object;
  object.Add("index", stream.Index).Add("kind", StreamKindName(stream.Kind)).Add("codec", stream.Codec);
  if (!stream.Profile.empty()) object.Add("profile", stream.Profile);
  if (!stream.Language.empty()) object.Add("language", stream.Language);
  if (!stream.Title.empty()) object.Add("title", stream.Title);
  object.Add("default", stream.Default).Add("forced", stream.Forced);
  if (stream.Kind == TStreamKind::Video) {
    // Cover, size and frame rate appear only for video streams; the sound fields appear for any
    // kind that has them.
    object.Add("cover", stream.AttachedPicture);
    if (stream.Width > 0 && stream.Height > 0) object.Add("width", stream.Width).Add("height", stream.Height);
    if (stream.FrameRate.Known() && !stream.AttachedPicture) object.Add("frame_rate", stream.FrameRate.Value());
  }
  if (stream.SampleRate > 0) object.Add("sample_rate", stream.SampleRate);
  if (stream.Channels > 0) object.Add("channels", stream.Channels);
  if (!stream.ChannelLayout.empty()) object.Add("channel_layout", stream.ChannelLayout);
  if (stream.BitRate > 0) object.Add("bit_rate", stream.BitRate);
  return object;
}

}  // namespace

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) {
      json += "\\ufffd";
      // Only the first byte is replaced and skipped, so a valid sequence right after it is still
      // copied.
      ++i;
      continue;
    }
    if (length > 1) {
      // Valid multi-byte sequences go through unchanged; only ASCII is escaped.
      json.append(text.substr(i, length));
    } else if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c == '\n') {
      json += "\\n";
    } else if (c == '\t') {
      json += "\\t";
    } else if (c == '\r') {
      json += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      json += escape;
    } else {
      json += static_cast<char>(c);
    }
    i += length;
  }
  return json + "\"";
}

TJsonObject& TJsonObject::Raw(std::string_view key, std::string_view json) {
  // Members holds the comma-separated members without braces; Text() adds them.
  if (!Members.empty()) Members += ",";
  Members += JsonString(key);
  Members += ":";
  Members += json;
  return *this;
}

TJsonObject& TJsonObject::Add(std::string_view key, double value) {
  // NaN and infinities have no JSON spelling, so they become null.
  if (!std::isfinite(value)) return Null(key);
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string shown = text;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  // A small negative value rounds to "-0.000", is trimmed to "-0" and written as "0"; 29.97003
  // gives "29.97".
  if (shown == "-0") shown = "0";
  return Raw(key, shown);
}

TJsonObject& TJsonObject::AddName(std::string_view key, const std::string& name) {
  Add(key, name);
  // The text member always comes first, with U+FFFD for bad bytes; "_hex" follows only when
  // needed.
  if (!ValidUtf8(name)) Add(std::string(key) + "_hex", Hex(name));
  return *this;
}

std::string JsonArray(const std::vector<std::string>& values) {
  std::string json = "[";
  // Anything past the opening bracket means a value went before, so a comma is due.
  for (const std::string& value : values) json += (json.size() > 1 ? "," : "") + value;
  return json + "]";
}

void PrintJsonLine(const TJsonObject& object) { std::cout << object.Text() << std::endl; }

void PrintProfilesJson() {
  for (const TFormatListItem& item : FormatListItems) {
    const TProfileRow* entry = FindProfileById(item.ProfileId);
    // Headings are not profiles, and a profile id the catalogue does not know is passed over too.
    if (item.Kind != TFormatListItem::Profile || entry == nullptr) continue;
    PrintJsonLine(TJsonObject("profile")
                      .Add("name", entry->ShortName)
                      .Add("caption", entry->Caption)
                      .Add("extension", AsciiLowerCase(entry->Extension))
                      .Add("group", GroupOfProfile(entry->ProfileId))
                      .Add("audio_only", entry->AudioOnly())
                      .Add("keeps_streams", entry->KeepsStreams()));
  }
}

TJsonObject InfoJson(const TSourceFacts& facts) {
  TJsonObject info("info");
  info.AddName("input", facts.FileName).Add("container", facts.Container);
  // A negative duration means unknown and is written as null, so the key is always present.
  if (facts.DurationUs >= 0)
    info.Add("duration_seconds", Seconds(facts.DurationUs));
  else
    info.Null("duration_seconds");
  if (facts.BitRate > 0) info.Add("bit_rate", facts.BitRate);
  std::vector<std::string> streams, chapters, tags, subtitleFiles;
  for (const TStreamFacts& stream : facts.Streams) streams.push_back(StreamJson(stream).Text());
  for (const TChapterFacts& chapter : facts.Chapters) {
    TJsonObject object;
    object.Add("start_seconds", Seconds(chapter.StartUs)).Add("end_seconds", Seconds(chapter.EndUs));
    if (!chapter.Title.empty()) object.Add("title", chapter.Title);
    chapters.push_back(object.Text());
  }
  // An array of pairs, not an object: a file may hold a key twice, and the order is its own.
  for (const auto& [key, value] : facts.Tags) tags.push_back(TJsonObject().Add("key", key).Add("value", value).Text());
  for (const TSubtitleFileFacts& file : facts.SubtitleFiles) {
    TJsonObject object;
    object.AddName("file", file.FileName).Add("codec", file.Stream.Codec);
    if (!file.Language.empty()) object.Add("language", file.Language);
    subtitleFiles.push_back(object.Text());
  }
  // The arrays go last, after every scalar member.
  return info.Raw("streams", JsonArray(streams))
      .Raw("chapters", JsonArray(chapters))
      .Raw("tags", JsonArray(tags))
      .Raw("subtitle_files", JsonArray(subtitleFiles));
}

}  // namespace mf::cli
