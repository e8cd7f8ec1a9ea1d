// The output format catalogue: the profiles the user can convert to, the rows of
// the output-format list, the look-up by caption and the add-files dialog's filter.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "profiles/ProfileControls.h"

namespace mf {

// Which group a profile belongs to: the classic list (rows 0 to 39), or today's profiles that encode for a
// quality (ModernJob.h) and keep the source's frame rate up to HighestModernFrameRate.
enum class TProfileGroup { Classic, Modern };
// Whether a profile's outputs hold pictures; an audio-only one drops them.
enum class TProfileMedia { AudioVideo, AudioOnly };
// Whether a profile converts the source's streams, or keeps them as they are and changes the
// container only (encoding just what the container cannot take).
enum class TProfileStreams { Converted, Kept };

// One catalogue entry.
struct TProfileRow {
  std::string_view Caption;    // the output-format list's text; unique; the look-up key
  std::string_view Extension;  // output extension, upper case, no dot
  int ProfileId;               // key of the option sets and the assembly variants
  TProfileGroup Group;
  TProfileMedia Media;
  TProfileStreams Streams = TProfileStreams::Converted;

  constexpr bool Modern() const { return Group == TProfileGroup::Modern; }
  constexpr bool AudioOnly() const { return Media == TProfileMedia::AudioOnly; }
  constexpr bool KeepsStreams() const { return Streams == TProfileStreams::Kept; }
};

// Profile ids: stable numbers, not positions.
namespace ProfileIds {
inline constexpr int IPhone = 18;
inline constexpr int IPhoneExtra = 19;
inline constexpr int IPhoneWideScreen = 20;
inline constexpr int IPod = 3;
inline constexpr int IPodExtra = 4;
inline constexpr int IPodVideoForTV = 6;
inline constexpr int IPodTouch = 13;
inline constexpr int IPodTouchExtra = 14;
inline constexpr int IPodTouchWideScreen = 15;
inline constexpr int AppleTV = 10;
inline constexpr int AppleTVH264 = 8;
inline constexpr int M4A = 40;
inline constexpr int MP3 = 41;
inline constexpr int WAV = 44;
inline constexpr int WMA = 45;
inline constexpr int ThreeGP = 0;
inline constexpr int ThreeG2 = 1;
inline constexpr int AVI = 22;
inline constexpr int AVIDivX = 23;
inline constexpr int AVIXviD = 24;
inline constexpr int MOV = 26;
inline constexpr int MP4 = 27;
inline constexpr int MPEG1 = 28;
inline constexpr int MPEG2 = 29;
inline constexpr int WMV = 31;
inline constexpr int ArchosAV500 = 63;
inline constexpr int ArchosAV700 = 64;
inline constexpr int CreativeZenVision = 65;
inline constexpr int IRiverPMP100 = 66;
inline constexpr int BlackBerryMPEG4 = 67;
inline constexpr int BlackBerryAVI = 68;
inline constexpr int BlackBerry3GP = 69;
inline constexpr int PSP = 53;
inline constexpr int PS3 = 58;
// Today's phones, TVs and the web: quality-based encoding and current codecs.
inline constexpr int H264Everywhere = 100;
inline constexpr int HevcHalfSize = 101;
inline constexpr int WebmVp9 = 102;
inline constexpr int MkvAv1 = 103;
inline constexpr int OpusAudio = 104;
inline constexpr int FlacLossless = 105;
inline constexpr int Mp4FitFileSize = 106;
// The source's streams in another container.
inline constexpr int MkvKeepStreams = 107;
inline constexpr int Mp4KeepStreams = 108;
}  // namespace ProfileIds

// The profiles in the order the output-format list shows them. Stored settings refer to rows
// by index: new profiles are appended, never inserted.
inline constexpr std::array<TProfileRow, 43> OutputFormatTable = {{
    {"iPhone (*.mp4)", "MP4", ProfileIds::IPhone, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPhone Extra (640 x 480) (*.mp4)", "MP4", ProfileIds::IPhoneExtra, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPhone Wide Screen (*.mp4)", "MP4", ProfileIds::IPhoneWideScreen, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPod (*.mp4)", "MP4", ProfileIds::IPod, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPod Extra (640 x 480) (*.mp4)", "MP4", ProfileIds::IPodExtra, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPod Video For TV (*.mp4)", "MP4", ProfileIds::IPodVideoForTV, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPod Touch (*.mp4)", "MP4", ProfileIds::IPodTouch, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPod Touch Extra (640 x 480) (*.mp4)", "MP4", ProfileIds::IPodTouchExtra, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPod Touch Wide Screen (*.mp4)", "MP4", ProfileIds::IPodTouchWideScreen, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"Apple TV (*.mp4)", "MP4", ProfileIds::AppleTV, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"Apple TV H264 (640 x 480) (*.mp4)", "MP4", ProfileIds::AppleTVH264, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"M4A - Mpeg4 Audio File (*.m4a)", "M4A", ProfileIds::M4A, TProfileGroup::Classic, TProfileMedia::AudioOnly},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", "MP3", ProfileIds::MP3, TProfileGroup::Classic, TProfileMedia::AudioOnly},
    {"WAV - Waveform Audio (*.wav)", "WAV", ProfileIds::WAV, TProfileGroup::Classic, TProfileMedia::AudioOnly},
    {"WMA - Windows Media Audio (*.wma)", "WMA", ProfileIds::WMA, TProfileGroup::Classic, TProfileMedia::AudioOnly},
    {"3GP - Mobile Video Format (*.3gp)", "3GP", ProfileIds::ThreeGP, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"3G2 - Mobile Video Format (*.3g2)", "3G2", ProfileIds::ThreeG2, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"AVI - Audio Video Interleave (*.avi)", "AVI", ProfileIds::AVI, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"AVI - DivX Video (*.avi)", "AVI", ProfileIds::AVIDivX, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"AVI - XviD Video (*.avi)", "AVI", ProfileIds::AVIXviD, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MOV - QuickTime Video (*.mov)", "MOV", ProfileIds::MOV, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MP4 - MPEG4 Video (*.mp4)", "MP4", ProfileIds::MP4, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MPEG-1 Movie (*.mpg)", "MPG", ProfileIds::MPEG1, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MPEG-2 Movie (*.mpg)", "MPG", ProfileIds::MPEG2, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"WMV - Windows Media Video (*.wmv)", "WMV", ProfileIds::WMV, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"Archos AV500/GMini402 (*.avi)", "AVI", ProfileIds::ArchosAV500, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"Archos AV700 (*.avi)", "AVI", ProfileIds::ArchosAV700, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"BlackBerry MPEG-4 Video (*.mp4)", "MP4", ProfileIds::BlackBerryMPEG4, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"BlackBerry AVI Video (*.avi)", "AVI", ProfileIds::BlackBerryAVI, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"BlackBerry 3GP Video (*.3gp)", "3GP", ProfileIds::BlackBerry3GP, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"Creative Zen Vision (*.avi)", "AVI", ProfileIds::CreativeZenVision, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iRiver PMP100 (*.avi)", "AVI", ProfileIds::IRiverPMP100, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"PSP Video (*.mp4)", "MP4", ProfileIds::PSP, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"PS3 Video (*.mp4)", "MP4", ProfileIds::PS3, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "MP4", ProfileIds::H264Everywhere, TProfileGroup::Modern,
     TProfileMedia::AudioVideo},
    {"MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", "MP4", ProfileIds::HevcHalfSize, TProfileGroup::Modern,
     TProfileMedia::AudioVideo},
    {"WebM - VP9 + Opus (*.webm)", "WEBM", ProfileIds::WebmVp9, TProfileGroup::Modern, TProfileMedia::AudioVideo},
    {"MKV - AV1 + Opus (*.mkv)", "MKV", ProfileIds::MkvAv1, TProfileGroup::Modern, TProfileMedia::AudioVideo},
    {"Opus Audio (*.opus)", "OPUS", ProfileIds::OpusAudio, TProfileGroup::Modern, TProfileMedia::AudioOnly},
    {"FLAC - Lossless Audio (*.flac)", "FLAC", ProfileIds::FlacLossless, TProfileGroup::Modern,
     TProfileMedia::AudioOnly},
    {"MP4 - Fit to a File Size (*.mp4)", "MP4", ProfileIds::Mp4FitFileSize, TProfileGroup::Modern,
     TProfileMedia::AudioVideo},
    {"MKV - Keep Streams, Change Container (*.mkv)", "MKV", ProfileIds::MkvKeepStreams, TProfileGroup::Modern,
     TProfileMedia::AudioVideo, TProfileStreams::Kept},
    {"MP4 - Keep Streams, Change Container (*.mp4)", "MP4", ProfileIds::Mp4KeepStreams, TProfileGroup::Modern,
     TProfileMedia::AudioVideo, TProfileStreams::Kept},
}};

// The row of profileId in a table of rows keyed by ProfileId; null when the table has none.
template <typename TRow, std::size_t RowCount>
constexpr const TRow* FindProfileRow(const TRow (&table)[RowCount], int profileId) {
  for (const TRow& row : table)
    if (row.ProfileId == profileId) return &row;
  return nullptr;
}

// Whether a table keyed by ProfileId has exactly one row for each catalogue profile: the
// compile-time check of every such table, so a new profile left out of one stops the build
// instead of silently taking a default.
template <typename TRow, std::size_t RowCount>
constexpr bool OneRowPerProfile(const TRow (&table)[RowCount]) {
  for (const TProfileRow& entry : OutputFormatTable)
    if (FindProfileRow(table, entry.ProfileId) == nullptr) return false;
  return RowCount == OutputFormatTable.size();
}

// The caption of a separator row: 14 blanks and 41 hyphens. Separators have no entry.
inline constexpr std::string_view SeparatorCaption = "              -----------------------------------------";

// Rows of the output-format list that are separators. The row index is a stored setting
// ("ComboOutputFormat" of the user's settings), so this layout is a stored format.
// Rows 0 to 39 are the original list; row 40 sets the modern group apart.
inline constexpr std::array<int, 7> OutputFormatSeparatorRows = {3, 7, 11, 14, 19, 30, 40};

inline constexpr int OutputFormatRowCount =
    static_cast<int>(OutputFormatTable.size() + OutputFormatSeparatorRows.size());

// The entry shown in a row of the output-format list; null for a separator row or a row
// outside the list.
const TProfileRow* OutputFormatRowEntry(int row);
// The text of a row: the entry's caption, or SeparatorCaption.
std::string_view OutputFormatRowCaption(int row);

// True when a text of the output-format list is a separator row: it contains 14 blanks
// followed by "----".
bool IsSeparatorText(std::string_view text);

// The entry whose Caption equals the text exactly (case-sensitive); null when none does
// (a separator text matches none).
const TProfileRow* FindProfileByCaption(std::string_view caption);
// The entry of a profile id; null for an id the catalogue does not have.
const TProfileRow* FindProfileById(int profileId);

// Clears the output-format box, adds the rows in order, sets its drop-down row count to their
// number and selects row 0.
void FillComboOutputFormat(TProfileControls& controls);

// The filter of the add-files dialog: one literal of 1,156 characters.
std::string_view OpenDialogFilter();

}  // namespace mf
