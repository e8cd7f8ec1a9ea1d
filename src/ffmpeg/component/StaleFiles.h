// What killed conversions leave beside their outputs, cleared for the layers above, which hand
// the component their outputs' names and never reach into the engine.
#pragma once

#include <string>

namespace mf {

// Removes the part files and pass folders that processes no longer running left in the folder
// outputFile goes to; nothing else is touched. A folder is looked through at most once a
// minute by this process.
void RemoveStaleFilesBeside(const std::string& outputFile);

}  // namespace mf
