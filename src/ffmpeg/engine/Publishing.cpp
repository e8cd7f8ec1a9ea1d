// Outputs are written to a hidden part file beside their final name and published by a
// rename once they are complete and checked, so a failed run never leaves a broken file and
// never costs an older file of the same name.
#include "engine/Publishing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

#include "binding/ClockText.h"
#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"
#include "engine/FileUrls.h"
#include "engine/OpenErrors.h"
#include "engine/ResultCheck.h"

namespace mf {

namespace {

std::string SystemReason(int error) { return LibraryErrorReason(AVERROR(error)); }

// The pid of a name of the form ".<anything>.<pid><suffix>", or 0.
pid_t HiddenNamePid(const std::string& name, std::string_view suffix) {
  if (name.size() < 1 + 1 + 1 + 1 + suffix.size() || name[0] != '.') return 0;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  const std::string stem = name.substr(0, name.size() - suffix.size());
  const size_t dot = stem.rfind('.');
  // Something between the leading dot and the pid's dot, and digits only after it.
  if (dot == std::string::npos || dot < 2 || dot + 1 >= stem.size() || stem.size() - dot - 1 > 9) return 0;
  pid_t pid = 0;
  for (size_t i = dot + 1; i < stem.size(); ++i) {
    if (stem[i] < '0' || stem[i] > '9') return 0;
    pid = pid * 10 + (stem[i] - '0');
  }
  return pid;
}

constexpr std::string_view PartSuffix = ".part";
constexpr std::string_view PassesSuffix = ".passes";

// The longest name the folder takes (255 on the usual file systems).
long FolderNameLimit(const std::string& folder) {
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? limit : NAME_MAX;
}

// 64-bit FNV-1a of a name, as 16 hexadecimal digits.
std::string NameHash(const std::string& name) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// ".NAME.PID<suffix>" beside finalName; when that is longer than the folder takes, the name
// is replaced by its hash (".marrowfin-0123456789abcdef.PID<suffix>"), which still has the
// shape the stale-file removal looks for.
std::string HiddenSiblingName(const std::string& finalName, pid_t pid, std::string_view suffix) {
  const std::filesystem::path path(finalName);
  const std::string name = path.filename().string();
  const std::string tail = "." + std::to_string(pid) + std::string(suffix);
  std::filesystem::path sibling = path.parent_path() / ("." + name + tail);
  if (static_cast<long>(1 + name.size() + tail.size()) > FolderNameLimit(FolderOf(finalName)) ||
      sibling.string().size() >= PATH_MAX)
    sibling = path.parent_path() / (".marrowfin-" + NameHash(name) + tail);
  return sibling.string();
}

// The muxer reopens its own file by the context's name (the MP4 muxer moves its index to the
// front that way); the context keeps the final name, so that name means the part file here.
// Every other name is opened as a plain file too.
int OpenOutputIo(AVFormatContext* s, AVIOContext** pb, const char* url, int flags, AVDictionary** options) {
  const std::string name = s->url && std::strcmp(url, s->url) == 0 ? PartFileName(url, getpid()) : url;
  AVDictionary* local = nullptr;
  AVDictionary** passed = options ? options : &local;
  AllowFileProtocolOnly(passed);
  const int result = ff::avio_open2(pb, FileUrl(name).c_str(), flags, &s->interrupt_callback, passed);
  const TDictionaryPtr unused(local);
  return result;
}

}  // namespace

std::string PartFileName(const std::string& finalName, pid_t pid) {
  return HiddenSiblingName(finalName, pid, PartSuffix);
}

std::string PassFolderName(const std::string& finalName, pid_t pid) {
  return HiddenSiblingName(finalName, pid, PassesSuffix);
}

std::string FolderOf(const std::string& fileName) {
  const std::string folder = std::filesystem::path(fileName).parent_path().string();
  return folder.empty() ? "." : folder;
}

namespace {

// The system's error number of OutputPlaceProblem, or 0.
int OutputPlaceError(const std::string& fileName) {
  const std::string folder = FolderOf(fileName);
  // The part file's name always fits where the final name does (see HiddenSiblingName).
  if (static_cast<long>(std::filesystem::path(fileName).filename().string().size()) > FolderNameLimit(folder) ||
      fileName.size() >= PATH_MAX)
    return ENAMETOOLONG;
  struct stat info {};
  // A device or a pipe is written in place (see CreateOutputPartFiles): only it must be writable.
  if (stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    return access(fileName.c_str(), W_OK) == 0 ? 0 : errno;
  if (stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  if (stat(fileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return EISDIR;
  return 0;
}

}  // namespace

std::string OutputPlaceProblem(const std::string& fileName, int* systemError) {
  const int error = OutputPlaceError(fileName);
  if (systemError) *systemError = error;
  return error != 0 ? SystemReason(error) : "";
}

namespace {

// When process pid started, in seconds since the epoch; -1 when that cannot be read.
int64_t ProcessStartSeconds(pid_t pid) {
  static const int64_t bootSeconds = [] {
    FILE* stat = std::fopen("/proc/stat", "re");
    if (!stat) return int64_t{-1};
    long long boot = -1;
    char line[256];
    while (std::fgets(line, sizeof line, stat))
      if (std::sscanf(line, "btime %lld", &boot) == 1) break;
    std::fclose(stat);
    return static_cast<int64_t>(boot);
  }();
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (bootSeconds < 0 || ticksPerSecond <= 0) return -1;
  FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "re");
  if (!stat) return -1;
  char text[1024];
  const size_t length = std::fread(text, 1, sizeof text - 1, stat);
  std::fclose(stat);
  text[length] = '\0';
  // The command's name, in parentheses, may hold spaces and parentheses itself: the fields
  // are counted from the last ')', the state being the third field and the start the 22nd.
  const char* at = std::strrchr(text, ')');
  if (!at) return -1;
  unsigned long long startTicks = 0;
  if (std::sscanf(at + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                  &startTicks) != 1)
    return -1;
  return bootSeconds + static_cast<int64_t>(startTicks / static_cast<unsigned long long>(ticksPerSecond));
}

// How much later than a file's last change a process must have started to be surely not the
// one that wrote it: the boot time is read in whole seconds, and a wall clock set forward
// while a writer pauses moves every process's start as read here by as much.
constexpr int64_t ReusedPidMarginSeconds = 60;

// Whether the process named in a part file's or pass folder's name may still be writing it.
// Only a process known not to run is not: EPERM means one runs under another user. A process
// number is reused once its process ended: a process that started well after the file last
// changed is not its writer. Whatever cannot be read counts as the writer.
bool WriterMayRun(pid_t pid, const std::filesystem::directory_entry& entry) {
  if (kill(pid, 0) != 0 && errno == ESRCH) return false;
  struct stat info {};
  if (lstat(entry.path().c_str(), &info) != 0) return true;
  const int64_t started = ProcessStartSeconds(pid);
  return started < 0 || started <= static_cast<int64_t>(info.st_mtim.tv_sec) + ReusedPidMarginSeconds;
}

}  // namespace

int RemoveStalePartFiles(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t partPid = HiddenNamePid(name, PartSuffix);
    const pid_t passesPid = partPid > 0 ? 0 : HiddenNamePid(name, PassesSuffix);
    const pid_t pid = partPid > 0 ? partPid : passesPid;
    if (pid <= 0 || WriterMayRun(pid, *it)) continue;
    // Part files are plain files and pass folders plain folders; a link of such a name is
    // not followed.
    std::error_code kindError;
    const std::filesystem::file_status kind = it->symlink_status(kindError);
    if (kindError) continue;
    std::error_code removeError;
    if (partPid > 0 && kind.type() == std::filesystem::file_type::regular) {
      if (std::filesystem::remove(it->path(), removeError)) ++removed;
    } else if (passesPid > 0 && kind.type() == std::filesystem::file_type::directory) {
      if (std::filesystem::remove_all(it->path(), removeError) > 0 && !removeError) ++removed;
    }
  }
  return removed;
}

// A run of thousands of files into one folder read the whole, growing folder again for each
// file (1,000 files into a folder that held 30,000: 14 s instead of 4). A part file only goes
// stale when its process ends; finding it a minute later costs nothing.
void RemoveStalePartFilesNowAndThen(const std::string& folder) {
  static std::mutex lock;
  static std::map<std::string, std::chrono::steady_clock::time_point> lookedAt;
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> guard(lock);
    const auto found = lookedAt.find(folder);
    if (found != lookedAt.end() && now - found->second < std::chrono::minutes(1)) return;
    lookedAt[folder] = now;
  }
  RemoveStalePartFiles(folder);
}

std::string StoppedOutputName(const std::string& finalName, int64_t reachedMs, int copy, size_t nameMax) {
  const std::filesystem::path path(finalName);
  std::string clock = ClockText(reachedMs);
  std::replace(clock.begin(), clock.end(), ':', '-');
  const std::string tail =
      " (stopped at " + clock + ")" + (copy > 0 ? "-" + std::to_string(copy) : "") + path.extension().string();
  std::string stem = path.stem().string();
  if (stem.size() + tail.size() > nameMax) {
    size_t keep = nameMax > tail.size() ? nameMax - tail.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    stem.resize(keep);
  }
  return (path.parent_path() / (stem + tail)).string();
}

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system that does not know the flag: a hard link refuses a taken name too.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // Nor hard links (FAT, some network file systems): the name is taken first by a file of our
  // own, which the rename then replaces.
  const int reserved = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (reserved < 0) return errno;
  close(reserved);
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    unlink(to.c_str());
    return error;
  }
  return 0;
}

