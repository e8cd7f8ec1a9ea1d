// One subtitle stream drawn into pictures: its packets are decoded as its file is read, what
// they show is kept with its times, and each picture gets what is shown at its time. Text
// subtitles are laid out by libass at the picture's own size; picture subtitles (DVD, Blu-ray,
// DVB) are their palette bitmaps, scaled from the subtitle's canvas onto the picture.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/EnginePointers.h"
#include "engine/PictureBlend.h"

struct AVPacket;
struct AVStream;
struct AVSubtitle;

namespace mf {

// Where the source picture lies in the picture drawn into: the source's whole size, the part
// the crop keeps, and the area that part was scaled into (inside the padding).
struct TSourcePlacement {
  int SourceWidth = 0, SourceHeight = 0;
  int CropLeft = 0, CropTop = 0, CroppedWidth = 0, CroppedHeight = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TSubtitleBurner {
 public:
  // Why the stream's subtitles cannot be drawn, in words ("Stream #0.1 is not a subtitle
  // stream ..."); empty when they can. file and stream name it in the words.
  static std::string Refusal(const AVStream& stream, int file, int index);

  // Opens the stream's own decoder (and, for text, the renderer with the decoder's style
  // header); raises FFMpegException in words. The stream outlives the burner. report gets the
  // renderer's messages: true for its errors.
  TSubtitleBurner(const AVStream& stream, int file, int index, std::function<void(bool, const std::string&)> report);
  ~TSubtitleBurner();
  TSubtitleBurner(const TSubtitleBurner&) = delete;
  TSubtitleBurner& operator=(const TSubtitleBurner&) = delete;

  // Decodes one packet of the stream as read; clockOffsetUs moves its time onto the clock of
  // the pictures. False when the packet cannot be decoded.
  bool TakePacket(const AVPacket& packet, int64_t clockOffsetUs);
  // The start of the last packet taken, on the pictures' clock (microseconds); the lowest
  // value before the first.
  int64_t ReadUpToUs() const { return ReadUpTo; }
  // Draws what is shown at timeUs (the pictures' clock) into the picture.
  void Draw(const TBlendPicture& picture, const TSourcePlacement& placement, int64_t timeUs);

 private:
  struct TBitmapRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    std::vector<uint8_t> Indices;  // Width x Height palette indices
    uint32_t Palette[256] = {};    // 0xAARRGGBB
  };
  struct TBitmapSubtitle {
    int64_t StartUs = 0, EndUs = 0;
    std::vector<TBitmapRect> Rects;
  };

  void TakeBitmaps(const AVSubtitle& subtitle, int64_t startUs, int64_t endUs);
  void TakeText(const AVSubtitle& subtitle, int64_t startUs, int64_t endUs);
  void DrawBitmaps(const TBlendPicture& picture, const TSourcePlacement& placement, int64_t timeUs);
  void DrawText(const TBlendPicture& picture, int64_t timeUs);
  static void ReportMessage(int level, const char* format, va_list arguments, void* burner);

  TCodecContextPtr Decoder;
  bool Text = false;
  int CanvasWidth = 0, CanvasHeight = 0;  // of picture subtitles; 0: the source picture's
  int64_t ReadUpTo = INT64_MIN;
  std::vector<TBitmapSubtitle> Shown;  // picture subtitles not yet over, by start
  std::vector<TOverlayPixel> Overlay;  // reused for every rectangle drawn
  std::function<void(bool, const std::string&)> Report;
  // The track and the renderer go before the library that made them.
  TAssLibraryPtr AssLibrary;
  TAssRendererPtr AssRenderer;
  TAssTrackPtr AssTrack;
  int FrameWidth = 0, FrameHeight = 0;  // the renderer's frame size
};

}  // namespace mf
