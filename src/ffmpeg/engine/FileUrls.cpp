/*
 * Builds and strips the "file:" address prefix, adds the file-only protocol whitelist to open
 * options, and uses stat to give a worded refusal for pipes, folders, devices and sockets before
 * the library opens a name.
 */
#include "engine/FileUrls.h"

#include <sys/stat.h>

#include "binding/MessageFormat.h"

namespace mf {

std::string FileUrl(const std::string& fileName) { return "file:" + fileName; }

void AllowFileProtocolOnly(AVDictionary** options) { ff::av_dict_set(options, "protocol_whitelist", "file", 0); }

std::string NotAMediaFileReason(const std::string& fileName) {
  // stat follows links: a link to a pipe is a pipe to whoever opens it.
  struct stat status {};
  // A failed stat (missing name, no permission) and a regular file both give an empty reason.
  if (::stat(fileName.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return "";
  const char* kind = S_ISFIFO(status.st_mode)   ? "a named pipe"
                     : S_ISDIR(status.st_mode)  ? "a folder"
                     : S_ISCHR(status.st_mode)  ? "a character device"
                     : S_ISBLK(status.st_mode)  ? "a block device"
                     : S_ISSOCK(status.st_mode) ? "a socket"
                                                : nullptr;
  // Any other non-regular type gets the generic wording.
  if (!kind) return FormatMessage("%s: is not a regular file, so not a media file", {fileName});
  return FormatMessage("%s: is %s, not a media file", {fileName, std::string(kind)});
}

std::string FileNameOfUrl(const std::string& url) { return url.rfind("file:", 0) == 0 ? url.substr(5) : url; }

}  // namespace mf
