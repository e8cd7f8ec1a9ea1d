// How a file name reaches the library. A name is always a plain file: "concat:a|b",
// "file:x.mp4" or "http://..." given as a name must open the file of that name, never
// another protocol or another file. So every name is prefixed with "file:" (the file
// protocol strips one prefix and opens the rest literally), and every open carries a
// protocol whitelist of "file" alone.
#pragma once

#include <string>

#include "binding/CodecLibraries.h"

namespace mf {

// The library address of a file name.
std::string FileUrl(const std::string& fileName);
// The file name of such an address (an address without the prefix as it is).
std::string FileNameOfUrl(const std::string& url);

// Adds the file-only protocol whitelist to *options (creating the dictionary when null).
void AllowFileProtocolOnly(AVDictionary** options);

// Why fileName cannot be read as a media file before the library is given it: a named pipe
// (opening one waits for a writer), a device, a folder or a socket, in words naming what it
// is ("/tmp/p: is a named pipe, not a media file"). Empty for a regular file, and for a name
// that cannot be looked at (missing, no permission): the library's open then says why.
std::string NotAMediaFileReason(const std::string& fileName);

}  // namespace mf
