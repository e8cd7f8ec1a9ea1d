// Run-time binding of libavutil.
#pragma once

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/avstring.h>
#include <libavutil/base64.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/fifo.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/parseutils.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libavutil/time.h>
}

#include <string>

#include "binding/AVUtilEntries.h"
#include "binding/LibraryModule.h"

namespace ff {
// One declaration per MF_AVUTIL_ENTRIES row, inside ff so that it does not clash with the global
// declarations in the headers included above.
MF_AVUTIL_ENTRIES(MF_DECLARE_ENTRY)
}  // namespace ff

namespace mf {

// Made on first call and shared; the load, unload and loaded calls below all go through it.
TLibraryModule& AVUtilHlpr();
// Load failures come back in errorText.
bool LoadLibAVUtil(std::string& errorText, bool versioned, const std::string& folder);
void UnloadLibAVUtil();
bool LibAVUtilLoaded();

}  // namespace mf
