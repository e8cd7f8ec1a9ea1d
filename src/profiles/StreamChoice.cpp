#include "profiles/StreamChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "component/LanguageCodes.h"
#include "engine/CoverArt.h"
#include "profiles/Refusal.h"
#include "profiles/SubtitleBurn.h"

namespace mf {

namespace {

constexpr std::array<TContainerHolds, 16> Containers = {{
    // Name, muxer, several audio tracks, text subtitles, picture subtitles, chapters, pictures and
    // sound only
    {"MP4", "mp4", true, "mov_text", false, true},
    {"M4A", "ipod", false, "", false, true},
    {"MOV", "mov", true, "mov_text", false, true},
    {"3GP", "3gp", false, "mov_text", false, false},
    {"3G2", "3g2", false, "mov_text", false, false},
    {"MKV", "matroska", true, "subrip", true, true},
    {"WebM", "webm", true, "webvtt", false, true},
    {"Opus", "opus", false, "", false, true},
    {"FLAC", "flac", false, "", false, true},
    {"MP3", "mp3", false, "", false, true},
    {"WAV", "wav", false, "", false, false},
    {"WMA", "asf", false, "", false, false},
    {"AVI", "avi", true, "", false, false},
    {"MPG", "mpeg", true, "", false, false},
    {"WMV", "asf", true, "", false, false},
    // The PSP's own MP4: no subtitle track and no chapters.
    {"PSP MP4", "psp", false, "", false, false, true},
}};

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Subtitle codecs whose decoders give text (every one of them can be written by every text
// encoder), and those that are pictures.
bool IsTextSubtitle(std::string_view codec) {
  static constexpr std::string_view text[] = {"subrip", "srt",  "ass",      "ssa",      "mov_text",  "webvtt",
                                              "text",   "sami", "microdvd", "realtext", "subviewer", "subviewer1",
                                              "mpl2",   "pjs",  "jacosub",  "vplayer",  "stl"};
  return std::find(std::begin(text), std::end(text), codec) != std::end(text);
}
bool IsPictureSubtitle(std::string_view codec) {
  static constexpr std::string_view pictures[] = {"dvd_subtitle", "hdmv_pgs_subtitle", "dvb_subtitle", "xsub"};
  return std::find(std::begin(pictures), std::end(pictures), codec) != std::end(pictures);
}

// How a text subtitle track goes into a container: copied when the container stores its codec
// as it is, else converted by the container's encoder.
TStreamPick TextSubtitlePick(const TContainerHolds& holds, std::string_view codec, int file, int stream) {
  TStreamPick pick{file, stream, TPickUse::Encode, std::string(holds.TextSubtitles), {}};
  const bool matroska = holds.Name == "MKV";
  const bool storedAsIs =
      codec == holds.TextSubtitles ||
      (matroska && (codec == "subrip" || codec == "ass" || codec == "ssa" || codec == "webvtt" || codec == "srt"));
  if (storedAsIs) {
    pick.Use = TPickUse::Copy;
    pick.Codec.clear();
  }
  return pick;
}

std::string Counted(size_t count, std::string_view one, std::string_view several) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : several);
}

// The audio tracks the rule keeps of tracks (the source's, in order); notes what a language
// rule could not find.
std::vector<const TStreamFacts*> ChooseAudioTracks(const TAudioTracks& rule, bool several,
                                                   const std::vector<const TStreamFacts*>& tracks,
                                                   std::vector<std::string>& notes) {
  if (tracks.empty()) return tracks;
  auto defaultTrack = [&tracks] {
    const auto flagged = std::find_if(tracks.begin(), tracks.end(), [](const TStreamFacts* s) { return s->Default; });
    return std::vector<const TStreamFacts*>{flagged != tracks.end() ? *flagged : tracks.front()};
  };
  std::vector<const TStreamFacts*> chosen;
  switch (rule.Rule) {
    case TAudioTracks::ProfileChooses: chosen = several ? tracks : defaultTrack(); break;
    case TAudioTracks::All: chosen = tracks; break;
    case TAudioTracks::DefaultTrack: chosen = defaultTrack(); break;
    case TAudioTracks::OfLanguages: {
      std::vector<std::string> missing;
      for (const std::string& language : rule.Languages) {
        const size_t before = chosen.size();
        for (const TStreamFacts* track : tracks)
          if (SameLanguage(track->Language, language) && std::find(chosen.begin(), chosen.end(), track) == chosen.end())
            chosen.push_back(track);
        if (chosen.size() == before) missing.push_back(language);
      }
      if (chosen.empty()) {
        chosen = defaultTrack();
        notes.push_back("the source has no audio track in the languages asked for; its default track was kept");
      } else if (!missing.empty()) {
        std::string list;
        for (const std::string& language : missing) list += (list.empty() ? "'" : ", '") + language + "'";
        notes.push_back("the source has no audio track in " + list);
      }
      break;
    }
  }
  // A container of one sound track keeps the first the rule chose.
  if (!several && chosen.size() > 1) chosen.resize(1);
  return chosen;
}

// "the sound track 2 cannot be decoded and was left out (the library says: ...)": stream is the
// number-th of its kind in the source, or the file beside it named.
std::string UndecodableNote(std::string_view what, const std::string& library) {
  return "the " + std::string(what) + " cannot be decoded and was left out (the library says: " + library + ")";
}

// "PSP Video" of "PSP Video (*.mp4)".
std::string ProfileWords(const TProfileRow& profile) {
  const std::string_view caption = profile.Caption;
  return std::string(caption.substr(0, std::min(caption.find(" (*."), caption.size())));
}

}  // namespace

