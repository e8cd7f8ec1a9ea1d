// A source's cover picture kept as the output's cover. The libraries show every kind of cover
// they read (an ID3 APIC frame, an MP4 "covr" atom, a FLAC PICTURE block, a Matroska image
// attachment, an Ogg picture comment) as a video stream of the attached-picture kind whose one
// packet, AVStream::attached_pic, is the image; each container keeps it in its own way.
#include "engine/CoverArt.h"

#include <algorithm>
#include <cstring>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

enum : unsigned { InMp3 = 1, InMp4 = 2, InFlac = 4, InMatroska = 8, InOgg = 16 };
constexpr unsigned InAll = InMp3 | InMp4 | InFlac | InMatroska | InOgg;

struct TCoverContainer {
  const char* Muxer;
  const char* Title;
  TCoverWay Way;
  unsigned Bit;
};

// Not here: WebM, whose muxer drops attachments with no more than a warning, and QuickTime,
// whose muxer writes no cover atom and drops the picture without a word.
constexpr TCoverContainer CoverContainers[] = {
    {"mp3", "MP3", TCoverWay::PictureStream, InMp3},
    {"mp4", "MP4", TCoverWay::PictureStream, InMp4},
    {"ipod", "M4A", TCoverWay::PictureStream, InMp4},
    {"flac", "FLAC", TCoverWay::PictureStream, InFlac},
    {"matroska", "Matroska", TCoverWay::Attachment, InMatroska},
    {"ogg", "Ogg", TCoverWay::PictureComment, InOgg},
    {"oga", "Ogg", TCoverWay::PictureComment, InOgg},
    {"opus", "Opus", TCoverWay::PictureComment, InOgg},
};

struct TCoverPicture {
  const char* Codec;
  const char* Title;
  const char* MimeType;
  const char* FileName;  // of a Matroska attachment: the name players look for
  unsigned Containers;
};

// The picture formats a cover may have, and the containers that keep each, as found by
// writing each and reading it back: the MP4 muxer has no tag for GIF and the FLAC muxer
// refuses it; the Matroska reader takes a BMP attachment for a plain file, not a cover. Ogg
// gets the two formats every player reads from its comment. Anything else is dropped or
// refused by the muxers, some of them (FLAC) with only a line in the log.
constexpr TCoverPicture CoverPictures[] = {
    {"mjpeg", "JPEG", "image/jpeg", "cover.jpg", InAll},
    {"png", "PNG", "image/png", "cover.png", InAll},
    {"bmp", "BMP", "image/bmp", "cover.bmp", InMp3 | InMp4 | InFlac},
    {"gif", "GIF", "image/gif", "cover.gif", InMp3 | InMatroska},
};

const TCoverContainer* ContainerOf(const std::string& muxerName) {
  for (const TCoverContainer& container : CoverContainers)
    if (muxerName == container.Muxer) return &container;
  return nullptr;
}

const TCoverPicture* PictureOf(const std::string& codec) {
  for (const TCoverPicture& picture : CoverPictures)
    if (codec == picture.Codec) return &picture;
  return nullptr;
}

// The Ogg comment holds the whole picture, base64, in one header packet: a picture this large
// is no cover.
constexpr int MaxCommentPictureBytes = 16 << 20;

// The FLAC picture block (METADATA_BLOCK_PICTURE) of a front cover: big-endian 32-bit fields,
// each text after its length.
std::string FlacPictureBlock(const TCoverPicture& kind, const std::string& description, const AVCodecParameters& par,
                             const AVPacket& image) {
  std::string block;
  const auto put32 = [&block](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) block.push_back(static_cast<char>((value >> shift) & 0xFF));
  };
  const auto putText = [&](const std::string& text) {
    put32(static_cast<uint32_t>(text.size()));
    block += text;
  };
  put32(3);  // front cover
  putText(kind.MimeType);
  putText(description);
  put32(static_cast<uint32_t>(std::max(par.width, 0)));
  put32(static_cast<uint32_t>(std::max(par.height, 0)));
  // Bits per pixel when the reading found the picture's format, else 0 (unknown); the count of
  // a palette's colours is not known without decoding, and 0 says the same.
  const AVPixFmtDescriptor* format = ff::av_pix_fmt_desc_get(static_cast<AVPixelFormat>(par.format));
  put32(format ? static_cast<uint32_t>(ff::av_get_bits_per_pixel(format)) : 0);
  put32(0);
  put32(static_cast<uint32_t>(image.size));
  block.append(reinterpret_cast<const char*>(image.data), static_cast<size_t>(image.size));
  return block;
}

