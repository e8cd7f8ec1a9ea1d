/*
 * Removes stale part files from an output's folder through the engine.
 */
#include "component/StaleFiles.h"

#include "engine/Publishing.h"

namespace mf {

void RemoveStaleFilesBeside(const std::string& outputFile) { RemoveStalePartFilesNowAndThen(FolderOf(outputFile)); }

}  // namespace mf
