// The command line's arguments: what they may say and what one call said.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "profiles/ConversionRequest.h"
#include "profiles/FilePart.h"
#include "profiles/ProfileControls.h"

namespace mf::cli {

extern const char* const Usage;

// An argument the program cannot take; the message names it.
struct TUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TArguments {
  std::string ProfileCaption, OutputFolder;  // ProfileCaption: as given, a short name or a caption
  std::map<TOptionBox, std::string> Overrides;
  bool LetterBox = false, Overwrite = false, ListProfiles = false, Help = false, Version = false;
  bool Info = false;              // print what each file holds, convert nothing
  bool CopyWhenFits = true;       // --copy, --no-copy
  double LoudnessTargetLufs = 0;  // --loudness; 0: off
  bool ReplayGainTags = false;    // --replaygain
  std::string ListValuesOf;       // a box option, "--size"; empty: not asked
  int Volume = 5;
  int Jobs = 0;  // 0: auto
  TAudioTracks AudioTracks;
  TSubtitleBurn BurnSubtitles;
  TFilePart Part;  // the same part of every file
  std::vector<std::string> Files;
  // Whole libraries (CliFolders.h, CliWatch.h): outputs in the sub-folders of their sources,
  // outputs that already read back whole kept, a folder watched for new files.
  bool KeepStructure = false, SkipExisting = false;
  std::string WatchFolder;
  // For scripts: JSON Lines on standard output, the libraries' own notices, a command at the end.
  bool Json = false, Verbose = false;
  std::string OnDone;
};

// The options that choose a box's caption, by their names ("--size").
extern const std::map<std::string, TOptionBox> BoxOptions;

// The arguments after the program's name; TUsageError for any the program cannot take, when a
// conversion lacks its profile or its files, --watch its output folder, or --info its files.
TArguments ParseArguments(const std::vector<std::string>& args);

}  // namespace mf::cli
