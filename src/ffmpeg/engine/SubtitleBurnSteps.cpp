// The engine's side of drawing a subtitle stream into the pictures: the checks before a run,
// the burner of the run, the packets it is fed as its file is read, and the drawing into each
// encoded picture (TSubtitleBurner does the decoding and the drawing itself).
#include <algorithm>

#include "binding/MessageFormat.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

const std::string SubtitleRendererStep = "the subtitle renderer";

}  // namespace

std::string TCustomFFmpeg::SubtitleBurnRefusal() const {
  if (!BurnSubtitles.Active()) return "";
  const int file = BurnSubtitles.File, index = BurnSubtitles.Stream;
  if (file >= InputFileCount || !InputFiles[file])
    return FormatMessage("There is no input #%d to draw subtitles from", {file});
  const AVFormatContext* input = InputFiles[file].get();
  if (index >= static_cast<int>(input->nb_streams))
    return FormatMessage("Input #%d has no stream %d to draw subtitles from", {file, index});
  if (std::string refusal = TSubtitleBurner::Refusal(*input->streams[index], file, index); !refusal.empty())
    return refusal;
  bool encodedVideo = false;
  for (int output = 0; output < OutputFileCount; ++output) {
    const std::vector<TOutputStreamSetup>& setups = OutputStreamSetups[output];
    for (size_t s = 0; s < setups.size(); ++s) {
      const TOutputStreamSetup& setup = setups[s];
      if (!setup.Encoder || setup.Encoder->codec_type != AVMEDIA_TYPE_VIDEO || setup.Cover) continue;
      if (setup.StreamCopy)
        return FormatMessage(
            "Subtitles cannot be drawn into output stream #%d.%d: its video is copied as it is, its pictures are "
            "never decoded",
            {output, static_cast<int>(s)});
      if (std::string refusal = BlendRefusal(setup.Encoder->pix_fmt); !refusal.empty())
        return FormatMessage("Output stream #%d.%d: %s", {output, static_cast<int>(s), refusal});
      encodedVideo = true;
    }
  }
  if (!encodedVideo) return "There is no encoded video to draw the subtitles into";
  return "";
}

void TCustomFFmpeg::PrepareSubtitleBurn() {
  Burner.reset();
  BurnFileFeedsOutputs = false;
  if (!BurnSubtitles.Active()) return;
  if (const std::string refusal = SubtitleBurnRefusal(); !refusal.empty()) FailPreparation(refusal);
  const int file = BurnSubtitles.File, index = BurnSubtitles.Stream;
  // Looking for the fonts may take a while the first time on a machine.
  EnterStep(SubtitleRendererStep);
  try {
    Burner = std::make_unique<TSubtitleBurner>(*InputFiles[file]->streams[index], file, index,
                                               [this](bool error, const std::string& text) {
                                                 if (error)
                                                   LogAt(TEngineLogLevel::Info, text, TEngineLogLevel::Error);
                                                 else
                                                   LogAt(TEngineLogLevel::All, text);
                                               });
  } catch (const FFMpegException& e) {
    FailPreparation(e.what());
  }
  // Left out when its file was opened (no subtitles for the outputs), it is read all the same.
  InputFiles[file]->streams[index]->discard = AVDISCARD_DEFAULT;
  BurnFileFeedsOutputs = std::any_of(OutputStreams.begin(), OutputStreams.end(), [&](const auto& ost) {
    return InputStreams[ost->SourceIndex]->FileIndex == file;
  });
}

bool TCustomFFmpeg::ReadsForBurnOnly(int file) const {
  return Burner && file == BurnSubtitles.File && !BurnFileFeedsOutputs;
}

void TCustomFFmpeg::FeedSubtitleBurn(const AVPacket& packet) {
  // The burner works on the outputs' clock. The source's own subtitles are on its clock, moved
  // as its pictures are. A file beside it counts from the source's first picture, as a player
  // shows it, whatever the source's clock starts at (1.4 s for MPEG-TS) and wherever the file's
  // own first subtitle is: only the part of the source cut off at its start moves it.
  const int64_t clockOffsetUs = (BurnSubtitles.File == 0 ? InputFileTsOffsets[0] : 0) - PartClockShiftUs;
  if (!Burner->TakePacket(packet, clockOffsetUs)) {
    ++DecodeErrorCount;
    LogAt(TEngineLogLevel::Error,
          FormatMessage("Error while decoding stream #%d.%d", {BurnSubtitles.File, BurnSubtitles.Stream}));
  }
}

void TCustomFFmpeg::DrawSubtitles(const TOutputStreamState& ost, AVFrame* target, const AVFrame* decoded,
                                  int64_t timeUs) {
  if (ost.Cover) return;
  const AVCodecContext* enc = ost.Encoder;
  TBlendPicture picture;
  picture.Data = target->data;
  picture.Linesize = target->linesize;
  picture.Format = enc->pix_fmt;
  picture.Width = enc->width;
  picture.Height = enc->height;
  TSourcePlacement placement;
  placement.SourceWidth = decoded->width;
  placement.SourceHeight = decoded->height;
  placement.CropLeft = ost.VideoCrop ? ost.BandLeft : 0;
  placement.CropTop = ost.VideoCrop ? ost.BandTop : 0;
  placement.CroppedWidth = ost.ScaleWidth;
  placement.CroppedHeight = ost.ScaleHeight;
  placement.Left = ost.PaddingLeft;
  placement.Top = ost.PaddingTop;
  placement.Width = enc->width - ost.PaddingLeft - ost.PaddingRight;
  placement.Height = enc->height - ost.PaddingTop - ost.PaddingBottom;
  Burner->Draw(picture, placement, timeUs);
}

}  // namespace mf
