#include "CliWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>
#include <utility>

#include "CliFolders.h"
#include "CliJson.h"
#include "CliRun.h"
#include "CliRunJson.h"
#include "CliText.h"

namespace fs = std::filesystem;

namespace mf::cli {

namespace {

using TClock = std::chrono::steady_clock;

// A file's size and modification time, and which file it is: a file still being written
// changes one of the first two, and a file replaced by another (renamed over it, perhaps with
// its old time kept) is another file.
struct TFileStamp {
  off_t Size = -1;
  int64_t ModifiedNs = -1;
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFileStamp&) const = default;
};

bool StampOf(const std::string& path, TFileStamp& stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  stamp.Size = status.st_size;
  stamp.Device = status.st_dev;
  stamp.Inode = status.st_ino;
  stamp.ModifiedNs = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

// A file seen under the folder and not yet taken.
struct TPendingFile {
  std::string SubFolder;
  TFileStamp Stamp;  // as last seen; Size -1 until the first look
  TClock::time_point Changed{};
  // Taken before and changed since: converted again, its output replaced.
  bool Redo = false;
};

using TPending = std::map<std::string, TPendingFile>;

// The inotify instance with a watch on every folder of the tree; it owns the descriptor.
class TTreeWatch {
 public:
  TTreeWatch(std::string top, const TFolderReading& reading) : Top(std::move(top)), Reading(reading) {
    std::error_code ec;
    if (!reading.ExcludedFolder.empty()) Excluded = fs::canonical(reading.ExcludedFolder, ec).string();
  }
  ~TTreeWatch() {
    if (Descriptor >= 0) ::close(Descriptor);
  }
  TTreeWatch(const TTreeWatch&) = delete;
  TTreeWatch& operator=(const TTreeWatch&) = delete;

  // Watches the whole tree and puts the files there now into pending; the reason in words when
  // the watch cannot be set up.
  std::string Open(TPending& pending) {
    Descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Descriptor < 0) return std::string("the folder cannot be watched: ") + std::strerror(errno);
    if (!AddTree("", &pending)) return "the folder \"" + Top + "\" cannot be watched: " + LastProblem;
    return "";
  }

 private:
  // Watches the folder and its sub-folders, then puts their files into pending: watched
  // first, so that a file made while the folder is read still raises an event.
  bool AddTree(const std::string& subFolder, TPending* pending) {
    const fs::path folder = subFolder.empty() ? fs::path(Top) : fs::path(Top) / subFolder;
    std::error_code ec;
    if (!subFolder.empty() && !Excluded.empty() && fs::canonical(folder, ec).string() == Excluded) return true;
    const int watch = ::inotify_add_watch(Descriptor, folder.c_str(),
                                          IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB |
                                              IN_DELETE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (watch < 0) {
      LastProblem = std::strerror(errno);
      if (!subFolder.empty())
        std::cerr << "marrowfin-cli: the folder " << QuotedField(folder.string())
                  << " cannot be watched: " << LastProblem << "\n";
      return false;
    }
    // Where the outputs go, the outputs' own extension is passed over: the watch would
    // otherwise take each output it writes there for a new source.
    const bool outputsHere = IsOutputsFolder(folder.string(), Reading);
    SubFolders[watch] = {subFolder, outputsHere};
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const std::string below = subFolder.empty() ? name : subFolder + "/" + name;
      std::error_code statusError;
      if (it->is_symlink(statusError)) {
        // A link to a file is taken as the file; one to a folder is not followed.
        if (pending && fs::is_regular_file(it->path(), statusError) && TakesFoundFile(name, Reading, outputsHere))
          pending->try_emplace(it->path().string(), TPendingFile{subFolder, {}, {}});
      } else if (it->is_directory(statusError)) {
        AddTree(below, pending);
      } else if (pending && TakesFoundFile(name, Reading, outputsHere)) {
        pending->try_emplace(it->path().string(), TPendingFile{subFolder, {}, {}});
      }
    }
    return true;
  }

 public:
  // Waits up to timeoutMs for events and takes those that came: files made, written or
  // moved in go into pending, new folders are watched and read. False when the top folder
  // itself is gone.
  bool Read(int timeoutMs, TPending& pending) {
    pollfd ready{Descriptor, POLLIN, 0};
    // A signal ends the wait early; the caller looks at it.
    if (::poll(&ready, 1, timeoutMs) <= 0) return !TopGone;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t length = ::read(Descriptor, buffer, sizeof buffer);
      if (length <= 0) break;
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        Take(*event, pending);
      }
    }
    return !TopGone;
  }

 private:
  void Take(const inotify_event& event, TPending& pending) {
    if (event.mask & IN_Q_OVERFLOW) {
      // Events were lost: the whole tree is read again, which finds whatever they told.
      AddTree("", &pending);
      return;
    }
    const auto folder = SubFolders.find(event.wd);
    if (folder == SubFolders.end()) return;
    if (event.mask & (IN_IGNORED | IN_DELETE_SELF)) {
      if (folder->second.SubFolder.empty()) TopGone = true;
      if (event.mask & IN_IGNORED) SubFolders.erase(folder);
      return;
    }
    if (event.len == 0) return;
    const std::string name = event.name;
    const std::string subFolder = folder->second.SubFolder;
    const std::string below = subFolder.empty() ? name : subFolder + "/" + name;
    if (event.mask & IN_ISDIR) {
      if (event.mask & (IN_CREATE | IN_MOVED_TO)) AddTree(below, &pending);
      return;
    }
    if (TakesFoundFile(name, Reading, folder->second.OutputsHere))
      pending.try_emplace((fs::path(Top) / below).string(), TPendingFile{subFolder, {}, {}});
  }

  int Descriptor = -1;
  std::string Top, Excluded, LastProblem;
  TFolderReading Reading;
  struct TWatched {
    std::string SubFolder;  // relative to Top
    bool OutputsHere = false;
  };
  std::map<int, TWatched> SubFolders;  // each watch's folder
  bool TopGone = false;
};

