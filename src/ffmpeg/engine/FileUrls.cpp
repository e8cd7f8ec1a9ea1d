#include "FileUrls.h"

namespace mf {

std::string FileUrl(const std::string& fileName) { return "file:" + fileName; }

void AllowFileProtocolOnly(AVDictionary** options) { ff::av_dict_set(options, "protocol_whitelist", "file", 0); }

}  // namespace mf
