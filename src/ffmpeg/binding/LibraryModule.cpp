/*
 * Opens one shared library with dlopen and fills its typed entry-point pointers from the table,
 * recording a formatted error on the first failure. The handle and the bound flag live on the
 * module, so a later Load skips the dlopen once a handle exists.
 */
#include "binding/LibraryModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "binding/MessageFormat.h"

namespace mf {

TLibraryModule::TLibraryModule(TFileNameRule fileNameRule, std::vector<TEntryPoint> entryPoints)
    : FileNameRule(fileNameRule), Entries(std::move(entryPoints)) {}

std::string ResolveLibraryPath(const std::string& folder, const std::string& fileName) {
  if (folder.empty()) return fileName;
  std::error_code ec;
  const auto local = std::filesystem::path(folder) / fileName;
  // An error from exists reads as absent and falls back to the bare name. A copy in the folder is
  // taken whenever it exists.
  if (std::filesystem::exists(local, ec)) return local.string();
  return fileName;
}

static std::string LastDlError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

bool TLibraryModule::Load(std::string& errorText, bool versioned, const std::string& folder) {
  // Versioned is stored before the name is derived, so LibraryFileName and the error text follow
  // this attempt's rule.
  Versioned = versioned;
  const std::string fileName = LibraryFileName();
  bool failed = false;
  if (!Handle) {
    dlerror();
    // Never unmapped: the libraries and their dependencies register exit handlers and
    // thread-local destructors that would point into freed code; unloading drops our handle.
    Handle = dlopen(ResolveLibraryPath(folder, fileName).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!Handle) {
      LoadError = FormatMessage("Load libraray %s error: %s", {fileName, LastDlError()});
      failed = true;
    }
  }
  if (Handle && !Bound) {
    for (const TEntryPoint& entry : Entries) {
      // Cleared for each symbol so LastDlError describes this lookup; a null address counts as
      // missing.
      dlerror();
      void* address = dlsym(Handle, entry.Name);
      if (!address) {
        LoadError = FormatMessage("Load function %s@%s error: %s", {entry.Name, fileName, LastDlError()});
        failed = true;
        break;
      }
      entry.Set(address);
    }
    // Bound stays false after a partly filled table, so the next call looks up every entry again.
    if (!failed) Bound = true;
  }
  if (failed || !Handle) {
    errorText = LoadError;
    return false;
  }
  return true;
}

void TLibraryModule::Unload() {
  if (!Handle) return;
  dlclose(Handle);
  Handle = nullptr;
  Bound = false;
}

}  // namespace mf
