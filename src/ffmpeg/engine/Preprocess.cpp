// Every decoded picture once, before any output stream sees it: deinterlacing, the host's
// custom hook on a 24-bit picture, and the video hook modules.
#include <algorithm>
#include <cstring>
#include <new>

#include "engine/FFmpeg.h"
#include "engine/HookBitmap.h"
#include "engine/PictureOps.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace mf {

namespace {
// The 24-bit layout that the custom hook's bitmap is filled from and read back into. A picture in
// any other format goes through two conversions per call.
constexpr AVPixelFormat HookRgbFormat = AV_PIX_FMT_BGR24;
constexpr int HookScaleFlags = 4;  // bicubic
}  // namespace

// Returns true only when the picture's planes were pointed at the working copy in
// RunBuffers.HookBuffer. False leaves the picture untouched, either because nothing changed it or
// because the copy could not be allocated. The copy lives in a per-run buffer, so the new pointers
// are only good until the next call reuses or grows it.
bool TCustomFFmpeg::PreprocessVideoFrame(TInputStreamState& ist, AVFrame* picture) {
  // Counted on every call, even when no hook runs, so the number handed to the custom hook is the
  // decoded picture's ordinal.
  ++HookFrameCounter;
  const int w = picture->width, h = picture->height;
  const auto fmt = static_cast<AVPixelFormat>(picture->format);
  // The hooks count from the run's part, as the outputs do.
  const int64_t pts = ist.Pts - PartClockShiftUs;

  // The verdict for the modules.
  if (!CustomHookHandler && UsingVideoHooks) {
    // When a host callback is set, it picks the action itself. Any exception it throws counts as a
    // request to stop, and stopping turns the modules off for all later pictures.
    if (BeforeHookHandler) {
      EnterStep(TStallSteps::Hook);
      try {
        BeforeHookHandler(this, pts, HookAction);
      } catch (const std::exception& e) {
        Log(TEngineLogLevel::Error, std::string("Error occurs OnBeforeHook: ") + e.what());
        HookAction = haStop;
      } catch (...) {
        Log(TEngineLogLevel::Error, "Error occurs OnBeforeHook: unknown error");
        HookAction = haStop;
      }
      if (HookAction == haStop) UsingVideoHooks = false;
    } else if (HookRangeCount > 0) {
      // The search resumes at the last matching range and only moves forward. A picture between
      // ranges is ignored. With ranges [0,10] and [20,30], pts 15 gives ignore, pts 25 moves the
      // cursor to 1, and pts 35 stops for good because it is past the end of the last range.
      HookAction = haIgnore;
      for (int r = HookRangeCursor; r < HookRangeCount; ++r) {
        const THookTimeRange& range = HookTimeRanges[static_cast<size_t>(r)];
        if (range.Start <= pts && pts <= range.End) {
          HookRangeCursor = r;
          HookAction = haContinue;
          break;
        }
        if (r == HookRangeCount - 1 && range.End < pts) {
          HookAction = haStop;
          UsingVideoHooks = false;
        }
      }
    }
  }

  // A working copy only when something will change the picture: the decoder may still
  // predict later pictures from its buffer, so nothing is ever written into that.
  uint8_t* work[4] = {picture->data[0], picture->data[1], picture->data[2], picture->data[3]};
  int workLinesize[4] = {picture->linesize[0], picture->linesize[1], picture->linesize[2], picture->linesize[3]};
  // A custom handler runs on every picture regardless of the verdict; the modules run only on
  // continue.
  const bool hooksRun = CustomHookHandler || (UsingVideoHooks && HookAction == haContinue);
  bool copied = false;
  if (Deinterlace || hooksRun) {
    // Tightly packed planes (alignment 1), matching the fill below.
    const int size = ff::av_image_get_buffer_size(fmt, w, h, 1);
    uint8_t* copy[4] = {};
    int copyLinesize[4] = {};
    bool allocated = size > 0;
    // The buffer only grows, so a picture the same size or smaller reuses it without a new
    // allocation.
    if (allocated && RunBuffers.HookBuffer.size() < static_cast<size_t>(size)) {
      try {
        RunBuffers.HookBuffer.resize(static_cast<size_t>(size));
      } catch (const std::bad_alloc&) {
        allocated = false;
      }
    }
    // Failing here skips deinterlacing and hooks for this picture and leaves it as decoded.
    if (!allocated || ff::av_image_fill_arrays(copy, copyLinesize, RunBuffers.HookBuffer.data(), fmt, w, h, 1) < 0) {
      Log(TEngineLogLevel::Error, "hook buf malloc error.");
      return false;
    }
    bool deinterlaced = false;
    if (Deinterlace) {
      // Reads the decoder's planes and writes only into the copy.
      deinterlaced = DeinterlacePicture(copy, copyLinesize, picture->data, picture->linesize, fmt, w, h) >= 0;
      if (!deinterlaced) Log(TEngineLogLevel::Error, "deinterlace error.");
    }
    // Without deinterlacing the picture goes on as decoded; hooks still get a copy to paint on.
    if (!deinterlaced && hooksRun)
      ff::av_image_copy(copy, copyLinesize, const_cast<const uint8_t**>(picture->data), picture->linesize, fmt, w, h);
    // If deinterlacing failed and no hook runs, work still points at the decoder's planes and
    // copied stays false.
    if (deinterlaced || hooksRun) {
      std::copy_n(copy, 4, work);
      std::copy_n(copyLinesize, 4, workLinesize);
      copied = true;
    }
  }

  if (CustomHookHandler) {
    RunCustomHook(work, workLinesize, fmt, w, h, pts);
  } else if (UsingVideoHooks && HookAction == haContinue) {
    // The modules may replace the plane pointers in this struct, so they are taken back into work
    // afterwards.
    MfHookPicture hookPicture{};
    std::copy_n(work, 4, hookPicture.data);
    std::copy_n(workLinesize, 4, hookPicture.linesize);
    EnterStep(TStallSteps::Hook);
    ProcessFrameHooks(FirstHook.get(), &hookPicture, fmt, w, h, pts);
    std::copy_n(hookPicture.data, 4, work);
    std::copy_n(hookPicture.linesize, 4, workLinesize);
  }

  if (!copied) return false;
  for (int p = 0; p < 4; ++p) {
    picture->data[p] = work[p];
    picture->linesize[p] = workLinesize[p];
  }
  return true;
}

