// Which of an output's picked streams go in as the source holds them, their packets copied
// rather than decoded and encoded again: on the modern profiles (and MP3's), a stream that
// already is what the profile makes; on the profiles that keep the streams, every one the
// container takes. A copy takes a fraction of the time and loses nothing; a change the request
// asks for (the picture's size, rate or shape, subtitles drawn into it, the volume) needs the
// stream decoded, so such a stream is encoded.
#pragma once

#include "component/SourceFacts.h"
#include "component/TaskOptions.h"
#include "profiles/Catalogue.h"
#include "profiles/ConversionRequest.h"
#include "profiles/FilePart.h"

namespace mf {

// True for the profiles that copy a stream that already fits when the request lets them
// (CopyWhenFits): the modern ones and MP3. The players' profiles encode as designed.
bool CopiesWhatFits(const TProfileRow& profile);

// Whether a picture stream is what the request's video encoder makes for the profile: the
// codec, a profile and level its players decode, 8-bit 4:2:0 for H.264, a size within the
// request's and a rate within the request's (or within HighestModernFrameRate for "Auto").
// facts: the file the stream is of (its shown aspect decides a size limit).
bool PicturesFit(const TConversionRequest& request, const TSourceFacts& facts, const TStreamFacts& video);

// Whether a sound stream is what the request's audio encoder makes for profile: the codec (AAC
// only as LC), the channels asked (any for FLAC, which keeps the source's), for MP3 the bit rate
// and the sample rate asked. Other codecs play at any rate, so theirs counts only when the
// request asks another than the profile's own default: a 44.1 kHz AAC track is copied into an
// MP4 profile whose box shows 48000 Hz until the user picks a rate.
bool SoundFits(const TProfileRow& profile, const TConversionRequest& request, const TStreamFacts& audio);

// Whether a profile that keeps the streams takes a stream of codec as it is: its container
// stores the codec (MuxerStoresCodec) and its players play it.
bool KeptStreamTaken(const TProfileRow& profile, const std::string& codec);

// Turns the job's encoded picks of the source's pictures and sound into copies where they fit
// (after ChooseStreams and ApplySubtitleBurn; the part decides whether the pictures can start
// where it starts). A file-size target copies the pictures only when the whole result still
// fits it, and then needs no first pass.
void CopyStreamsThatFit(const TProfileRow& profile, const TConversionRequest& request, const TSourceFacts& facts,
                        const TFilePart& part, TOutputOptions& job);

}  // namespace mf
