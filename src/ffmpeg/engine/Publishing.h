// Where an output lives until it is published, and the checks of its folder.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mf {

// The hidden part file of finalName written by process pid: ".NAME.PID.part" in the same
// folder, so that the rename over the final name stays within one file system. Where that
// name would be longer than the folder takes, NAME is replaced by a hash of it.
std::string PartFileName(const std::string& finalName, pid_t pid);

// The folder of the two-pass statistics of finalName made by process pid: ".NAME.PID.passes"
// beside it, removed like a part file once that process has ended.
std::string PassFolderName(const std::string& finalName, pid_t pid);

// The folder a file name lies in ("." for a bare name).
std::string FolderOf(const std::string& fileName);

// Why no output of this name could be written there (the folder is missing or not writable,
// the name is too long, the name is a folder), in the system's words, with its error number in
// systemError when given; empty when it can.
std::string OutputPlaceProblem(const std::string& fileName, int* systemError = nullptr);

// The name a stopped run keeps finalName's output under, beside it: "clip (stopped at
// 0-00-05).mp4" for a stop 5 s in, and for copy 1, 2, ... "clip (stopped at 0-00-05)-1.mp4".
// The clock's colons are dashes, which every file system takes. When the name would be longer
// than nameMax bytes, the original name's stem is cut (never inside a UTF-8 character).
std::string StoppedOutputName(const std::string& finalName, int64_t reachedMs, int copy, size_t nameMax = NAME_MAX);

// Gives the file from the name to, never replacing a file that has that name; the error
// number (EEXIST when to is taken), or 0.
int MoveWithoutReplacing(const std::string& from, const std::string& to);

// Removes the part files and pass folders in folder left by processes that no longer run (a
// process number now used by a process that started more than a minute after the file last
// changed counts as ended); nothing else is touched. Returns how many were removed.
int RemoveStalePartFiles(const std::string& folder);

// The same, but a folder is looked through at most once a minute by this process.
void RemoveStalePartFilesNowAndThen(const std::string& folder);

}  // namespace mf
