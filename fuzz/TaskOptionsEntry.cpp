/*
 * Fuzz entry for the task option records: it reads an input record and then an output record,
 * field by field, from the fuzz bytes, runs the text parsers on their free-form fields, and strips
 * module loading from the extra options before each record is applied to a freshly reset engine.
 */
#include "FuzzEntries.h"
#include "FuzzFields.h"
#include "FuzzSupport.h"
#include "TaskOptionFields.h"
#include "component/FFmpegTask.h"
#include "component/TaskOptionApply.h"
#include "component/TaskOptionText.h"

namespace mffuzz {

void FuzzTaskOptions(const uint8_t* data, size_t size) {
  LoadCodecLibrariesOnce();
  TFieldReader fields(data, size);
  mf::TInputOptions input;
  input.Reset();
  VisitFields(input, fields);
  mf::TOutputOptions output;
  output.Reset();
  VisitFields(output, fields);

  mf::ParseExtOptions(input.ExtOptions);
  mf::ParseExtOptions(output.ExtOptions);
  mf::ParseHookTimeRanges(output.HookTimeRanges);
  input.ExtOptions = WithoutModuleLoading(input.ExtOptions);
  output.ExtOptions = WithoutModuleLoading(output.ExtOptions);
  {
    mf::TFFmpeg engine;
    engine.ResetOptions();
    // The input engine lives in its own scope, so it is gone before the output engine is built.
    ExpectWordedFailure([&] { mf::ApplyInputOptions(engine, input); });
  }
  mf::TFFmpeg engine;
  engine.ResetOptions();
  ApplyOutputRecord(engine, output);
  // A second reset releases what a half-applied record left, as a reused task does.
  engine.ResetOptions();
}

}  // namespace mffuzz
