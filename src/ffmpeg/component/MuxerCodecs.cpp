#include "component/MuxerCodecs.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "binding/CodecLibraries.h"
#include "engine/FFMpegException.h"

namespace mf {

namespace {

// The library's own answer names codecs the muxer knows a tag for, and these among them it
// then refuses to write unless experimental features are allowed.
struct TExperimentalCodec {
  std::string_view Muxer;
  std::string_view Codec;
};
constexpr TExperimentalCodec ExperimentalCodecs[] = {{"mp4", "flac"}, {"mp4", "truehd"}, {"mov", "truehd"}};

}  // namespace

bool MuxerStoresCodec(const std::string& muxerName, const std::string& codecName) {
  if (!LibAVCodecLoaded()) throw FFMpegException("LibAVCodec not loaded.");
  if (!LibAVFormatLoaded()) throw FFMpegException("LibAVFormat not loaded.");
  const AVOutputFormat* muxer = ff::av_guess_format(muxerName.c_str(), nullptr, nullptr);
  const AVCodecDescriptor* codec = ff::avcodec_descriptor_get_by_name(codecName.c_str());
  if (muxer == nullptr || codec == nullptr) return false;
  const bool experimental =
      std::any_of(std::begin(ExperimentalCodecs), std::end(ExperimentalCodecs),
                  [&](const TExperimentalCodec& row) { return row.Muxer == muxerName && row.Codec == codecName; });
  // 1: stored; 0: not; below 0: the muxer cannot tell, which counts as not.
  return !experimental && ff::avformat_query_codec(muxer, codec->id, FF_COMPLIANCE_NORMAL) == 1;
}

}  // namespace mf
