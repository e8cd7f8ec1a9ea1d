#include "FuzzEntries.h"
#include "FuzzFields.h"
#include "FuzzSupport.h"
#include "ProfileJobFields.h"
#include "component/FFmpegTask.h"
#include "profiles/CaptionTranslation.h"
#include "profiles/FileJob.h"
#include "profiles/JobAssembly.h"
#include "profiles/JobCompletion.h"
#include "profiles/OptionSets.h"

namespace mffuzz {

namespace {

// Every caption conversion on one caption; only the number conversions may refuse it, and
// in words.
void ConvertCaption(const std::string& caption) {
  auto refusedWithItsText = [&](auto convert) {
    try {
      convert();
    } catch (const mf::EConvertError& e) {
      if (std::string(e.what()).empty()) Fault("a refused caption without words");
    }
  };
  mf::EncoderNameFromCaption(caption);
  mf::FrameSizeFromCaption(caption);
  mf::ChannelsFromCaption(caption);
  mf::FrameRateFromCaption(caption);
  mf::FrameRateValue(caption);
  mf::AspectFromVideoSize(caption);
  mf::DeviceFrameRate(caption);
  int width = 0, height = 0;
  mf::ParseFrameSize(caption, width, height);
  for (const auto rule : {mf::TBitrateRule::Kilo, mf::TBitrateRule::ByUnitText, mf::TBitrateRule::Plain})
    refusedWithItsText([&] { mf::BitrateFromCaption(caption, rule); });
  refusedWithItsText([&] { mf::SampleRateFromCaption(caption); });
}

}  // namespace

void FuzzProfileJobs(const uint8_t* data, size_t size) {
  LoadCodecLibrariesOnce();
  TFieldReader fields(data, size);
  TProfileJobCase job;
  VisitFields(job, fields);

  mf::TPlainProfileControls controls;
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
  ConvertCaption(job.Choices.VideoSize);
  ConvertCaption(job.Choices.SourceFrameRate);
  mf::VolumeLabel(job.VolumePosition);
  job.Choices.VolumeLevel = mf::VolumeLevel(job.VolumePosition);
  job.Choices.FrameRateCaption = controls.BoxText(mf::TOptionBox::VideoFramerate);

  mf::TOutputOptions record;
  record.Reset();
  const mf::TheAVCodec* profile = nullptr;
  try {
    profile = mf::AssembleProfileJob(controls, record);
  } catch (const std::exception& e) {
    // A caption that is not a number, or a codec no encoder is chosen for: refused in words,
    // as both front ends report it for the file.
    if (std::string(e.what()).empty()) Fault("a refused job without words");
    return;
  }
  if (!profile) return;
  job.Choices.ProfileId = profile->ProfileId;
  mf::CompleteJob(record, job.Choices);
  mf::AutoConversionsAtOnce(record, 2);

  mf::TFFmpeg engine;
  engine.ResetOptions();
  ApplyOutputRecord(engine, record);
}

}  // namespace mffuzz
