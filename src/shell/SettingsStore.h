// The user's settings between runs: six values in the per-user store of organisation
// "Kestrovo", application "Marrowfin" (an INI file in the user's configuration folder).
// Loaded once when the "Additional Options" window is created, saved when the main window
// closes. Failures never reach the user.
#pragma once

#include <QString>

namespace mf {

class TMainWindow;
class TOptionsDialog;

namespace SettingNames {
inline constexpr char OutputFolder[] = "Output Folder";                       // text
inline constexpr char ComboOutputFormat[] = "ComboOutputFormat";              // 32-bit integer
inline constexpr char Overwrite[] = "Overwrite";                              // 32-bit integer, 1 or 0
inline constexpr char DropDownItems[] = "DropDownItems";                      // 32-bit integer
inline constexpr char LetterBox[] = "LetterBox";                              // 32-bit integer
inline constexpr char SimultaneousConversions[] = "SimultaneousConversions";  // 32-bit integer, 0 "Auto"
}  // namespace SettingNames

// Applies the stored values in order: output folder, output format, overwrite, drop-down
// rows, letterbox, simultaneous conversions. At the first value that is missing or does not
// read as its type, the values applied so far stay applied and the current state of all six
// is saved, so a first run creates them.
void LoadSettings(TMainWindow& window, TOptionsDialog& options);

// Writes all six values from the windows' current state, and what is kept beside them.
void SaveSettings(const TMainWindow& window, const TOptionsDialog& options);

// The output folder of a fresh configuration: the user's videos folder when it exists (it is
// not made for them), else the home folder.
QString DefaultOutputFolder();

// Kept beside the six values, each in a group of its own, so a value of theirs that cannot be
// read never holds up the six: the folder files were last added from and whether outputs go
// beside their sources ("Places/Beside Source", true when chosen), the window's place and
// size, the list's column widths, the choices made in the boxes for each profile, the tracks
// an output keeps, whether streams that fit are copied, the loudness, and what the window does
// when a batch is done.
namespace SettingGroups {
inline constexpr char Places[] = "Places";
inline constexpr char Window[] = "Window";
inline constexpr char Profiles[] = "Profiles";  // one subgroup per profile id
inline constexpr char Tracks[] = "Tracks";
inline constexpr char Copying[] = "Copying";
inline constexpr char Loudness[] = "Loudness";
inline constexpr char Batch[] = "Batch";
}  // namespace SettingGroups

namespace TrackSettingNames {
inline constexpr char AudioTracks[] = "Audio Tracks";        // text: "profile", "all", "default" or "languages"
inline constexpr char AudioLanguages[] = "Audio Languages";  // text: the languages box, "eng,fra"
}  // namespace TrackSettingNames

namespace CopySettingNames {
// 32-bit integer, 1 or 0; missing, or a value that is no integer: 1.
inline constexpr char CopyStreamsThatFit[] = "Copy Streams That Fit";
}  // namespace CopySettingNames

namespace LoudnessSettingNames {
// A number, the target in LUFS: -23, -16 or -14; 0, missing or another number: unchanged.
inline constexpr char Target[] = "Target LUFS";
// 32-bit integer, 1 or 0; missing: 0.
inline constexpr char ReplayGainTags[] = "ReplayGain Tags";
}  // namespace LoudnessSettingNames

namespace BatchSettingNames {
// text: "nothing", "close", "suspend" or "poweroff"; anything else reads as "nothing".
inline constexpr char WhenDone[] = "When Done";
}  // namespace BatchSettingNames

// The choices of the boxes (codec, bit rates, size, rates, channels, aspect, zoom, volume) as
// they stand, under the profile's id; and back. A stored choice the box does not offer now
// is left out.
void SaveProfileChoices(const TMainWindow& window, int profileId);
void ApplyProfileChoices(TMainWindow& window, int profileId);

}  // namespace mf
