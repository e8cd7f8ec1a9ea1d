// The first pass of a task whose output asks for two ("twopass"): a second engine over the
// same input with the same video settings, writing statistics instead of a file.
#pragma once

#include <string>

#include "component/FFmpegTask.h"

namespace mf {

// Before the task's output is created: a folder of its own for the statistics (hidden beside
// outputName, see PassFolderName), and the task set up as the second pass. False with the
// reason in error; the task removes the folder with everything else it holds.
bool PrepareSecondPass(TFFmpeg& task, const std::string& outputName, std::string& error);

// After the task's output is created: the first pass, given to the task to run first. False
// with the reason in error.
bool AttachFirstPass(TFFmpeg& task, std::string& error);

}  // namespace mf
