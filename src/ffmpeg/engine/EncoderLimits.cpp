/*
 * Checks an encoder's settings before it is opened and returns a sentence naming the setting and
 * what the encoder would take, or an empty string when no known limit is broken. EncoderRefusal
 * gets a short codec title from CodecTitle, then passes audio to AudioRefusal and video to
 * VideoRefusal; any other type passes. Inside each, the checks run in order and the first one that
 * fails is the answer. SourceDefect, StreamFrameRate and CloseWaitsForAPicture are separate
 * queries and share no state with them.
 */
#include "engine/EncoderLimits.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "binding/AVUtilHlpr.h"

namespace mf {

namespace {

// "a, b or c"
std::string Choices(std::vector<std::string> items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    // Only the last gap gets " or ": {"a","b","c"} gives "a, b or c", one item gives just that
    // item, and an empty list gives "".
    if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}

std::string NumberChoices(std::vector<int> values) {
  // Sorting and dropping duplicates keeps the message short, so a channel list of {2,1,2} reads "1
  // or 2".
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::vector<std::string> items;
  for (const int value : values) items.push_back(std::to_string(value));
  return Choices(items);
}

// Layer II knows fixed bit rates, one table for MPEG-1 sample rates and one for the half rates
// of MPEG-2; the encoder takes nothing in between.
constexpr int Mp2MpegOneKbps[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr int Mp2HalfRateKbps[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

// Windows Media Audio's highest rate.
constexpr int WmaHighestRate = 48000;

// The five picture formats of baseline H.263 (sub-QCIF to 16CIF).
constexpr struct { int Width, Height; } H263Sizes[] = {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}};

std::string AudioRefusal(const AVCodec& codec, const AVCodecContext& enc, const std::string& title) {
  const int rate = enc.sample_rate;
  // What no audio encoder can take, said before the lists below would name a rate of 0 Hz.
  if (rate <= 0) return title + " needs a sample rate, and none is known";
  if (enc.ch_layout.nb_channels <= 0) return title + " needs a number of channels, and none is known";
  if (!ff::av_get_sample_fmt_name(enc.sample_fmt)) return title + " needs a sample format, and none is known";
  if (codec.supported_samplerates) {
    std::vector<int> rates;
    // The codec's rate list ends with a 0, which is not itself a rate.
    for (const int* r = codec.supported_samplerates; *r != 0; ++r) rates.push_back(*r);
    if (std::find(rates.begin(), rates.end(), rate) == rates.end())
      return title + " takes the sample rates " + NumberChoices(rates) + " Hz only, not " + std::to_string(rate) +
             " Hz";
  }
  if ((enc.codec_id == AV_CODEC_ID_WMAV1 || enc.codec_id == AV_CODEC_ID_WMAV2) && rate > WmaHighestRate)
    return title + " takes sample rates up to " + std::to_string(WmaHighestRate) + " Hz only, not " +
           std::to_string(rate) + " Hz";
  if (enc.codec_id == AV_CODEC_ID_MP2 && enc.bit_rate > 0) {
    // Below 32000 Hz the half-rate table applies. At 22050 Hz a bit rate of 40000 passes, but at
    // 44100 Hz the same 40 Kbps is refused, and the message lists 32 to 384.
    const bool halfRate = rate < 32000;
    const std::vector<int> table = halfRate ? std::vector<int>(std::begin(Mp2HalfRateKbps), std::end(Mp2HalfRateKbps))
                                            : std::vector<int>(std::begin(Mp2MpegOneKbps), std::end(Mp2MpegOneKbps));
    // Integer division truncates, so 128500 bit/s is checked as 128 Kbps and passes.
    const int kbps = static_cast<int>(enc.bit_rate / 1000);
    if (std::find(table.begin(), table.end(), kbps) == table.end())
      return title + " at " + std::to_string(rate) + " Hz takes the bit rates " + NumberChoices(table) +
             " Kbps only, not " + std::to_string(kbps) + " Kbps";
  }
  if (codec.ch_layouts) {
    std::vector<int> counts;
    // The layout list ends with a layout of zero channels. Only channel counts are compared, not
    // which channels the layout holds.
    for (const AVChannelLayout* layout = codec.ch_layouts; layout->nb_channels != 0; ++layout)
      counts.push_back(layout->nb_channels);
    const int channels = enc.ch_layout.nb_channels;
    // An empty list means the codec names no counts, so no channel count is refused.
    if (!counts.empty() && std::find(counts.begin(), counts.end(), channels) == counts.end())
      return title + " takes " + NumberChoices(counts) + " channels only, not " + std::to_string(channels);
  }
  return "";
}

std::string VideoRefusal(const AVCodecContext& enc, const std::string& title) {
  if (enc.width <= 0 || enc.height <= 0)
    return title + " needs a picture size, not " + std::to_string(enc.width) + "x" + std::to_string(enc.height);
  if (!ff::av_pix_fmt_desc_get(enc.pix_fmt)) return title + " needs a picture format, and none is known";
  if (enc.time_base.num <= 0 || enc.time_base.den <= 0) return title + " needs a frame rate, and none is known";
  if (enc.codec_id == AV_CODEC_ID_H263) {
    std::vector<std::string> sizes;
    bool known = false;
    // The loop goes on after a match so that the refusal can list all five sizes. Only an exact
    // width and height match passes.
    for (const auto& size : H263Sizes) {
      sizes.push_back(std::to_string(size.Width) + "x" + std::to_string(size.Height));
      known = known || (size.Width == enc.width && size.Height == enc.height);
    }
    if (!known)
      return title + " takes the frame sizes " + Choices(sizes) + " only, not " + std::to_string(enc.width) + "x" +
             std::to_string(enc.height);
  }
  return "";
}

}  // namespace

// Of a family named in one breath ("H.263 / H.263-1996, H.263+ / ...") the first member.
std::string CodecTitle(const AVCodec& codec, AVCodecID id) {
  const AVCodecDescriptor* descriptor = ff::avcodec_descriptor_get(id);
  std::string title = descriptor && descriptor->long_name ? descriptor->long_name
                      : codec.long_name                   ? codec.long_name
                                                          : codec.name;
  // A separator that is absent gives npos, so the smaller found position wins. "H.263 /
  // H.263-1996, H.263+" is cut at 5 to give "H.263". When neither separator is present, npos keeps
  // the whole title.
  return title.substr(0, std::min(title.find(" / "), title.find(", ")));
}

AVRational StreamFrameRate(const AVStream& stream) {
  // r_frame_rate is tried before avg_frame_rate. A rate counts only when both its numerator and
  // denominator are positive.
  for (const AVRational rate : {stream.r_frame_rate, stream.avg_frame_rate})
    if (rate.num > 0 && rate.den > 0) return rate;
  return AVRational{0, 0};
}

std::string SourceDefect(const AVCodecParameters& par) {
  // The format is checked before the size, so one call reports at most one defect. Streams that
  // are neither video nor audio always pass.
  if (par.codec_type == AVMEDIA_TYPE_VIDEO) {
    if (!ff::av_pix_fmt_desc_get(static_cast<AVPixelFormat>(par.format)))
      return "the picture format of the source is unknown";
    if (par.width <= 0 || par.height <= 0)
      return "the picture size of the source is unknown (" + std::to_string(par.width) + "x" +
             std::to_string(par.height) + ")";
  } else if (par.codec_type == AVMEDIA_TYPE_AUDIO) {
    if (!ff::av_get_sample_fmt_name(static_cast<AVSampleFormat>(par.format)))
      return "the sample format of the source is unknown";
    if (par.sample_rate <= 0) return "the sample rate of the source is unknown";
    if (par.ch_layout.nb_channels <= 0) return "the number of channels of the source is unknown";
  }
  return "";
}

bool CloseWaitsForAPicture(const AVCodec& codec) {
  // The match is on the exact encoder name, so any other AV1 encoder returns false.
  return codec.type == AVMEDIA_TYPE_VIDEO && std::strcmp(codec.name, "libsvtav1") == 0;
}

std::string EncoderRefusal(const AVCodec& codec, const AVCodecContext& enc) {
  const std::string title = CodecTitle(codec, enc.codec_id);
  // The branch follows the context's codec_type, not codec.type.
  if (enc.codec_type == AVMEDIA_TYPE_AUDIO) return AudioRefusal(codec, enc, title);
  if (enc.codec_type == AVMEDIA_TYPE_VIDEO) return VideoRefusal(enc, title);
  return "";
}

}  // namespace mf
