#include "engine/SubtitleBurner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "binding/CodecLibraries.h"
#include "binding/MessageFormat.h"
#include "engine/FFMpegException.h"

namespace mf {

namespace {

// A subtitle whose end its stream does not give lasts until the next one replaces it.
constexpr int64_t OpenEnd = INT64_MAX;

// libass counts in milliseconds.
constexpr int64_t UsPerMs = 1000;

bool IsTextCodec(const AVCodecDescriptor* descriptor) {
  return descriptor && (descriptor->props & AV_CODEC_PROP_TEXT_SUB);
}

bool IsBitmapCodec(const AVCodecDescriptor* descriptor) {
  return descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB);
}

std::string StreamName(int file, int index) { return FormatMessage("#%d.%d", {file, index}); }

}  // namespace

std::string TSubtitleBurner::Refusal(const AVStream& stream, int file, int index) {
  const AVCodecParameters* par = stream.codecpar;
  if (par->codec_type != AVMEDIA_TYPE_SUBTITLE) {
    const char* kind = ff::av_get_media_type_string(par->codec_type);
    return FormatMessage(
        "Stream %s is not a subtitle stream (it holds %s): only subtitles can be drawn into the pictures",
        {StreamName(file, index), kind ? kind : "unknown data"});
  }
  const AVCodecDescriptor* descriptor = ff::avcodec_descriptor_get(par->codec_id);
  const char* codecName = ff::avcodec_get_name(par->codec_id);
  // A form the libraries do not know has no name to give ("none").
  if (par->codec_id == AV_CODEC_ID_NONE)
    return FormatMessage(
        "The subtitles of stream %s are of a kind this program cannot read, so they cannot be drawn into the pictures",
        {StreamName(file, index)});
  if ((!IsTextCodec(descriptor) && !IsBitmapCodec(descriptor)) || !ff::avcodec_find_decoder(par->codec_id))
    return FormatMessage(
        "The %s subtitles of stream %s cannot be drawn into the pictures: there is no decoder for them",
        {codecName, StreamName(file, index)});
  if (IsTextCodec(descriptor) && !LibAssLoaded()) {
    const std::string why = LibAssLoadError();
    return FormatMessage(
        "The %s subtitles of stream %s cannot be drawn into the pictures: the text renderer (%s) is "
        "not available%s",
        {codecName, StreamName(file, index), AssHlpr().LibraryFileName(), why.empty() ? "" : ": " + why});
  }
  return "";
}

