// Which of a source's streams a profile's output keeps: the pictures, the sound tracks the
// request's rule chooses, the subtitles in the form the container takes, the cover, the tags
// and the chapters; and, in words, what the container cannot hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "component/SourceFacts.h"
#include "component/TaskOptions.h"
#include "profiles/Catalogue.h"
#include "profiles/ConversionRequest.h"

namespace mf {

// What a container holds beside one stream of pictures and one of sound, by the profile's
// extension ("MP4").
struct TContainerHolds {
  std::string_view Name;   // as a warning names it: "MP4", "WebM"
  std::string_view Muxer;  // the library's muxer that writes it; it decides on covers
  bool SeveralAudioTracks = false;
  // The text subtitle encoder it takes ("mov_text", "webvtt"); empty: none. Codecs it stores
  // as they are: the same, and for Matroska every text and picture codec it knows.
  std::string_view TextSubtitles;
  bool PictureSubtitles = false;
  bool Chapters = false;
  // The muxer writes nothing but one stream of pictures and one of sound (a cover aside), and
  // refuses a file without either.
  bool PicturesAndSoundOnly = false;
};
// The row of a profile's extension, or of the muxer the profile writes it with when that is a
// variant of its own (the PSP's MP4: fileFormat "psp").
TContainerHolds ContainerHolds(std::string_view extension, std::string_view fileFormat = {});

// Fills job.Streams, the tags and chapters flags and job.LeftOut for the file, from a job its
// profile has assembled (DisableVideo, DisableAudio); subtitleFiles gets the files beside the
// source the output takes, in the order the picks number them (input 1, 2, ...). Sound and
// subtitles whose decoder refuses the source's set-up are left out with a word. Throws
// EConversionRefused when the container needs pictures or sound the file cannot give, and
// when nothing but streams that cannot be decoded was there to keep.
void ChooseStreams(const TProfileRow& profile, const TConversionRequest& request, const TSourceFacts& facts,
                   TOutputOptions& job, std::vector<std::string>& subtitleFiles);

}  // namespace mf