// The tags a cover stream carries: the source's description, and what the muxer needs to
// know the picture by.
TDictionaryPtr CoverTags(const AVStream& source, const TCoverPicture& kind, TCoverWay way) {
  AVDictionary* tags = nullptr;
  int result = 0;
  // The ID3 and FLAC muxers take the picture's type from "comment": the output's cover is its
  // front cover, whatever the source called it.
  if (way == TCoverWay::PictureStream) result = ff::av_dict_set(&tags, "comment", "Cover (front)", 0);
  if (way == TCoverWay::Attachment && result >= 0) result = ff::av_dict_set(&tags, "filename", kind.FileName, 0);
  if (way == TCoverWay::Attachment && result >= 0) result = ff::av_dict_set(&tags, "mimetype", kind.MimeType, 0);
  const AVDictionaryEntry* title = ff::av_dict_get(source.metadata, "title", nullptr, 0);
  if (title && result >= 0) result = ff::av_dict_set(&tags, "title", title->value, 0);
  TDictionaryPtr owned(tags);
  if (result < 0) throw FFMpegException("Not enough memory for the cover picture");
  return owned;
}

}  // namespace

TCoverWay CoverWayOf(const std::string& muxerName) {
  const TCoverContainer* container = ContainerOf(muxerName);
  return container ? container->Way : TCoverWay::None;
}

std::string CoverRefusal(const std::string& muxerName, const std::string& pictureCodec) {
  const TCoverContainer* container = ContainerOf(muxerName);
  if (!container) return FormatMessage("An output of the %s format cannot hold a cover picture", {muxerName});
  const TCoverPicture* picture = PictureOf(pictureCodec);
  if (!picture || !(picture->Containers & container->Bit))
    return FormatMessage("The cover is a %s picture, which the %s container cannot hold as its cover",
                         {picture ? picture->Title : pictureCodec.c_str(), container->Title});
  return "";
}