TSubtitleBurner::TSubtitleBurner(const AVStream& stream, int file, int index,
                                 std::function<void(bool, const std::string&)> report)
    : Report(std::move(report)) {
  if (const std::string refusal = Refusal(stream, file, index); !refusal.empty())
    throw FFMpegException(refusal, TFailureCode::RequestRefused);
  const AVCodecParameters* par = stream.codecpar;
  const AVCodec* codec = ff::avcodec_find_decoder(par->codec_id);
  Decoder.reset(ff::avcodec_alloc_context3(codec));
  if (!Decoder || ff::avcodec_parameters_to_context(Decoder.get(), par) < 0)
    throw FFMpegException("Not enough memory to convert this file");
  Decoder->pkt_timebase = stream.time_base;
  if (ff::avcodec_open2(Decoder.get(), codec, nullptr) < 0)
    throw FFMpegException(FormatMessage("Error while opening codec for input stream %s", {StreamName(file, index)}),
                          TFailureCode::SourceDamaged,
                          FormatMessage("the subtitles of stream %s cannot be read", {StreamName(file, index)}));
  Text = IsTextCodec(ff::avcodec_descriptor_get(par->codec_id));
  CanvasWidth = std::max(Decoder->width, 0);
  CanvasHeight = std::max(Decoder->height, 0);
  if (!Text) return;

  AssLibrary.reset(ff::ass_library_init());
  if (!AssLibrary) throw FFMpegException("The text renderer could not be started");
  ff::ass_set_message_cb(AssLibrary.get(), &TSubtitleBurner::ReportMessage, this);
  AssRenderer.reset(ff::ass_renderer_init(AssLibrary.get()));
  if (!AssRenderer) throw FFMpegException("The text renderer could not be started");
  // The system's fonts through fontconfig; a style's font that is not there becomes the
  // nearest one the system has.
  ff::ass_set_fonts(AssRenderer.get(), nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
  AssTrack.reset(ff::ass_new_track(AssLibrary.get()));
  if (!AssTrack) throw FFMpegException("The text renderer could not be started");
  // The decoder's header holds the styles and the play resolution its events are laid out in.
  if (Decoder->subtitle_header && Decoder->subtitle_header_size > 0)
    ff::ass_process_codec_private(AssTrack.get(), reinterpret_cast<char*>(Decoder->subtitle_header),
                                  Decoder->subtitle_header_size);
}

TSubtitleBurner::~TSubtitleBurner() = default;

void TSubtitleBurner::ReportMessage(int level, const char* format, va_list arguments, void* burner) {
  auto* self = static_cast<TSubtitleBurner*>(burner);
  if (!self->Report) return;
  char text[1024];
  std::vsnprintf(text, sizeof text, format, arguments);
  // libass: 0 fatal, 1 error, 2 warning, then information and debugging.
  self->Report(level <= 1, std::string("[libass] ") + text);
}

bool TSubtitleBurner::TakePacket(const AVPacket& packet, int64_t clockOffsetUs) {
  const int64_t at = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
  if (at == AV_NOPTS_VALUE) return true;  // a subtitle without a time cannot be placed
  const int64_t packetUs = ff::av_rescale_q(at, Decoder->pkt_timebase, AV_TIME_BASE_Q) + clockOffsetUs;
  ReadUpTo = std::max(ReadUpTo, packetUs);
  AVSubtitle subtitle{};
  int got = 0;
  if (ff::avcodec_decode_subtitle2(Decoder.get(), &subtitle, &got, const_cast<AVPacket*>(&packet)) < 0) return false;
  if (!got) return true;
  // The rectangles belong to the subtitle until it is freed, on every way out.
  const TScopeExit freeRects([&subtitle] { ff::avsubtitle_free(&subtitle); });
  const int64_t startUs = packetUs + static_cast<int64_t>(subtitle.start_display_time) * UsPerMs;
  const bool endGiven = subtitle.end_display_time != 0 && subtitle.end_display_time != UINT32_MAX &&
                        subtitle.end_display_time > subtitle.start_display_time;
  const int64_t endUs = endGiven ? packetUs + static_cast<int64_t>(subtitle.end_display_time) * UsPerMs : OpenEnd;
  if (Text)
    TakeText(subtitle, startUs, endUs);
  else
    TakeBitmaps(subtitle, startUs, endUs);
  return true;
}

void TSubtitleBurner::TakeText(const AVSubtitle& subtitle, int64_t startUs, int64_t endUs) {
  // A line without an end stays up for a long while rather than not at all.
  const int64_t durationMs = endUs == OpenEnd ? INT32_MAX : (endUs - startUs) / UsPerMs;
  for (unsigned r = 0; r < subtitle.num_rects; ++r) {
    const AVSubtitleRect* rect = subtitle.rects[r];
    if (rect->type != SUBTITLE_ASS || !rect->ass) continue;
    // The decoders give Matroska's form of an event ("ReadOrder,Layer,Style,..."), which is
    // what libass takes one at a time.
    ff::ass_process_chunk(AssTrack.get(), rect->ass, static_cast<int>(std::strlen(rect->ass)), startUs / UsPerMs,
                          durationMs);
  }
}

void TSubtitleBurner::TakeBitmaps(const AVSubtitle& subtitle, int64_t startUs, int64_t endUs) {
  // One picture subtitle is shown at a time: a new one, or an empty one, ends those before it.
  std::erase_if(Shown, [startUs](const TBitmapSubtitle& shown) { return shown.StartUs >= startUs; });
  for (TBitmapSubtitle& shown : Shown) shown.EndUs = std::min(shown.EndUs, startUs);
  TBitmapSubtitle taken;
  taken.StartUs = startUs;
  taken.EndUs = endUs;
  for (unsigned r = 0; r < subtitle.num_rects; ++r) {
    const AVSubtitleRect* rect = subtitle.rects[r];
    if (rect->type != SUBTITLE_BITMAP || rect->w <= 0 || rect->h <= 0 || !rect->data[0] || !rect->data[1]) continue;
    TBitmapRect bitmap;
    bitmap.X = rect->x;
    bitmap.Y = rect->y;
    bitmap.Width = rect->w;
    bitmap.Height = rect->h;
    bitmap.Indices.resize(static_cast<size_t>(rect->w) * static_cast<size_t>(rect->h));
    for (int row = 0; row < rect->h; ++row)
      std::memcpy(bitmap.Indices.data() + static_cast<ptrdiff_t>(row) * rect->w,
                  rect->data[0] + static_cast<ptrdiff_t>(row) * rect->linesize[0], static_cast<size_t>(rect->w));
    const int colours = std::clamp(rect->nb_colors, 0, 256);
    std::memcpy(bitmap.Palette, rect->data[1], static_cast<size_t>(colours) * sizeof(uint32_t));
    taken.Rects.push_back(std::move(bitmap));
  }
  if (!taken.Rects.empty()) Shown.push_back(std::move(taken));
}

void TSubtitleBurner::Draw(const TBlendPicture& picture, const TSourcePlacement& placement, int64_t timeUs) {
  if (Text)
    DrawText(picture, timeUs);
  else
    DrawBitmaps(picture, placement, timeUs);
}

void TSubtitleBurner::DrawText(const TBlendPicture& picture, int64_t timeUs) {
  // Laid out at the picture's own size, so the text is as sharp as the encoder can keep it.
  if (picture.Width != FrameWidth || picture.Height != FrameHeight) {
    FrameWidth = picture.Width;
    FrameHeight = picture.Height;
    ff::ass_set_frame_size(AssRenderer.get(), FrameWidth, FrameHeight);
    ff::ass_set_storage_size(AssRenderer.get(), FrameWidth, FrameHeight);
  }
  int changed = 0;
  const ASS_Image* image = ff::ass_render_frame(AssRenderer.get(), AssTrack.get(), timeUs / UsPerMs, &changed);
  const bool fullRange = FullRangeFormat(picture.Format);
  for (; image; image = image->next) {
    if (image->w <= 0 || image->h <= 0) continue;
    // 0xRRGGBBTT, the last byte the colour's transparency; the bitmap is each pixel's coverage.
    const int transparency = static_cast<int>(image->color & 0xFF);
    const TOverlayPixel colour = OverlayColor(static_cast<int>(image->color >> 24), (image->color >> 16) & 0xFF,
                                              (image->color >> 8) & 0xFF, 255 - transparency, fullRange);
    Overlay.resize(static_cast<size_t>(image->w) * static_cast<size_t>(image->h));
    for (int row = 0; row < image->h; ++row) {
      const unsigned char* coverage = image->bitmap + static_cast<ptrdiff_t>(row) * image->stride;
      TOverlayPixel* out = Overlay.data() + static_cast<ptrdiff_t>(row) * image->w;
      for (int column = 0; column < image->w; ++column) {
        out[column] = colour;
        out[column].A = static_cast<uint8_t>((coverage[column] * colour.A + 127) / 255);
      }
    }
    BlendOverlay(picture, image->dst_x, image->dst_y, image->w, image->h, Overlay.data(), image->w);
  }
}

void TSubtitleBurner::DrawBitmaps(const TBlendPicture& picture, const TSourcePlacement& placement, int64_t timeUs) {
  // The pictures come in time order: what is over now is over for the later ones too.
  std::erase_if(Shown, [timeUs](const TBitmapSubtitle& shown) { return shown.EndUs <= timeUs; });
  if (placement.CroppedWidth <= 0 || placement.CroppedHeight <= 0 || placement.Width <= 0 || placement.Height <= 0)
    return;
  // The canvas covers the whole source picture; the crop cuts both, the scale and the padding
  // move both onto the picture drawn into.
  const int canvasWidth = CanvasWidth > 0 ? CanvasWidth : placement.SourceWidth;
  const int canvasHeight = CanvasHeight > 0 ? CanvasHeight : placement.SourceHeight;
  if (canvasWidth <= 0 || canvasHeight <= 0) return;
  const double scaleX =
      static_cast<double>(placement.SourceWidth) / canvasWidth * placement.Width / placement.CroppedWidth;
  const double scaleY =
      static_cast<double>(placement.SourceHeight) / canvasHeight * placement.Height / placement.CroppedHeight;
  const auto toPictureX = [&](double canvasX) {
    return (canvasX * placement.SourceWidth / canvasWidth - placement.CropLeft) * placement.Width /
               placement.CroppedWidth +
           placement.Left;
  };
  const auto toPictureY = [&](double canvasY) {
    return (canvasY * placement.SourceHeight / canvasHeight - placement.CropTop) * placement.Height /
               placement.CroppedHeight +
           placement.Top;
  };
  const bool fullRange = FullRangeFormat(picture.Format);
  for (const TBitmapSubtitle& shown : Shown) {
    if (shown.StartUs > timeUs) continue;
    for (const TBitmapRect& rect : shown.Rects) {
      TOverlayPixel colours[256];
      for (int i = 0; i < 256; ++i) {
        const uint32_t argb = rect.Palette[i];
        colours[i] = OverlayColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24, fullRange);
      }
      const int left = static_cast<int>(std::lround(toPictureX(rect.X)));
      const int top = static_cast<int>(std::lround(toPictureY(rect.Y)));
      const int right = static_cast<int>(std::lround(toPictureX(rect.X + rect.Width)));
      const int bottom = static_cast<int>(std::lround(toPictureY(rect.Y + rect.Height)));
      // Only the part inside the picture is made: a damaged stream's rectangle may be huge.
      const int fromX = std::max(left, 0), toX = std::min(right, picture.Width);
      const int fromY = std::max(top, 0), toY = std::min(bottom, picture.Height);
      if (fromX >= toX || fromY >= toY) continue;
      const int width = toX - fromX, height = toY - fromY;
      // Nearest neighbour: each pixel of the picture takes the bitmap's pixel under its centre.
      Overlay.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
      for (int row = 0; row < height; ++row) {
        const int sourceRow = std::clamp(static_cast<int>((fromY + row - top + 0.5) / scaleY), 0, rect.Height - 1);
        const uint8_t* indices = rect.Indices.data() + static_cast<ptrdiff_t>(sourceRow) * rect.Width;
        TOverlayPixel* out = Overlay.data() + static_cast<ptrdiff_t>(row) * width;
        for (int column = 0; column < width; ++column) {
          const int sourceColumn =
              std::clamp(static_cast<int>((fromX + column - left + 0.5) / scaleX), 0, rect.Width - 1);
          out[column] = colours[indices[sourceColumn]];
        }
      }
      BlendOverlay(picture, fromX, fromY, width, height, Overlay.data(), width);
    }
  }
}

}  // namespace mf