bool CanBeOpened(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

// The pending files that have not changed for the settle time and can be opened, in name
// order; they leave pending. A file taken before with the same stamp is dropped: an event
// that changed nothing (a touch of its attributes) is no reason to take it again; one taken
// before with another stamp is another source now (Redo).
std::vector<std::pair<std::string, TPendingFile>> SettledFiles(TPending& pending,
                                                               std::map<std::string, TFileStamp>& taken) {
  const auto now = TClock::now();
  std::vector<std::pair<std::string, TPendingFile>> settled;
  for (auto it = pending.begin(); it != pending.end();) {
    TFileStamp stamp;
    if (!StampOf(it->first, stamp)) {
      it = pending.erase(it);
      continue;
    }
    TPendingFile& file = it->second;
    if (!(stamp == file.Stamp)) {
      file.Stamp = stamp;
      file.Changed = now;
      ++it;
      continue;
    }
    if (now - file.Changed < std::chrono::seconds(WatchSettleSeconds) || !CanBeOpened(it->first)) {
      ++it;
      continue;
    }
    if (const auto before = taken.find(it->first); before == taken.end() || !(before->second == stamp)) {
      file.Redo = before != taken.end();
      taken[it->first] = stamp;
      settled.emplace_back(it->first, file);
    }
    it = pending.erase(it);
  }
  return settled;
}

}  // namespace

std::string WatchedFolderProblem(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0)
    return errno == ENOENT ? "the watched folder \"" + folder + "\" does not exist"
                           : "the watched folder \"" + folder + "\" cannot be used: " + std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return "the watched folder \"" + folder + "\" is not a folder";
  if (::access(folder.c_str(), R_OK | X_OK) != 0)
    return "the watched folder \"" + folder + "\" cannot be read: " + std::strerror(errno);
  return "";
}

int WatchFolder(const TArguments& arguments, const TConversionRequest& request,
                const std::vector<TCustomMediaConverter*>& slots) {
  TTreeWatch watch(arguments.WatchFolder, FolderReading(arguments, request));
  TPending pending;
  if (const std::string problem = watch.Open(pending); !problem.empty()) {
    std::cerr << "marrowfin-cli: " << OneLine(problem) << "\n";
    return 1;
  }
  const auto started = TClock::now();
  std::map<std::string, TFileStamp> taken;
  TRunTotals totals;
  int filesTaken = 0;
  bool watching = true;
  while (watching && !WasInterrupted()) {
    watching = watch.Read(500, pending);
    const auto settled = SettledFiles(pending, taken);
    if (settled.empty()) continue;
    TRun run;
    run.Json = arguments.Json;
    for (const auto& [path, file] : settled) {
      TFileState state;
      state.Input = path;
      state.OutputFolder = OutputFolderOf({path, file.SubFolder}, arguments.OutputFolder, arguments.KeepStructure);
      // Numbered through the whole watch, so that a script can tell the files of its objects.
      state.Number = ++filesTaken;
      state.Redo = file.Redo;
      run.Files.push_back(std::move(state));
    }
    // Events keep coming while files convert; the kernel's queue is not left to overflow.
    ConvertAll(slots, run, request, arguments.Part, [&] { watching = watch.Read(0, pending) && watching; });
    for (TFileState& state : run.Files) ReportFile(state, run.Json);
    totals += CountResults(run);
  }
  const int status = watching ? 0 : 1;
  if (!watching) std::cerr << "marrowfin-cli: the watched folder \"" << arguments.WatchFolder << "\" is gone\n";
  if (arguments.Json)
    PrintJsonLine(SummaryJson(totals, std::chrono::duration<double>(TClock::now() - started).count(), status));
  return status;
}

}  // namespace mf::cli
