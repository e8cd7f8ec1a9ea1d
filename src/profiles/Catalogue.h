// The output format catalogue: the profiles the user can convert to, the rows of
// the output-format list, the look-up by caption and the add-files dialog's filter.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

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
  std::string_view ShortName;  // for people and scripts ("h264", "apple-tv-h264"): unique, stable,
                               // lower-case letters and digits joined by single hyphens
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

// The profiles in the order of the rows. Stored settings refer to rows by index: new profiles
// are appended, never inserted. The window's list shows them in the order of FormatListItems.
inline constexpr std::array<TProfileRow, 43> OutputFormatTable = {{
    {"iPhone (*.mp4)", "iphone", "MP4", ProfileIds::IPhone, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPhone Extra (640 x 480) (*.mp4)", "iphone-extra", "MP4", ProfileIds::IPhoneExtra, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPhone Wide Screen (*.mp4)", "iphone-wide", "MP4", ProfileIds::IPhoneWideScreen, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPod (*.mp4)", "ipod", "MP4", ProfileIds::IPod, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPod Extra (640 x 480) (*.mp4)", "ipod-extra", "MP4", ProfileIds::IPodExtra, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPod Video For TV (*.mp4)", "ipod-tv", "MP4", ProfileIds::IPodVideoForTV, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPod Touch (*.mp4)", "ipod-touch", "MP4", ProfileIds::IPodTouch, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iPod Touch Extra (640 x 480) (*.mp4)", "ipod-touch-extra", "MP4", ProfileIds::IPodTouchExtra,
     TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"iPod Touch Wide Screen (*.mp4)", "ipod-touch-wide", "MP4", ProfileIds::IPodTouchWideScreen,
     TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"Apple TV (*.mp4)", "apple-tv", "MP4", ProfileIds::AppleTV, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"Apple TV H264 (640 x 480) (*.mp4)", "apple-tv-h264", "MP4", ProfileIds::AppleTVH264, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"M4A - Mpeg4 Audio File (*.m4a)", "m4a", "M4A", ProfileIds::M4A, TProfileGroup::Classic, TProfileMedia::AudioOnly},
    {"MP3 - Mpeg Layer3 Audio (*.mp3)", "mp3", "MP3", ProfileIds::MP3, TProfileGroup::Classic,
     TProfileMedia::AudioOnly},
    {"WAV - Waveform Audio (*.wav)", "wav", "WAV", ProfileIds::WAV, TProfileGroup::Classic, TProfileMedia::AudioOnly},
    {"WMA - Windows Media Audio (*.wma)", "wma", "WMA", ProfileIds::WMA, TProfileGroup::Classic,
     TProfileMedia::AudioOnly},
    {"3GP - Mobile Video Format (*.3gp)", "3gp", "3GP", ProfileIds::ThreeGP, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"3G2 - Mobile Video Format (*.3g2)", "3g2", "3G2", ProfileIds::ThreeG2, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"AVI - Audio Video Interleave (*.avi)", "avi", "AVI", ProfileIds::AVI, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"AVI - DivX Video (*.avi)", "avi-divx", "AVI", ProfileIds::AVIDivX, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"AVI - XviD Video (*.avi)", "avi-xvid", "AVI", ProfileIds::AVIXviD, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"MOV - QuickTime Video (*.mov)", "mov", "MOV", ProfileIds::MOV, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MP4 - MPEG4 Video (*.mp4)", "mpeg4", "MP4", ProfileIds::MP4, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MPEG-1 Movie (*.mpg)", "mpeg1", "MPG", ProfileIds::MPEG1, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MPEG-2 Movie (*.mpg)", "mpeg2", "MPG", ProfileIds::MPEG2, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"WMV - Windows Media Video (*.wmv)", "wmv", "WMV", ProfileIds::WMV, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"Archos AV500/GMini402 (*.avi)", "archos-av500", "AVI", ProfileIds::ArchosAV500, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"Archos AV700 (*.avi)", "archos-av700", "AVI", ProfileIds::ArchosAV700, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"BlackBerry MPEG-4 Video (*.mp4)", "blackberry-mp4", "MP4", ProfileIds::BlackBerryMPEG4, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"BlackBerry AVI Video (*.avi)", "blackberry-avi", "AVI", ProfileIds::BlackBerryAVI, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"BlackBerry 3GP Video (*.3gp)", "blackberry-3gp", "3GP", ProfileIds::BlackBerry3GP, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"Creative Zen Vision (*.avi)", "zen-vision", "AVI", ProfileIds::CreativeZenVision, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"iRiver PMP100 (*.avi)", "iriver-pmp100", "AVI", ProfileIds::IRiverPMP100, TProfileGroup::Classic,
     TProfileMedia::AudioVideo},
    {"PSP Video (*.mp4)", "psp", "MP4", ProfileIds::PSP, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"PS3 Video (*.mp4)", "ps3", "MP4", ProfileIds::PS3, TProfileGroup::Classic, TProfileMedia::AudioVideo},
    {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "h264", "MP4", ProfileIds::H264Everywhere, TProfileGroup::Modern,
     TProfileMedia::AudioVideo},
    {"MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", "hevc", "MP4", ProfileIds::HevcHalfSize, TProfileGroup::Modern,
     TProfileMedia::AudioVideo},
    {"WebM - VP9 + Opus (*.webm)", "vp9", "WEBM", ProfileIds::WebmVp9, TProfileGroup::Modern,
     TProfileMedia::AudioVideo},
    {"MKV - AV1 + Opus (*.mkv)", "av1", "MKV", ProfileIds::MkvAv1, TProfileGroup::Modern, TProfileMedia::AudioVideo},
    {"Opus Audio (*.opus)", "opus", "OPUS", ProfileIds::OpusAudio, TProfileGroup::Modern, TProfileMedia::AudioOnly},
    {"FLAC - Lossless Audio (*.flac)", "flac", "FLAC", ProfileIds::FlacLossless, TProfileGroup::Modern,
     TProfileMedia::AudioOnly},
    {"MP4 - Fit to a File Size (*.mp4)", "fit-size", "MP4", ProfileIds::Mp4FitFileSize, TProfileGroup::Modern,
     TProfileMedia::AudioVideo},
    {"MKV - Keep Streams, Change Container (*.mkv)", "mkv-keep", "MKV", ProfileIds::MkvKeepStreams,
     TProfileGroup::Modern, TProfileMedia::AudioVideo, TProfileStreams::Kept},
    {"MP4 - Keep Streams, Change Container (*.mp4)", "mp4-keep", "MP4", ProfileIds::Mp4KeepStreams,
     TProfileGroup::Modern, TProfileMedia::AudioVideo, TProfileStreams::Kept},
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

// Rows that hold no profile: the separators of the list as the rows were first laid out. The
// row index is a stored setting ("ComboOutputFormat" of the user's settings), so this layout
// is a stored format. Rows 0 to 39 are the original list; row 40 set the modern group apart.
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
// number and selects row 0: the rows as numbered, for front ends without a list of their own.
void FillComboOutputFormat(TProfileControls& controls);

// The output-format list as people see it: today's profiles first, then the audio formats, the
// older formats and the devices, each group under a heading, the device families apart. Only
// the order shown differs from the rows': every profile keeps its row, so a stored choice
// still selects the same profile.
struct TFormatListItem {
  enum TKind { Heading, Separator, Profile };
  TKind Kind;
  std::string_view Text;  // a heading's
  int ProfileId;          // a profile's
};

namespace FormatList {
constexpr TFormatListItem Heading(std::string_view text) { return {TFormatListItem::Heading, text, -1}; }
constexpr TFormatListItem Separator() { return {TFormatListItem::Separator, {}, -1}; }
constexpr TFormatListItem Profile(int profileId) { return {TFormatListItem::Profile, {}, profileId}; }
}  // namespace FormatList

inline constexpr TFormatListItem FormatListItems[] = {
    FormatList::Heading("Today's Video"),
    FormatList::Profile(ProfileIds::H264Everywhere),
    FormatList::Profile(ProfileIds::HevcHalfSize),
    FormatList::Profile(ProfileIds::WebmVp9),
    FormatList::Profile(ProfileIds::MkvAv1),
    FormatList::Profile(ProfileIds::Mp4FitFileSize),
    FormatList::Profile(ProfileIds::MkvKeepStreams),
    FormatList::Profile(ProfileIds::Mp4KeepStreams),
    FormatList::Heading("Audio"),
    FormatList::Profile(ProfileIds::OpusAudio),
    FormatList::Profile(ProfileIds::FlacLossless),
    FormatList::Profile(ProfileIds::M4A),
    FormatList::Profile(ProfileIds::MP3),
    FormatList::Profile(ProfileIds::WAV),
    FormatList::Profile(ProfileIds::WMA),
    FormatList::Heading("Older Formats"),
    FormatList::Profile(ProfileIds::ThreeGP),
    FormatList::Profile(ProfileIds::ThreeG2),
    FormatList::Profile(ProfileIds::AVI),
    FormatList::Profile(ProfileIds::AVIDivX),
    FormatList::Profile(ProfileIds::AVIXviD),
    FormatList::Profile(ProfileIds::MOV),
    FormatList::Profile(ProfileIds::MP4),
    FormatList::Profile(ProfileIds::MPEG1),
    FormatList::Profile(ProfileIds::MPEG2),
    FormatList::Profile(ProfileIds::WMV),
    FormatList::Heading("Devices"),
    FormatList::Profile(ProfileIds::IPhone),
    FormatList::Profile(ProfileIds::IPhoneExtra),
    FormatList::Profile(ProfileIds::IPhoneWideScreen),
    FormatList::Separator(),
    FormatList::Profile(ProfileIds::IPod),
    FormatList::Profile(ProfileIds::IPodExtra),
    FormatList::Profile(ProfileIds::IPodVideoForTV),
    FormatList::Separator(),
    FormatList::Profile(ProfileIds::IPodTouch),
    FormatList::Profile(ProfileIds::IPodTouchExtra),
    FormatList::Profile(ProfileIds::IPodTouchWideScreen),
    FormatList::Separator(),
    FormatList::Profile(ProfileIds::AppleTV),
    FormatList::Profile(ProfileIds::AppleTVH264),
    FormatList::Separator(),
    FormatList::Profile(ProfileIds::ArchosAV500),
    FormatList::Profile(ProfileIds::ArchosAV700),
    FormatList::Profile(ProfileIds::BlackBerryMPEG4),
    FormatList::Profile(ProfileIds::BlackBerryAVI),
    FormatList::Profile(ProfileIds::BlackBerry3GP),
    FormatList::Profile(ProfileIds::CreativeZenVision),
    FormatList::Profile(ProfileIds::IRiverPMP100),
    FormatList::Profile(ProfileIds::PSP),
    FormatList::Profile(ProfileIds::PS3),
};

// The row of the profile with that id; -1 for an id the catalogue does not have.
int OutputFormatRowOfProfile(int profileId);

// The profile a fresh configuration starts with: the one that plays everywhere.
inline constexpr int DefaultProfileId = ProfileIds::H264Everywhere;

// The media files people have that the bound libraries read, in groups for the add-files
// dialog: a description and its extensions (lower case, no dot, separated by blanks). The
// dialog, "Add Folder" and drops all take these and no others.
struct TInputFileGroup {
  std::string_view Description;
  std::string_view Extensions;
};
inline constexpr TInputFileGroup InputFileGroups[] = {
    {"3GPP Files", "3gp"},
    {"3GPP2 Files", "3g2"},
    {"AAC Files", "aac"},
    {"AC3 Files", "ac3"},
    {"AIFF Files", "aiff aif"},
    {"AMR Audio Files", "amr awb"},
    {"Audio CD Files", "cda"},
    {"AVI Files", "avi"},
    {"Core Audio Files", "caf"},
    {"DTS Files", "dts"},
    {"DV Video Files", "dv dif"},
    {"DVD VOB Files", "vob"},
    {"FLAC Files", "flac"},
    {"Flash Files", "flv f4v swf"},
    {"GIF Animated Files", "gif"},
    {"Matroska Files", "mkv mka"},
    {"Monkey Audio Files", "ape cue"},
    {"MJpeg Video Files", "mjpg mjpeg"},
    {"MP2 Files", "mp2"},
    {"MP3 Files", "mp3"},
    {"MPEG Files", "mpeg mpg mpa m1v m2v mv2"},
    {"MPEG-4 Files", "mp4 m4v"},
    {"MPEG-4 Audio Files", "m4a m4b mp4"},
    {"MPEG Transport Streams", "ts mts m2ts"},
    {"MXF Files", "mxf"},
    {"Ogg Files", "ogg oga ogv"},
    {"Opus Files", "opus"},
    {"RealMedia Files", "rm rmvb ram ra"},
    {"QuickTime Files", "mov qt"},
    {"VCD DAT Files", "dat"},
    {"WAV Files", "wav au"},
    {"WavPack Files", "wv"},
    {"WebM Files", "webm"},
    {"Windows Media Files", "wma wmv asf asx"},
};

// Every extension of InputFileGroups, each once, in the groups' order.
std::vector<std::string_view> InputExtensions();

// The filter of the add-files dialog, "description|patterns|" pairs made from InputFileGroups:
// first "All Supported Files" with every extension, then one pair per group,
// "MPEG-4 Files (*.mp4, *.m4v)|*.mp4;*.m4v|".
std::string_view OpenDialogFilter();

}  // namespace mf