TContainerHolds ContainerHolds(std::string_view extension, std::string_view fileFormat) {
  TContainerHolds found{extension, "", false, "", false, false};
  for (const TContainerHolds& holds : Containers)
    if (SameLetters(holds.Name, extension)) {
      found = holds;
      break;
    }
  if (fileFormat.empty() || fileFormat == found.Muxer) return found;
  for (const TContainerHolds& holds : Containers)
    if (holds.Muxer == fileFormat) return holds;
  return found;
}

void ChooseStreams(const TProfileRow& profile, const TConversionRequest& request, const TSourceFacts& facts,
                   TOutputOptions& job, std::vector<std::string>& subtitleFiles) {
  const TContainerHolds holds = ContainerHolds(profile.Extension, job.FileFormat);
  const std::string into = " cannot go into " + std::string(holds.Name);
  std::vector<TStreamPick> picks;
  std::vector<std::string> notes;
  // Streams left out because their decoder refuses them: when nothing else is left, the file
  // fails with these words rather than the engine's.
  size_t undecodable = 0;

  const bool video = !job.DisableVideo && !profile.AudioOnly();
  size_t picturePicks = 0;
  // A profile that keeps the streams keeps every film of the file; the others the first.
  for (const TStreamFacts& stream : facts.Streams) {
    if (!video || stream.Kind != TStreamKind::Video || stream.AttachedPicture) continue;
    picks.push_back({0, stream.Index, TPickUse::Encode, {}, {}});
    ++picturePicks;
    if (!profile.KeepsStreams()) break;
  }

  size_t soundPicks = 0;
  bool soundUndecodable = false;
  if (!job.DisableAudio) {
    // The modern profiles keep every track; the players of the others take one.
    const bool several =
        holds.SeveralAudioTracks && (profile.Modern() || request.AudioTracks.Rule != TAudioTracks::ProfileChooses);
    std::vector<const TStreamFacts*> tracks, decodable;
    for (const TStreamFacts& stream : facts.Streams) {
      if (stream.Kind != TStreamKind::Audio) continue;
      tracks.push_back(&stream);
      if (stream.DecoderRefusal.empty()) decodable.push_back(&stream);
    }
    // Only the tracks the rule would have kept are missed; the rule then chooses among those
    // that can be decoded, so a player's profile takes another track rather than none.
    std::vector<std::string> unused;
    for (const TStreamFacts* track : ChooseAudioTracks(request.AudioTracks, several, tracks, unused)) {
      if (track->DecoderRefusal.empty()) continue;
      const auto number = std::find(tracks.begin(), tracks.end(), track) - tracks.begin() + 1;
      notes.push_back(UndecodableNote("sound track " + std::to_string(number), track->DecoderRefusal));
      ++undecodable;
      soundUndecodable = true;
    }
    for (const TStreamFacts* track : ChooseAudioTracks(request.AudioTracks, several, decodable, notes)) {
      picks.push_back({0, track->Index, TPickUse::Encode, {}, {}});
      ++soundPicks;
    }
  }

  if (video) {
    // A track drawn into the pictures is neither kept again nor missed.
    const TSubtitleTrack burned = request.BurnSubtitles.Rule == TSubtitleBurn::None || facts.FirstVideo() == nullptr
                                      ? TSubtitleTrack{}
                                      : FindSubtitleTrack(request.BurnSubtitles, facts);
    size_t textLeftOut = 0, picturesLeftOut = 0, unreadable = 0;
    auto keepSubtitle = [&](const TStreamFacts& stream, int file, const std::string& language,
                            const std::string& named) {
      if (!stream.DecoderRefusal.empty() && (IsTextSubtitle(stream.Codec) || IsPictureSubtitle(stream.Codec))) {
        // Nothing else could take it either: it is missed for being damaged, not for the container.
        notes.push_back(UndecodableNote(named, stream.DecoderRefusal));
        ++undecodable;
        return false;
      }
      if (IsTextSubtitle(stream.Codec) && !holds.TextSubtitles.empty()) {
        TStreamPick pick = TextSubtitlePick(holds, stream.Codec, file, stream.Index);
        pick.Language = language;
        picks.push_back(pick);
        return true;
      }
      if (IsPictureSubtitle(stream.Codec) && holds.PictureSubtitles) {
        picks.push_back({file, stream.Index, TPickUse::Copy, {}, language});
        return true;
      }
      ++(IsTextSubtitle(stream.Codec) ? textLeftOut : IsPictureSubtitle(stream.Codec) ? picturesLeftOut : unreadable);
      return false;
    };
    int subtitleNumber = 0;
    for (const TStreamFacts& stream : facts.Streams) {
      if (stream.Kind != TStreamKind::Subtitle) continue;
      ++subtitleNumber;
      if (!(burned.SubtitleFile < 0 && burned.Stream == stream.Index))
        keepSubtitle(stream, 0, {}, "subtitle track " + std::to_string(subtitleNumber));
    }
    for (size_t f = 0; f < facts.SubtitleFiles.size(); ++f) {
      const TSubtitleFileFacts& file = facts.SubtitleFiles[f];
      if (burned.SubtitleFile == static_cast<int>(f)) continue;
      const int input = static_cast<int>(subtitleFiles.size()) + 1;
      const std::string named = "subtitle file " + std::filesystem::path(file.FileName).filename().string();
      if (keepSubtitle(file.Stream, input, file.Language, named)) subtitleFiles.push_back(file.FileName);
    }
    if (textLeftOut > 0)
      notes.push_back(Counted(textLeftOut, "subtitle track", "subtitle tracks") + into +
                      (textLeftOut == 1 ? " and was left out" : " and were left out"));
    if (picturesLeftOut > 0)
      notes.push_back(Counted(picturesLeftOut, "picture subtitle track", "picture subtitle tracks") + into +
                      (picturesLeftOut == 1 ? " and was left out" : " and were left out"));
    if (unreadable > 0)
      notes.push_back(Counted(unreadable, "subtitle track", "subtitle tracks") +
                      " of a kind this program cannot convert " + (unreadable == 1 ? "was left out" : "were left out"));
  }

  // What the muxer would refuse with a line of its own is refused here in words, before any
  // file is made; the reasons the streams were left out follow.
  auto refuse = [&notes](std::string reason) {
    for (const std::string& note : notes) reason += "; " + note;
    throw EConversionRefused(reason);
  };
  if (holds.PicturesAndSoundOnly && (picturePicks == 0 || soundPicks == 0)) {
    const std::string needs = "The " + ProfileWords(profile) + " profile needs ";
    if (picturePicks == 0 && soundPicks == 0)
      refuse(needs + "a video stream and a sound stream: this file has neither");
    if (picturePicks == 0) refuse(needs + "a video stream: this file has only sound");
    refuse(needs + (soundUndecodable ? "a sound stream: this file has none that can be decoded"
                                     : "a sound stream: this file has only pictures"));
  }
  if (picks.empty() && undecodable > 0) refuse("Nothing in the file can be converted");

  const auto cover = std::find_if(facts.Streams.begin(), facts.Streams.end(),
                                  [](const TStreamFacts& stream) { return stream.AttachedPicture; });
  if (cover != facts.Streams.end() && !picks.empty()) {
    // The engine knows which containers keep which pictures as their cover (a GIF goes into
    // few); one it would refuse is left out with a word rather than failing the file.
    const std::string muxer(job.FileFormat.empty() ? holds.Muxer : std::string_view(job.FileFormat));
    if (CoverRefusal(muxer, cover->Codec).empty())
      picks.push_back({0, cover->Index, TPickUse::Cover, {}, {}});
    else
      notes.push_back("the cover picture" + into + " and was left out");
  }

  job.KeepTags = true;
  job.KeepChapters = holds.Chapters && !facts.Chapters.empty();
  if (!holds.Chapters && !facts.Chapters.empty())
    notes.push_back(Counted(facts.Chapters.size(), "chapter", "chapters") + into +
                    (facts.Chapters.size() == 1 ? " and was left out" : " and were left out"));
  // Without a stream of its own, the output is left to the engine, which says what is missing.
  if (!picks.empty()) job.Streams = std::move(picks);
  job.LeftOut.insert(job.LeftOut.end(), notes.begin(), notes.end());
}

}  // namespace mf
