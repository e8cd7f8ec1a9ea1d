/*
 * Parses the command-line interface's arguments into one TArguments. ParseArguments first walks
 * the arguments once, setting a field for each option and collecting every other word as a file.
 * It then checks the options that exclude each other, and after that the needs of the mode asked
 * for: listing, info, watch or a plain conversion. Every refusal is a TUsageError whose text
 * starts with or names the option involved, so a caller can print the message as it stands.
 * BoxOptions is shared by --list-values and by the caption overrides.
 */
#include "CliArguments.h"

#include "CliText.h"
#include "profiles/IntegerText.h"
#include "profiles/LoudnessChoice.h"
#include "profiles/PartTimes.h"
#include "profiles/TrackChoiceText.h"

namespace mf::cli {

// Help text; what it says about --watch with --on-done, --info without files and --loudness with
// --volume matches the refusals that ParseArguments makes.
const char* const Usage =
    "Usage: marrowfin-cli --list-profiles\n"
    "       marrowfin-cli --info FILE...\n"
    "       marrowfin-cli --profile NAME [-o OUTDIR] [options] FILE|FOLDER...\n"
    "       marrowfin-cli --watch FOLDER --profile NAME -o OUTDIR [options]\n"
    "\n"
    "Converts each FILE with an output profile, as the window does, and the files of each FOLDER\n"
    "and its sub-folders whose extensions the window's Add Folder takes, in name order, into\n"
    "OUTDIR (-o or --output-folder), or without it beside their sources (a FOLDER's files that\n"
    "already have the profile's extension are then left out). -p, --profile NAME takes the\n"
    "profile's short name (h264, hevc, opus, ...), its caption, or the start of either when only\n"
    "one profile begins so, letter case aside; --list-profiles prints them. Each option takes a caption\n"
    "the window's box shows for the profile (its start is enough, letter case aside), or the same\n"
    "value in numbers; a value the profile does not offer is refused with the values it takes:\n"
    "  --video-codec CODEC      e.g. \"H264\", \"hevc\"\n"
    "  --size SIZE              e.g. \"640 x 480\" or 640x480, \"720p at most\" or 720p\n"
    "  --video-bitrate RATE     e.g. \"1500 Kbps\" or 1500k, \"Quality: Good\", \"25 MB file\"\n"
    "  --frame-rate RATE        e.g. \"29.97 fps\", 29.97 or 30000/1001, 25, \"Auto\"\n"
    "  --audio-codec CODEC      e.g. \"mp3\", \"AAC\"\n"
    "  --audio-bitrate RATE     e.g. \"128 Kbps\" or 128k\n"
    "  --sample-rate RATE       e.g. \"44100 Hz\" or 44100\n"
    "  --channels CHANNELS      \"Stereo\" or 2, \"Mono\" or 1\n"
    "  --aspect ASPECT          \"Original\", \"4:3\" or \"16:9\"\n"
    "  --letterbox              keep the picture's shape inside the frame (black bars)\n"
    "  --volume 0..10           the volume slider: 5 is 100%, 10 is 200%\n"
    "  --overwrite              replace existing outputs instead of naming them name-1, name-2, ...;\n"
    "                           the same command then gives the same names every time\n"
    "  --keep-structure         put each output of a FOLDER's file into the same sub-folder of\n"
    "                           OUTDIR as its source is in FOLDER (a FILE named by a relative\n"
    "                           path below the working folder: that path's folder), made when\n"
    "                           missing\n"
    "  --skip-existing          keep an output of the planned name that reads back whole (the\n"
    "                           streams planned, as long as the source or the part) and do not\n"
    "                           convert its file again; one that does not is replaced. Names are\n"
    "                           planned as with --overwrite, so the same command resumes a run\n"
    "  --watch FOLDER           convert the files that appear in FOLDER and its sub-folders, each\n"
    "                           once it has stopped growing for 3 seconds, and those already there\n"
    "                           as --skip-existing does, until SIGINT or SIGTERM; exit status 0\n"
    "  --audio-tracks all|default|LANG[,LANG...]\n"
    "                           the sound tracks kept: every one, the default one, or those of\n"
    "                           these languages in this order (e.g. eng,fra; \"en\" is \"eng\");\n"
    "                           without it the profile chooses\n"
    "  --burn-subtitles LANG|N  draw a subtitle track into the pictures: the first of a language\n"
    "                           (e.g. eng), or the N-th from 1, the file's own tracks first, then\n"
    "                           the subtitle files beside it (NAME.srt or NAME.LANG.srt beside\n"
    "                           NAME.mkv; .ass, .ssa and .vtt too)\n"
    "  --start TIME             convert from TIME on: seconds (90), m:ss (1:30) or h:mm:ss.fff\n"
    "  --end TIME               ... up to TIME\n"
    "  --duration TIME          ... for TIME (in place of --end); a part past a file's end runs to\n"
    "                           its end, a start past it fails that file. Encoded pictures are cut\n"
    "                           exactly; copied ones start at the keyframe before the start\n"
    "  --exact-cut              encode the pictures where a start is asked, to cut them exactly\n"
    "  --copy, --no-copy        copy a video or sound stream that already is what the profile\n"
    "                           makes instead of encoding it again (the default), or encode every\n"
    "                           one; the players' profiles always encode, and the profiles that\n"
    "                           keep the streams always copy what their container takes\n"
    "  --loudness LUFS|off      even out each file's loudness to LUFS (e.g. -23 broadcast, -16\n"
    "                           podcast, -14 streaming) with one gain, measured by a first read;\n"
    "                           the true peak stays at or below -1 dBTP; not with --volume\n"
    "  --replaygain             write the measured loudness as ReplayGain tags (R128_TRACK_GAIN in\n"
    "                           Opus) and leave the samples as they are\n"
    "  --jobs N|auto            convert N files at once; auto (the default) chooses by the\n"
    "                           profile and the number of processors, 1 converts one at a time\n"
    "  --list-profiles          each profile's short name, caption and extension, tab-separated\n"
    "  --list-values OPTION     the captions OPTION takes (e.g. --size), one a line: those the\n"
    "                           --profile given offers, or those any profile offers\n"
    "  --info                   print what each FILE holds (container, duration, streams,\n"
    "                           chapters, tags, subtitle files beside it) and convert nothing;\n"
    "                           exit status 1 when a file cannot be read\n"
    "  --json                   JSON Lines on standard output instead of the lines below: one\n"
    "                           object a line, each with a \"type\" (start, progress, result,\n"
    "                           summary; profile with --list-profiles, info with --info); see\n"
    "                           the manual page\n"
    "  -v, --verbose            let the codec libraries tell what they do on standard error\n"
    "  --on-done COMMAND        run COMMAND with /bin/sh -c once the batch ends (not after a stop\n"
    "                           by a signal), the totals in MARROWFIN_DONE, MARROWFIN_FAILED,\n"
    "                           MARROWFIN_SKIPPED, MARROWFIN_TOTAL, ...; its status is not ours;\n"
    "                           not with --watch\n"
    "  --help, --version\n"
    "  --                       what follows is a file name, even when it starts with -\n"
    "\n"
    "One line per file goes to standard output as the file ends: the result (Done, Done (video copied),\n"
    "Done (warning: ...), Done (video and audio copied; warning: ...), Skipped: the output exists,\n"
    "Fail: reason, Abort: what was kept), a tab, the input and, when done or skipped, a tab and the\n"
    "output; a name holding a tab or a line\n"
    "break is quoted with C escapes. Each output is written to a hidden file beside it and takes\n"
    "its name only when it is complete and checked. Ctrl-C, SIGTERM and SIGHUP stop: a stopped\n"
    "file is kept as \"NAME (stopped at H-MM-SS).EXT\", never over a file.\n"
    "\n"
    "Exit status: 0 when every file is done or skipped, 1 when any failed or was stopped, 2 for a\n"
    "usage error.\n";

// Maps each caption option to its box. Being a std::map, it iterates in name order, and that order
// is the one the --list-values refusal lists the names in.
const std::map<std::string, TOptionBox> BoxOptions = {
    {"--video-codec", TOptionBox::VideoCodec},     {"--size", TOptionBox::VideoSize},
    {"--video-bitrate", TOptionBox::VideoBitrate}, {"--frame-rate", TOptionBox::VideoFramerate},
    {"--audio-codec", TOptionBox::AudioCodec},     {"--audio-bitrate", TOptionBox::AudioBitrate},
    {"--sample-rate", TOptionBox::SamplingRate},   {"--channels", TOptionBox::AudioChannels},
    {"--aspect", TOptionBox::AspectRatio}};

namespace {

// Returns the time in microseconds; a parse failure carries the helper's own error text behind the
// option name, as in "--start: ...".
int64_t TimeValue(const std::string& option, const std::string& text) {
  int64_t us = 0;
  if (std::string error; !ParsePartTime(text, us, error)) throw TUsageError(option + ": " + error);
  return us;
}

// Reads an integer into int64 first and accepts it only inside [low, high]. Because the bounds are
// ints, the cast back cannot overflow. The range text appears only in the message.
int WholeNumber(const std::string& option, const std::string& text, int low, int high, const char* range) {
  int64_t value = 0;
  if (!ParseIntegerIn(text, low, high, value)) throw TUsageError(option + " takes " + range + ", not \"" + text + "\"");
  return static_cast<int>(value);
}

}  // namespace

// Any option that takes a value takes the next argument whatever it looks like, so "--profile
// --size" makes "--size" the profile caption. When an option is repeated, the last value wins.
TArguments ParseArguments(const std::vector<std::string>& args) {
  TArguments parsed;
  bool optionsEnded = false;
  // A value of -1 means not given. The two are kept apart from Part so they can be checked against
  // each other and combined after every argument is read, in whatever order --start, --end and
  // --duration came.
  int64_t end = -1, length = -1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i past the value it returns, so the loop's own increment then moves to the argument
    // after it.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw TUsageError(arg + " needs a value");
      return args[++i];
    };
    // An empty argument, a lone "-", any word not starting with '-', and everything after "--" all
    // count as files.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      parsed.Files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      parsed.Help = true;
    } else if (arg == "--version") {
      parsed.Version = true;
    } else if (arg == "--list-profiles") {
      parsed.ListProfiles = true;
    } else if (arg == "--list-values") {
      std::string option = value();
      // A prefix test: "size" becomes "--size", while "--size" is left as it is.
      if (option.rfind("--", 0) != 0) option = "--" + option;
      if (!BoxOptions.count(option)) {
        std::vector<std::string> names;
        for (const auto& entry : BoxOptions) names.push_back(entry.first);
        throw TUsageError("--list-values takes one of " + Join(names) + ", not \"" + option + "\"");
      }
      parsed.ListValuesOf = option;
    } else if (arg == "--profile" || arg == "-p") {
      parsed.ProfileCaption = value();
    } else if (arg == "-o" || arg == "--output" || arg == "--output-folder") {
      parsed.OutputFolder = value();
    } else if (BoxOptions.count(arg)) {
      // Only the text is stored here; whether the profile offers that caption is not checked at
      // this point.
      parsed.Overrides[BoxOptions.at(arg)] = value();
    } else if (arg == "--keep-structure") {
      parsed.KeepStructure = true;
    } else if (arg == "--skip-existing") {
      parsed.SkipExisting = true;
    } else if (arg == "--watch") {
      parsed.WatchFolder = value();
      // An explicitly empty folder is refused here; the later checks rely on a non-empty
      // WatchFolder to mean watch mode.
      if (parsed.WatchFolder.empty()) throw TUsageError("--watch needs a folder");
    } else if (arg == "--letterbox") {
      parsed.LetterBox = true;
    } else if (arg == "--overwrite") {
      parsed.Overwrite = true;
    } else if (arg == "--volume") {
      // 5 is the default, so "--volume 5" is the same as not giving it, which also matters for the
      // --loudness check below.
      parsed.Volume = WholeNumber(arg, value(), 0, 10, "0 to 10");
    } else if (arg == "--copy" || arg == "--no-copy") {
      // When --copy and --no-copy both appear, the later one decides.
      parsed.CopyWhenFits = arg == "--copy";
    } else if (arg == "--loudness") {
      const std::string text = value();
      // The helper fills LoudnessTargetLufs; a target it accepts is negative, while 0 means off.
      if (!ParseLoudnessTarget(text, parsed.LoudnessTargetLufs))
        throw TUsageError(arg + " takes off or a loudness from -70 to -5 LUFS (e.g. -16), not \"" + text + "\"");
    } else if (arg == "--replaygain") {
      parsed.ReplayGainTags = true;
    } else if (arg == "--info") {
      parsed.Info = true;
    } else if (arg == "--audio-tracks") {
      // The helper returns an empty text on success and otherwise a problem description, which is
      // appended to the option name.
      if (std::string problem = ReadAudioTracks(value(), parsed.AudioTracks); !problem.empty())
        throw TUsageError(arg + " " + problem);
    } else if (arg == "--burn-subtitles") {
      if (std::string problem = ReadSubtitleBurn(value(), parsed.BurnSubtitles); !problem.empty())
        throw TUsageError(arg + " " + problem);
    } else if (arg == "--start") {
      parsed.Part.StartUs = TimeValue(arg, value());
    } else if (arg == "--end") {
      end = TimeValue(arg, value());
    } else if (arg == "--duration") {
      length = TimeValue(arg, value());
    } else if (arg == "--exact-cut") {
      parsed.Part.Exact = true;
    } else if (arg == "--jobs" || arg == "-j") {
      const std::string text = value();
      // "auto" is stored as 0, so the text "0" itself is refused by the range 1 to 1024.
      parsed.Jobs = text == "auto" ? 0 : WholeNumber(arg, text, 1, 1024, "auto or a number of 1 or more");
    } else if (arg == "--json") {
      parsed.Json = true;
    } else if (arg == "--verbose" || arg == "-v") {
      parsed.Verbose = true;
    } else if (arg == "--on-done") {
      parsed.OnDone = value();
      if (parsed.OnDone.empty()) throw TUsageError("--on-done needs a command");
    } else {
      throw TUsageError("unknown option " + arg);
    }
  }
  // A set loudness target is below zero, and a volume other than 5 counts as given; "--loudness
  // -16 --volume 5" therefore passes, while "--loudness -16 --volume 6" is refused.
  if (parsed.LoudnessTargetLufs < 0 && parsed.Volume != 5)
    throw TUsageError("--loudness and --volume both set the volume: give one of them");
  if (end >= 0 && length >= 0) throw TUsageError("--end and --duration both end the part: give one of them");
  if (end >= 0) parsed.Part.EndUs = end;
  // Tested only after --end has been ruled out, so the message never competes with the one above.
  if (length == 0) throw TUsageError("--duration 0 leaves nothing to convert");
  // The end is the start plus the length, and the start may come before or after --duration:
  // "--start 90 --duration 30" gives EndUs 90,000,000 + 30,000,000 = 120,000,000.
  if (length > 0) parsed.Part.EndUs = parsed.Part.StartUs + length;
  // Help, version and both listings need neither profile nor files, but the exclusion checks above
  // still apply to them.
  if (parsed.Help || parsed.Version || parsed.ListProfiles || !parsed.ListValuesOf.empty()) return parsed;
  // Info needs files but no profile, so it returns before the profile check.
  if (parsed.Info) {
    if (parsed.Files.empty()) throw TUsageError("--info needs the files to describe");
    return parsed;
  }
  if (parsed.ProfileCaption.empty()) throw TUsageError("no --profile given (see --list-profiles)");
  // Watch mode is checked only after a profile is required, so "--watch DIR" with no profile
  // reports the missing profile first.
  if (!parsed.WatchFolder.empty()) {
    if (parsed.OutputFolder.empty()) throw TUsageError("--watch needs an output folder (-o OUTDIR)");
    if (!parsed.Files.empty()) throw TUsageError("--watch takes no files besides its folder");
    // A watch ends only by a signal, and a stop by a signal runs no --on-done: it would never run.
    if (!parsed.OnDone.empty()) throw TUsageError("--on-done runs when a batch ends; --watch never ends one");
    return parsed;
  }
  // A plain conversion is the only mode left, and it needs at least one file or folder.
  if (parsed.Files.empty()) throw TUsageError("no input files given");
  return parsed;
}

}  // namespace mf::cli