void TCustomFFmpeg::NewCoverStream(AVFormatContext* output, const TStreamPick& pick) {
  const AVStream* picked = PickedSource(pick);
  if (!picked) throw FFMpegException(FormatMessage("The source has no stream #%d.%d", {pick.File, pick.Stream}));
  const AVStream& source = *picked;
  // Only a picture the source itself calls its cover: a video stream of one picture (a still
  // in a Matroska file, an image file) is a film, and its packet is not at hand before the run.
  if (source.codecpar->codec_type != AVMEDIA_TYPE_VIDEO || !(source.disposition & AV_DISPOSITION_ATTACHED_PIC))
    throw FFMpegException(
        FormatMessage("Stream #%d.%d is not a cover picture of its file, so it cannot be kept as the cover",
                      {pick.File, pick.Stream}));
  const AVPacket& image = source.attached_pic;
  if (!image.data || image.size <= 0)
    throw FFMpegException(FormatMessage("The cover picture of stream #%d.%d is empty", {pick.File, pick.Stream}));
  const std::string muxer = output->oformat->name;
  const std::string codec = ff::avcodec_get_name(source.codecpar->codec_id);
  if (const std::string refusal = CoverRefusal(muxer, codec); !refusal.empty()) throw FFMpegException(refusal);
  const TCoverWay way = CoverWayOf(muxer);
  const TCoverPicture& kind = *PictureOf(codec);

  if (way == TCoverWay::PictureComment) {
    // The Ogg muxer writes the format's tags into every stream's comment header (a stream's
    // own tag of the same name wins), so the picture goes there whatever streams come after.
    if (image.size > MaxCommentPictureBytes)
      throw FFMpegException(
          FormatMessage("The cover picture of stream #%d.%d is too large for an Ogg comment (%d bytes)",
                        {pick.File, pick.Stream, image.size}));
    const AVDictionaryEntry* title = ff::av_dict_get(source.metadata, "title", nullptr, 0);
    const std::string block = FlacPictureBlock(kind, title ? title->value : "", *source.codecpar, image);
    std::string text(AV_BASE64_SIZE(block.size()), '\0');
    if (!ff::av_base64_encode(text.data(), static_cast<int>(text.size()),
                              reinterpret_cast<const uint8_t*>(block.data()), static_cast<int>(block.size())))
      throw FFMpegException("The cover picture cannot be written as a comment");
    text.resize(std::strlen(text.c_str()));
    if (ff::av_dict_set(&output->metadata, "METADATA_BLOCK_PICTURE", text.c_str(), 0) < 0)
      throw FFMpegException("Not enough memory for the cover picture");
    return;
  }

  // Everything that can fail comes before the stream is added.
  TOutputStreamSetup setup;
  setup.StreamCopy = true;
  setup.Cover = true;
  setup.SourceFile = pick.File;
  setup.SourceStream = pick.Stream;
  setup.Encoder.reset(ff::avcodec_alloc_context3(nullptr));
  if (!setup.Encoder) throw FFMpegException("Could not alloc stream");
  const AVMediaType type = way == TCoverWay::Attachment ? AVMEDIA_TYPE_ATTACHMENT : AVMEDIA_TYPE_VIDEO;
  setup.Encoder->codec_type = type;
  TDictionaryPtr tags = CoverTags(source, kind, way);
  // The Matroska muxer writes an attachment's data from its extradata, at the header.
  TAvPtr<uint8_t> attached;
  if (way == TCoverWay::Attachment) {
    attached.reset(
        static_cast<uint8_t*>(ff::av_mallocz(static_cast<size_t>(image.size) + AV_INPUT_BUFFER_PADDING_SIZE)));
    if (!attached) throw FFMpegException("Not enough memory for the cover picture");
    std::memcpy(attached.get(), image.data, static_cast<size_t>(image.size));
  }

  AVStream* stream = AddStream(output, SetupsOf(output), std::move(setup));
  AVCodecParameters* par = stream->codecpar;
  par->codec_type = type;
  par->codec_id = source.codecpar->codec_id;
  par->codec_tag = 0;
  par->width = source.codecpar->width;
  par->height = source.codecpar->height;
  par->format = source.codecpar->format;
  if (attached) {
    par->extradata = attached.release();  // the parameters free it
    par->extradata_size = image.size;
  }
  stream->disposition = AV_DISPOSITION_ATTACHED_PIC;
  stream->time_base = AVRational{1, 90000};
  stream->metadata = tags.release();  // the stream frees it
}

void TCustomFFmpeg::WriteCovers() {
  // Right after the headers and once: the MP3 and FLAC muxers hold the sound back until
  // every picture stream has given its picture, and keep only the first.
  for (const auto& ostPtr : OutputStreams) {
    TOutputStreamState& ost = *ostPtr;
    if (!ost.Cover || ost.Stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    TPacketPtr packet(ff::av_packet_alloc());
    if (!packet || ff::av_packet_ref(packet.get(), &InputStreams[ost.SourceIndex]->Stream->attached_pic) < 0)
      FailPreparation("Not enough memory for the cover picture");
    packet->pts = packet->dts = 0;
    packet->duration = 0;
    packet->flags |= AV_PKT_FLAG_KEY;
    packet->pos = -1;
    WritePacket(ost, packet.get());
  }
}

}  // namespace mf
