// One file's way into the component, the same for the window and the command line: the
// output's name planned against everything the run reads and writes, the task registered,
// the profile's job assembled and completed, the output assigned; a failure on the way drops
// what was registered.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

#include "component/MediaConverter.h"
#include "component/SourceFacts.h"
#include "profiles/ConversionRequest.h"
#include "profiles/FilePart.h"

namespace mf {

// What one run (a batch) reads and the names it has given its outputs: an output never
// writes over any input of the run, nor over an output another file of the run was given.
class TRunFiles {
 public:
  // False when the file is an input already (named before, perhaps spelled another way:
  // "./a.mp4" and "a.mp4", a link to it).
  bool AddInput(const std::string& fileName);
  // The same file as an input: the same device and inode (hard and symbolic links
  // included), or, for a name that does not exist, the same absolute path.
  bool IsInput(const std::string& fileName) const;
  void Claim(const std::string& output) { Claimed.insert(Absolute(output)); }
  bool IsClaimed(const std::string& output) const;

 private:
  static std::string Absolute(const std::string& fileName);
  // Sets, so that planning stays cheap in a run of thousands of files.
  std::set<std::pair<dev_t, ino_t>> InputIds;
  std::set<std::string> InputPaths;
  std::set<std::string> Claimed;
};

// The output name of input in folder with extension ext (".mp4"): the input's name with ext;
// with no folder, in the input's own folder.
// A name that is one of the run's inputs or already given to another file of the run gets
// "-1", "-2", ... Without overwrite a name that exists is passed over the same way (the first
// free one); with it the names depend on the run's own files alone, whatever the folder holds,
// and an existing file of the planned name is replaced. The name returned is claimed in run.
// A name longer than the folder takes (NAME_MAX, 255 bytes on most file systems) is made to
// fit by cutting the input's name, never inside a UTF-8 character, keeping "-1" and ext;
// shortened, when given, says whether it was.
std::string PlanOutputName(const std::string& input, const std::string& folder, const std::string& ext, bool overwrite,
                           TRunFiles& run, bool* shortened = nullptr);

struct TPreparedFileJob {
  int Index = -1;                          // the task's index in the component; -1 when the file cannot be converted
  std::string Output{};                    // the planned output name
  std::string Error{};                     // why not, in words
  std::string Details{};                   // the libraries' or the engine's own text of it, when Error is plainer
  TFailureCode Code = TFailureCode::None;  // what kind of failure Error is
  // The job could not be made at all, for a reason that is not the file's (a fault, or a
  // window's box that means nothing): the window tells the user instead of marking the row.
  bool Raised = false;
  // The request skips existing outputs and Output already is this file's, whole: nothing was
  // registered (Index -1) and nothing is wrong (Error empty).
  bool Kept = false;
  // The source's name was cut for Output to fit its folder (PlanOutputName).
  bool NameShortened = false;
};

// The note of a result whose output's name was cut (TPreparedFileJob::NameShortened).
extern const char* const NameShortenedNote;

// Registers the file the facts are of (facts.FileName) and gives it its job: the request's
// profile assembled, completed and fitted with the facts, its output planned in the request's
// folder and assigned. The file is not read here: the facts are its one probe. On failure
// nothing stays registered, and Error says why (a refusal of the request, EConversionRefused,
// or of the file by the component). With the request's SkipExisting, an output that already
// reads back whole and was written after the source last changed is kept instead (Kept).
// Either way the part files and pass folders ended processes left in the output's folder are
// removed (RemoveStalePartFiles).
TPreparedFileJob PrepareFileJob(TCustomMediaConverter& converter, const TConversionRequest& request,
                                const TSourceFacts& facts, TRunFiles& run, const TFilePart& part = {});

// The job a file would get from the request, made as PrepareFileJob makes it but without
// the component: nothing is registered, opened or named. For what the window shows of a row
// before it converts.
struct TJobPreview {
  TOutputOptions Job{};
  std::string Error{};  // why the file would be refused, in words; empty when it would not
};
TJobPreview PreviewFileJob(const TConversionRequest& request, const TSourceFacts& facts, const TFilePart& part = {});

// How many files "Auto" converts at once with job on a machine of cores processors. Measured
// on two cores: sound and the older picture encoders keep about one core busy each (six WAV
// files to MP3: 1.7 times as fast two at a time; MPEG-4 for the iPhone: 1.3 times, its
// slice threads help a little), so one file per core; H.264 (and the other encoders of
// EncoderSpreadsOverCores) spreads one file over every core itself (the same batch two at a time gained 10%, and doubled the memory), so one file
// per four cores, at least one.
int AutoConversionsAtOnce(const TOutputOptions& job, int cores);

}  // namespace mf
