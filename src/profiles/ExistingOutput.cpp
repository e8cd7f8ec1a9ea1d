/*
 * Rebuilds the job this request would give the file, without the component, then turns each stream
 * pick into a planned stream with the part's length and one shared tolerance. It hands those to
 * CheckResultFile with the reader that the output's format needs. Every failure on the way becomes
 * the returned text, and the check's own result is returned at the end.
 */
#include "profiles/ExistingOutput.h"

#include <algorithm>
#include <vector>

#include "engine/ResultCheck.h"
#include "profiles/FileJob.h"
#include "profiles/PartTimes.h"

namespace mf {

namespace {

// Maps the facts' stream kinds onto the library's media types; Unknown, and any value the switch
// does not list, becomes AVMEDIA_TYPE_UNKNOWN.
AVMediaType MediaType(TStreamKind kind) {
  switch (kind) {
    case TStreamKind::Video: return AVMEDIA_TYPE_VIDEO;
    case TStreamKind::Audio: return AVMEDIA_TYPE_AUDIO;
    case TStreamKind::Subtitle: return AVMEDIA_TYPE_SUBTITLE;
    case TStreamKind::Data: return AVMEDIA_TYPE_DATA;
    case TStreamKind::Attachment: return AVMEDIA_TYPE_ATTACHMENT;
    case TStreamKind::Unknown: break;
  }
  return AVMEDIA_TYPE_UNKNOWN;
}

}  // namespace

std::string ExistingOutputProblem(const TConversionRequest& request, const TSourceFacts& facts, const TFilePart& part,
                                  const std::string& output) {
  const TJobPreview preview = PreviewFileJob(request, facts, part);
  if (!preview.Error.empty()) return preview.Error;
  // Without picks the engine decides the streams itself: there is nothing to hold the file to.
  if (preview.Job.Streams.empty()) return "the streams the output should hold are not known";
  const int64_t lengthUs = PartLengthUs(part, facts.DurationUs);
  if (lengthUs <= 0) return "the source's length is not known";
  const double seconds = static_cast<double>(lengthUs) / 1e6;
  // Example: a 600 s part gets max(0.5, 12) = 12 s; a 10 s part at 25 pictures a second gets
  // max(0.5, 0.2, 0.08) = 0.5 s.
  double tolerance = std::max(0.5, 0.02 * seconds);
  if (const TStreamFacts* video = facts.FirstVideo(); video && video->FrameRate.Known())
    tolerance = std::max(tolerance, 2.0 / video->FrameRate.Value());

  std::vector<TPlannedStream> planned;
  for (const TStreamPick& pick : preview.Job.Streams) {
    TPlannedStream stream;
    stream.EndSeconds = stream.WrittenSeconds = seconds;
    stream.ToleranceSeconds = tolerance;
    // A cover is planned as video marked Cover, without looking up any source stream.
    if (pick.Use == TPickUse::Cover) {
      stream.Type = AVMEDIA_TYPE_VIDEO;
      stream.Cover = true;
    } else if (pick.File > 0) {
      stream.Type = AVMEDIA_TYPE_SUBTITLE;  // a subtitle file beside the source
    } else {
      const auto source = std::find_if(facts.Streams.begin(), facts.Streams.end(),
                                       [&pick](const TStreamFacts& s) { return s.Index == pick.Stream; });
      // A pick that names a stream the facts lack stops the check, rather than planning a stream
      // of unknown type.
      if (source == facts.Streams.end()) return "the streams the output should hold are not known";
      stream.Type = MediaType(source->Kind);
      if (stream.Type == AVMEDIA_TYPE_AUDIO) {
        // Raw sample formats carry no header: their reader is told what was written.
        stream.SampleRate = preview.Job.AudioSampleRate > 0 ? preview.Job.AudioSampleRate : source->SampleRate;
        stream.Channels = preview.Job.AudioChannels > 0 ? preview.Job.AudioChannels : source->Channels;
      }
    }
    planned.push_back(stream);
  }
  const AVInputFormat* reader = ReaderOfOutput(output, preview.Job.FileFormat);
  if (reader == nullptr) return "no reader reads the output back";
  return CheckResultFile(output, reader, planned, true);
}

}  // namespace mf
