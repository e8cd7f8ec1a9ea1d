#include "FuzzEntries.h"
#include "FuzzFields.h"
#include "FuzzSupport.h"
#include "ProfileJobFields.h"
#include "component/FFmpegTask.h"
#include "profiles/CaptionTranslation.h"
#include "profiles/FileJob.h"
#include "profiles/JobAssembly.h"
#include "profiles/JobCompletion.h"
#include "profiles/ModernJob.h"
#include "profiles/OptionSets.h"
#include "profiles/RequestFromCaptions.h"

namespace mffuzz {

namespace {

// Every caption conversion on one caption; only the number and size conversions may refuse
// it, and in words.
void ConvertCaption(const std::string& caption) {
  auto refusedInWords = [&](auto convert) {
    try {
      convert();
    } catch (const mf::EConversionRefused& e) {
      if (std::string(e.what()).empty()) Fault("a refused caption without words");
    }
  };
  mf::TVideoCodec video{};
  mf::VideoCodecFromCaption(caption, video);
  mf::TAudioCodec audio{};
  mf::AudioCodecFromCaption(caption, audio);
  mf::FrameSizeFromCaption(caption);
  mf::ChannelsFromCaption(caption);
  mf::FrameRateFromCaption(caption);
  mf::TRatio rate;
  if (mf::FrameRateFromText(caption, rate) && !rate.Known()) Fault("a frame rate read as none");
  mf::DeviceFrameRate(rate);
  mf::SizeLimitLines(caption);
  int width = 0, height = 0;
  mf::ParseFrameSize(caption, width, height);
  for (const auto rule : {mf::TBitrateRule::Kilo, mf::TBitrateRule::ByUnitText, mf::TBitrateRule::Plain})
    refusedInWords([&] { mf::BitrateFromCaption(caption, rule); });
  refusedInWords([&] { mf::SampleRateFromCaption(caption); });
  refusedInWords([&] { mf::PictureSizeFromCaption(caption); });
}

}  // namespace

void FuzzProfileJobs(const uint8_t* data, size_t size) {
  LoadCodecLibrariesOnce();
  TFieldReader fields(data, size);
  TProfileJobCase job;
  VisitFields(job, fields);

  TPlainBoxes controls;
  mf::FillComboOutputFormat(controls);
  controls.Choose(mf::TOptionBox::OutputFormat, job.OutputFormat);
  mf::ApplyProfileControls(controls);
  for (size_t i = 0; i < job.Captions.size(); ++i) {
    const std::string& caption = job.Captions[i];
    ConvertCaption(caption);
    // An empty field keeps what the profile selected; any other text is the box's choice.
    if (caption.empty()) continue;
    const mf::TOptionBox box = JobBoxes[i];
    if (!controls.Choose(box, caption)) {
      controls.AddCaption(box, caption);
      controls.SelectIndex(box, static_cast<int>(controls.Items(box).size()) - 1);
    }
  }
  ConvertCaption(job.SourceSize);
  ConvertCaption(job.SourceFrameRate);
  mf::VolumeLabel(job.VolumePosition);
  mf::VolumeFactor(mf::VolumePercent(job.VolumePosition));
  mf::VolumeFactor(job.VolumePosition);

  mf::TOutputOptions record;
  record.Reset();
  try {
    mf::TConversionRequest request = mf::RequestFromControls(controls);
    AddFurtherChoices(job, request);
    if (!mf::AssembleProfileJob(request, record)) return;
    const mf::TSourceFacts facts = SourceOf(job);
    mf::CompleteJob(record, request, facts);
    mf::FitJobToSource(request, facts, record);
  } catch (const mf::EConversionRefused& e) {
    // A caption that is not a number, a codec no encoder is chosen for, a size target without a
    // duration: refused in words, as both front ends report it for the file.
    if (std::string(e.what()).empty()) Fault("a refused job without words");
    return;
  }
  mf::AutoConversionsAtOnce(record, 2);

  mf::TFFmpeg engine;
  engine.ResetOptions();
  ApplyOutputRecord(engine, record);
}

}  // namespace mffuzz
