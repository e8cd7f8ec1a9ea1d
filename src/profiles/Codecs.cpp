/*
 * Keeps one table for each codec kind, a row per enumerator holding its encoder name and up to two
 * captions, and answers every look-up from it. Encoder names and captions are read by indexing
 * with the enumerator's value, which compile-time checks make equal to the row index. A caption is
 * turned into a codec by a case-insensitive search from the first row, one template serving both
 * kinds.
 */
#include "profiles/Codecs.h"

#include <algorithm>
#include <array>
#include <span>

#include "binding/TextCase.h"

namespace mf {

namespace {

template <typename TCodec>
struct TCodecRow {
  TCodec Codec;
  // Empty for None, which opens no encoder.
  std::string_view EncoderName;
  // As the boxes show them; the first is the one messages name.
  std::array<std::string_view, 2> Captions;
};

using V = TVideoCodec;
using A = TAudioCodec;

constexpr TCodecRow<V> VideoCodecs[] = {
    {V::None, "", {"", ""}},
    {V::Mpeg4, "mpeg4", {"MPEG4", ""}},
    {V::H264, "libx264", {"H264", ""}},
    {V::H263, "h263", {"H263", ""}},
    {V::Xvid, "libxvid", {"XVID", ""}},
    {V::Mpeg1, "mpeg1video", {"MPEG1VIDEO", ""}},
    {V::Mpeg2, "mpeg2video", {"MPEG2VIDEO", ""}},
    {V::Wmv2, "wmv2", {"WMV2", ""}},
    {V::Hevc, "libx265", {"HEVC", ""}},
    {V::Vp9, "libvpx-vp9", {"VP9", ""}},
    {V::Av1, "libsvtav1", {"AV1", ""}},
};

constexpr TCodecRow<A> AudioCodecs[] = {
    {A::None, "", {"", ""}},
    // Every box says "AAC"; "mpeg4aac" is what the older profiles' boxes said, and stored
    // choices and command lines may still say it.
    {A::Aac, "libfaac", {"AAC", "mpeg4aac"}},
    {A::Mp3, "libmp3lame", {"mp3", ""}},
    {A::Mp2, "mp2", {"mp2", ""}},
    {A::Ac3, "ac3", {"ac3", ""}},
    {A::Pcm16, "pcm_s16le", {"pcm_s16le", ""}},
    {A::Wma2, "wmav2", {"wmav2", ""}},
    {A::AmrNb, "libamr_nb", {"amr_nb", ""}},
    {A::Opus, "libopus", {"Opus", ""}},
    {A::Flac, "flac", {"FLAC", ""}},
};

// One row per codec, in the order of the enumeration, so that a codec is its row's index.
template <typename TCodec, std::size_t Count>
constexpr bool RowPerCodecInOrder(const TCodecRow<TCodec> (&rows)[Count]) {
  // A missing or swapped row makes some index differ from its codec's value.
  for (std::size_t i = 0; i < Count; ++i)
    if (static_cast<std::size_t>(rows[i].Codec) != i) return false;
  return true;
}
// The order check alone passes a table missing its last rows; comparing the size with the last
// enumerator plus one rules that out.
static_assert(RowPerCodecInOrder(VideoCodecs) && std::size(VideoCodecs) == static_cast<std::size_t>(V::Av1) + 1);
static_assert(RowPerCodecInOrder(AudioCodecs) && std::size(AudioCodecs) == static_cast<std::size_t>(A::Flac) + 1);

template <typename TCodec>
bool FromCaption(std::span<const TCodecRow<TCodec>> rows, std::string_view caption, TCodec& codec) {
  // Both sides are lowered, so "XVid" finds the "XVID" row and "MPEG4AAC" the Aac row.
  const std::string wanted = AsciiLowerCase(caption);
  for (const TCodecRow<TCodec>& row : rows) {
    // The empty caption selects only None. Empty captions are skipped otherwise, so the None row
    // and the unused second captions never match text.
    const bool named = wanted.empty()
                           ? row.Codec == TCodec::None
                           : std::any_of(row.Captions.begin(), row.Captions.end(), [&](std::string_view name) {
                               return !name.empty() && AsciiLowerCase(name) == wanted;
                             });
    if (named) {
      codec = row.Codec;
      return true;
    }
  }
  // The codec is written only on success; on false it keeps whatever the caller had.
  return false;
}

}  // namespace

// The codec must be one of the enumerators, since its value is used directly as the row index.
std::string_view EncoderName(TVideoCodec codec) { return VideoCodecs[static_cast<std::size_t>(codec)].EncoderName; }
std::string_view EncoderName(TAudioCodec codec) { return AudioCodecs[static_cast<std::size_t>(codec)].EncoderName; }

bool VideoCodecFromCaption(std::string_view caption, TVideoCodec& codec) {
  // TCodec is given explicitly because deduction ignores the array-to-span conversion.
  return FromCaption<V>(VideoCodecs, caption, codec);
}

bool AudioCodecFromCaption(std::string_view caption, TAudioCodec& codec) {
  return FromCaption<A>(AudioCodecs, caption, codec);
}

// Captions[0] is the form the boxes show: "AAC" for Aac, never "mpeg4aac".
std::string_view CodecCaption(TVideoCodec codec) { return VideoCodecs[static_cast<std::size_t>(codec)].Captions[0]; }
std::string_view CodecCaption(TAudioCodec codec) { return AudioCodecs[static_cast<std::size_t>(codec)].Captions[0]; }

}  // namespace mf