// Converts to BGR24 when needed, copies rows into the shared bitmap, lets the host edit it, and
// converts back into work only if the handler leaves update set. A conversion-context failure or a
// handler setting stop detaches the handler.
void TCustomFFmpeg::RunCustomHook(uint8_t* const work[4], const int workLinesize[4], AVPixelFormat fmt, int w, int h,
                                  int64_t pts) {
  if (!RunBuffers.HookBitmap) RunBuffers.HookBitmap = std::make_unique<THookBitmap>();
  // Resized only when the picture size changes, so the bitmap persists across pictures.
  if (RunBuffers.HookBitmap->Width != w || RunBuffers.HookBitmap->Height != h) RunBuffers.HookBitmap->Resize(w, h);
  bool stop = false;
  uint8_t* rgb[4] = {work[0], work[1], work[2], work[3]};
  int rgbLinesize[4] = {workLinesize[0], workLinesize[1], workLinesize[2], workLinesize[3]};
  // A BGR24 picture is handed over in place: rgb aliases work, so the copy-back writes straight
  // into the picture.
  if (fmt != HookRgbFormat) {
    const int size = ff::av_image_get_buffer_size(HookRgbFormat, w, h, 1);
    if (size > 0 && RunBuffers.RgbBuffer.size() < static_cast<size_t>(size))
      RunBuffers.RgbBuffer.resize(static_cast<size_t>(size));
    ff::av_image_fill_arrays(rgb, rgbLinesize, RunBuffers.RgbBuffer.data(), HookRgbFormat, w, h, 1);
    // The cached context is released into sws_getCachedContext and the returned one taken back, so
    // it is rebuilt only when sizes or formats change.
    RunBuffers.ToRgbContext.reset(ff::sws_getCachedContext(RunBuffers.ToRgbContext.release(), w, h, fmt, w, h,
                                                           HookRgbFormat, HookScaleFlags, nullptr, nullptr, nullptr));
    if (RunBuffers.ToRgbContext) {
      ff::sws_scale(RunBuffers.ToRgbContext.get(), work, workLinesize, 0, h, rgb, rgbLinesize);
    } else {
      Log(TEngineLogLevel::Error, "Cannot initialize the toRGB conversion context");
      stop = true;
    }
  }
  if (!stop) {
    // Rows are copied at the narrower of the two strides so neither buffer is overrun. A 640-wide
    // BGR24 plane at alignment 1 has 1920-byte lines.
    const size_t rowBytes = static_cast<size_t>(std::min(rgbLinesize[0], RunBuffers.HookBitmap->Stride));
    for (int r = 0; r < h; ++r)
      std::memcpy(RunBuffers.HookBitmap->ScanLine(r), rgb[0] + static_cast<ptrdiff_t>(r) * rgbLinesize[0], rowBytes);
    bool update = true;
    EnterStep(TStallSteps::Hook);
    {
      // The bitmap's lock is held for the whole host call.
      std::lock_guard<std::mutex> lock(RunBuffers.HookBitmap->Lock);
      try {
        CustomHookHandler(this, *RunBuffers.HookBitmap, HookFrameCounter, pts, update, stop);
      } catch (const std::exception& e) {
        Log(TEngineLogLevel::Error, std::string("Error occurs OnCustomHook: ") + e.what());
        // A throwing handler leaves the picture as it was, since nothing is copied back. The
        // exception alone does not detach the handler.
        update = false;
      } catch (...) {
        Log(TEngineLogLevel::Error, "Error occurs OnCustomHook: unknown error");
        update = false;
      }
    }
    if (update) {
      for (int r = 0; r < h; ++r)
        std::memcpy(rgb[0] + static_cast<ptrdiff_t>(r) * rgbLinesize[0], RunBuffers.HookBitmap->ScanLine(r), rowBytes);
      if (fmt != HookRgbFormat) {
        RunBuffers.FromRgbContext.reset(ff::sws_getCachedContext(RunBuffers.FromRgbContext.release(), w, h,
                                                                 HookRgbFormat, w, h, fmt, HookScaleFlags, nullptr,
                                                                 nullptr, nullptr));
        if (RunBuffers.FromRgbContext) {
          ff::sws_scale(RunBuffers.FromRgbContext.get(), rgb, rgbLinesize, 0, h, work, workLinesize);
        } else {
          Log(TEngineLogLevel::Error, "Cannot initialize the fromRGB conversion context");
          stop = true;
        }
      }
    }
  }
  // Both the custom handler and the modules are turned off.
  if (stop) {
    // Disconnected for the rest of the task.
    CustomHookHandler = nullptr;
    HookAction = haStop;
    UsingVideoHooks = false;
  }
}

}  // namespace mf
