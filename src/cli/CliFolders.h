// Folders named as inputs: the media files under them, in a stable order, and the sub-folder
// each was found in, which --keep-structure recreates under the output folder.
#pragma once

#include <string>
#include <vector>

#include "CliArguments.h"
#include "profiles/ConversionRequest.h"

namespace mf::cli {

struct TInputFile {
  std::string Path;
  // The file's folder relative to the folder named ("a/b"), or for a file named by a relative
  // path below the working folder that path's folder ("a/b" of "./a/b/x.mkv"); empty for a
  // file at the top of the folder named, or named by any other path.
  std::string SubFolder;
};

struct TFolderReading {
  // Not read, with all under it: the output folder, when it lies in a folder named.
  std::string ExcludedFolder;
  // Files of this extension (".mp3") found where outputs go are left out: in ExcludedFolder
  // and under it (a folder named may be the output folder itself, or hold it), or anywhere
  // when ExcludedFolder is empty and the outputs go beside their sources. A rerun would
  // otherwise take the last run's outputs for sources.
  std::string LeftOutExtension;
};

// How the arguments read folders: the output folder passed over, and the files of the
// profile's extension where the outputs go.
TFolderReading FolderReading(const TArguments& arguments, const TConversionRequest& request);

// Whether folder is where reading's outputs go: ExcludedFolder or a folder under it, and any
// folder when ExcludedFolder is empty.
bool IsOutputsFolder(const std::string& folder, const TFolderReading& reading);

// Whether a file found in a folder is taken: its extension, in any case, is one of those the
// window's Add Folder takes (InputExtensions), and in a folder where the outputs go
// (inOutputsFolder, IsOutputsFolder) not reading.LeftOutExtension.
bool TakesFoundFile(const std::string& name, const TFolderReading& reading, bool inOutputsFolder);

// Each name that is not a folder as it is (whatever its extension: the probe says whether it
// can be read); each folder read with all its sub-folders for the files TakesFoundFile takes.
// A folder's entries are read in name order (letter case aside, then byte by byte), its files
// and sub-folders interleaved; links to folders are not followed, as they may lead out of the
// folder or around in a circle; every folder is read once. A folder named that gives no file
// is given itself, to fail as a folder with nothing to convert. A folder or sub-folder that
// cannot be read is named in problems and the others are still read.
std::vector<TInputFile> CollectInputs(const std::vector<std::string>& names, const TFolderReading& reading,
                                      std::vector<std::string>& problems);

// The files under folder (a folder named, subFolder below it), as CollectInputs reads them.
void AppendFolderFiles(const std::string& top, const std::string& subFolder, const TFolderReading& reading,
                       std::vector<TInputFile>& files, std::vector<std::string>& problems);

// The folder an output goes into: outputFolder with the file's sub-folder under it when the
// structure is kept; empty (beside the source) when outputFolder is.
std::string OutputFolderOf(const TInputFile& file, const std::string& outputFolder, bool keepStructure);

}  // namespace mf::cli