namespace {

// A stopped run's output never takes its final name: that name may hold an older, complete
// file (with Overwrite), and a half file must not pass for a result. It is moved to a name of
// its own that says where it stops; what was kept, in words.
std::string KeepStoppedPart(const std::string& partName, const std::string& finalName, int64_t reachedMs,
                            std::string& keptName) {
  long nameMax = pathconf(FolderOf(finalName).c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  const std::string at = "stopped at " + ClockText(reachedMs);
  int error = EEXIST;
  std::string kept;
  for (int copy = 0; error == EEXIST && copy < 1000; ++copy) {
    kept = StoppedOutputName(finalName, reachedMs, copy, static_cast<size_t>(nameMax));
    error = MoveWithoutReplacing(partName, kept);
  }
  if (error == 0) {
    keptName = kept;
    return FormatMessage("%s, kept as '%s'", {at, kept});
  }
  std::error_code ec;
  std::filesystem::remove(partName, ec);
  return FormatMessage("%s, nothing was kept (%s)", {at, SystemReason(error)});
}

}  // namespace

std::string TCustomFFmpeg::CreateOutputPartFiles() {
  for (int file = 0; file < OutputFileCount; ++file) {
    AVFormatContext* output = OutputFiles[file].get();
    if ((output->oformat->flags & AVFMT_NOFILE) || output->pb) continue;
    const std::string finalName = output->url ? output->url : "";
    // A device or a pipe (/dev/null, a FIFO) is written in place: a rename would replace the
    // node itself, and there is nothing to read back.
    struct stat info {};
    if (stat(finalName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
      AVDictionary* options = nullptr;
      AllowFileProtocolOnly(&options);
      const int result = ff::avio_open2(&output->pb, FileUrl(finalName).c_str(), AVIO_FLAG_WRITE, nullptr, &options);
      const TDictionaryPtr unused(options);
      if (result < 0) {
        ErrorCode = FailureCodeOfSystemResult(result, TFailureCode::OutputFailed);
        return FormatMessage("%s: Could not open '%s'", {LibraryErrorReason(result), finalName});
      }
      continue;
    }
    output->io_open = OpenOutputIo;
    const int result = OpenOutputIo(output, &output->pb, finalName.c_str(), AVIO_FLAG_WRITE, nullptr);
    if (result < 0) {
      ErrorCode = FailureCodeOfSystemResult(result, TFailureCode::OutputFailed);
      return FormatMessage("%s: Could not open '%s'", {LibraryErrorReason(result), finalName});
    }
    OutputPartNames[file] = PartFileName(finalName, getpid());
  }
  return "";
}

bool TCustomFFmpeg::PublishOutputs() {
  // Every file is closed first: the last buffered bytes are written only now, and a full
  // disk may show only here.
  for (int file = 0; file < OutputFileCount; ++file) {
    AVFormatContext* output = OutputFiles[file].get();
    if ((output->oformat->flags & AVFMT_NOFILE) || !output->pb) continue;
    const int result = ff::avio_closep(&OutputFiles[file]->pb);
    if (result < 0) throw WriteFailure("avio_closep()", result);
  }
  // Read once: a stop that comes after this point finds the outputs already decided.
  const bool stopped = StopRequested.load();
  StopOutcome.clear();
  StopKeptFile.clear();
  StoppedAtMs = -1;
  LengthWarnings.clear();
  std::array<int64_t, MaxFiles> reachedMs{};
  for (int file = 0; file < OutputFileCount; ++file) {
    if (OutputPartNames[file].empty()) continue;
    std::vector<TPlannedStream> planned;
    double reachedSeconds = 0.0;
    for (const auto& ost : OutputStreams) {
      if (ost->FileIndex != file) continue;
      TPlannedStream stream;
      stream.Type = ost->Stream->codecpar->codec_type;
      if (ost->Cover) {
        stream.Cover = true;
        planned.push_back(stream);
        continue;
      }
      const AVCodecContext* enc = ost->Encoder;
      const double tb = av_q2d(ost->Stream->time_base);
      stream.EndSeconds = static_cast<double>(ost->CurrentPts) * tb;
      stream.WrittenSeconds = static_cast<double>(ost->WrittenDuration) * tb;
      reachedSeconds = std::max({reachedSeconds, stream.EndSeconds, stream.WrittenSeconds});
      if (stream.Type == AVMEDIA_TYPE_AUDIO) {
        stream.SampleRate = ost->Stream->codecpar->sample_rate;
        stream.Channels = ost->Stream->codecpar->ch_layout.nb_channels;
      }
      double unit = 0.0;
      if (stream.Type == AVMEDIA_TYPE_VIDEO && enc) unit = av_q2d(enc->time_base);
      if (stream.Type == AVMEDIA_TYPE_AUDIO && enc && enc->sample_rate > 0)
        unit = static_cast<double>(enc->frame_size) / enc->sample_rate;
      stream.ToleranceSeconds = std::max(0.1, 2.0 * unit);
      stream.SourceSeconds = SourceSecondsOf(*ost);
      stream.EmptyInSource = EmptyInSource(*ost);
      stream.ToleranceSeconds = std::max(stream.ToleranceSeconds, SourceFrameSecondsOf(*ost));
      planned.push_back(stream);
    }
    reachedMs[file] = static_cast<int64_t>(reachedSeconds * 1000.0);
    if (stopped && StoppedAtMs < 0) StoppedAtMs = reachedMs[file];
    // A run stopped before its first packet has nothing to keep: its part file goes.
    if (stopped && reachedSeconds <= 0.0) {
      std::error_code ec;
      std::filesystem::remove(OutputPartNames[file], ec);
      OutputPartNames[file].clear();
      AddStopOutcome("stopped at 0:00:00, nothing was kept");
      continue;
    }
    // Outputs no demuxer reads from a file are published unread.
    const AVInputFormat* reader = ReaderOfMuxer(OutputFiles[file]->oformat->name);
    if (!reader) continue;
    if (BeforeResultCheck) BeforeResultCheck(file, OutputPartNames[file]);
    const int64_t start = ff::av_gettime_relative();
    // A stopped run is checked as far as it got: its streams must be there, its length is what
    // it is.
    std::string lengthWarning;
    const std::string problem = CheckResultFile(OutputPartNames[file], reader, planned, !stopped, &lengthWarning);
    ResultCheckUs += ff::av_gettime_relative() - start;
    if (problem.empty()) {
      if (!lengthWarning.empty()) LengthWarnings += (LengthWarnings.empty() ? "" : "; ") + lengthWarning;
      continue;
    }
    if (!stopped)
      throw FFMpegException(FormatMessage("Output file #%d is not complete: %s", {file, problem}),
                            TFailureCode::OutputFailed);
    std::error_code ec;
    std::filesystem::remove(OutputPartNames[file], ec);
    OutputPartNames[file].clear();
    AddStopOutcome(FormatMessage("stopped at %s, nothing was kept (%s)", {ClockText(reachedMs[file]), problem}));
  }
  for (int file = 0; file < OutputFileCount; ++file) {
    if (OutputPartNames[file].empty()) continue;
    const std::string finalName = OutputFiles[file]->url ? OutputFiles[file]->url : "";
    if (stopped) {
      std::string kept;
      AddStopOutcome(KeepStoppedPart(OutputPartNames[file], finalName, reachedMs[file], kept));
      if (StopKeptFile.empty()) StopKeptFile = kept;
      OutputPartNames[file].clear();
      continue;
    }
    if (std::rename(OutputPartNames[file].c_str(), finalName.c_str()) != 0) {
      const int error = errno;
      throw FFMpegException(
          FormatMessage("%s: Could not rename the finished output to '%s'", {SystemReason(error), finalName}),
          FailureCodeOfSystemResult(AVERROR(error), TFailureCode::OutputFailed));
    }
    OutputPartNames[file].clear();
  }
  if (stopped && StopOutcome.empty()) AddStopOutcome("stopped, nothing was kept");
  return stopped;
}

void TCustomFFmpeg::AddStopOutcome(const std::string& text) {
  if (!StopOutcome.empty()) StopOutcome += "; ";
  StopOutcome += text;
}

void TCustomFFmpeg::DiscardOutputParts() {
  for (int file = 0; file < MaxFiles; ++file) {
    if (OutputPartNames[file].empty()) continue;
    if (OutputFiles[file] && OutputFiles[file]->pb) ff::avio_closep(&OutputFiles[file]->pb);
    std::error_code ec;
    std::filesystem::remove(OutputPartNames[file], ec);
    OutputPartNames[file].clear();
  }
}

std::string TCustomFFmpeg::RunWarnings() const {
  std::string text;
  if (DecodeErrorCount > 0)
    text = FormatMessage(DecodeErrorCount == 1 ? "the source is damaged: %d packet could not be decoded"
                                               : "the source is damaged: %d packets could not be decoded",
                         {DecodeErrorCount});
  // A source that ends before the length its container declares: more than 2% and more than
  // a few frames short. Only inputs read to their end count (not one cut short by a recording
  // time, a frame limit or a stop), and only lengths the container states (not one guessed
  // from the bit rate, which is off by a few percent anyway).
  bool endsEarly = false;
  for (int file = 0; file < InputFileCount && file < static_cast<int>(InputReadEndUs.size()); ++file) {
    if (file >= static_cast<int>(InputFileStates.size()) || !InputFileStates[file].EofReached) continue;
    const AVFormatContext* input = InputFiles[file].get();
    if (!input || input->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE) continue;
    const int64_t declared = input->duration;
    const int64_t read = InputReadEndUs[file];
    if (declared == AV_NOPTS_VALUE || declared <= 0 || read < 0) continue;
    // What is missing counts against the part the run converts, not the whole file.
    int64_t expectedEnd = declared;
    if (PartLengthUs != INT64_MAX) expectedEnd = std::min(expectedEnd, Summary.CutStartUs + PartLengthUs);
    const int64_t missing = expectedEnd - read;
    if (missing > 300000 && missing * 50 > expectedEnd - Summary.CutStartUs) {
      if (!text.empty()) text += "; ";
      text += FormatMessage("the source ends at %s of %s",
                            {ClockTenthsText(read / 1000), ClockTenthsText(expectedEnd / 1000)});
      endsEarly = true;
    }
  }
  // An output far from its source's length says the same as a source that ends early.
  if (!endsEarly && !LengthWarnings.empty()) text += (text.empty() ? "" : "; ") + LengthWarnings;
  for (const std::string& note : LeftOutNotes) text += (text.empty() ? "" : "; ") + note;
  if (!Summary.TagsLeftOut.empty()) text += (text.empty() ? "" : "; ") + Summary.TagsLeftOut;
  return text;
}

bool TCustomFFmpeg::EmptyInSource(const TOutputStreamState& ost) const {
  if (ost.SourceIndex < 0 || ost.SourceIndex >= static_cast<int>(InputStreams.size())) return false;
  const TInputStreamState& ist = *InputStreams[ost.SourceIndex];
  const bool otherStreamsRead =
      ist.FileIndex < static_cast<int>(InputReadEndUs.size()) && InputReadEndUs[ist.FileIndex] >= 0;
  return ist.PacketsRead == 0 && otherStreamsRead;
}

double TCustomFFmpeg::SourceFrameSecondsOf(const TOutputStreamState& ost) const {
  if (ost.SourceIndex < 0 || ost.SourceIndex >= static_cast<int>(InputStreams.size())) return 0.0;
  const AVStream* stream = InputStreams[ost.SourceIndex]->Stream;
  if (!stream || stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) return 0.0;
  // The base rate is the library's guess and can be far faster than the pictures come (a
  // picture every ten seconds has a base rate of 1/s): the slower of it and the average.
  double seconds = 0.0;
  for (const AVRational rate : {stream->r_frame_rate, stream->avg_frame_rate})
    if (rate.num > 0 && rate.den > 0) seconds = std::max(seconds, static_cast<double>(rate.den) / rate.num);
  return seconds;
}

double TCustomFFmpeg::SourceSecondsOf(const TOutputStreamState& ost) const {
  // A run ended by a frame or size limit, or one that loops or stops at its shortest input,
  // has no length to hold against the source's.
  if (LoopInput || Shortest || LimitFileSize != 0) return 0.0;
  for (int limit : MaxFrames)
    if (limit != INT_MAX) return 0.0;
  if (ost.SourceIndex < 0 || ost.SourceIndex >= static_cast<int>(InputStreams.size())) return 0.0;
  const TInputStreamState& ist = *InputStreams[ost.SourceIndex];
  const AVFormatContext* input = ist.FileIndex < InputFileCount ? InputFiles[ist.FileIndex].get() : nullptr;
  if (!input || !ist.Stream || input->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE) return 0.0;
  int64_t declaredUs = AV_NOPTS_VALUE;
  if (ist.Stream->duration != AV_NOPTS_VALUE && ist.Stream->duration > 0)
    declaredUs = ff::av_rescale_q(ist.Stream->duration, ist.Stream->time_base, AV_TIME_BASE_Q);
  else if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
    declaredUs = input->duration;
  // A reader that rebuilds the index of a cut file (AVI) gives the length it found there; the
  // count of pictures in the header still says how long the file was.
  const AVRational rate = ist.Stream->avg_frame_rate;
  if (ist.Stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && ist.Stream->nb_frames > 0 && rate.num > 0 &&
      rate.den > 0)
    declaredUs =
        std::max(declaredUs, ff::av_rescale_q(ist.Stream->nb_frames, AVRational{rate.den, rate.num}, AV_TIME_BASE_Q));
  if (declaredUs == AV_NOPTS_VALUE) return 0.0;
  // The part the run converts: from where it starts (the key frame when pictures are copied)
  // for as long as it was asked.
  declaredUs -= Summary.CutStartUs;
  declaredUs = std::min(declaredUs, PartLengthUs);
  return declaredUs > 0 ? static_cast<double>(declaredUs) / 1e6 : 0.0;
}

}  // namespace mf
