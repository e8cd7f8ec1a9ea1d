// The fields of the task option records in a fixed order, for the fuzz inputs and starting inputs that
// carry them. The names are left out: the component writes them itself.
#pragma once

#include "component/TaskOptions.h"

namespace mffuzz {

template <class TVisit>
void VisitFields(mf::TInputOptions& o, TVisit&& visit) {
  visit(o.FileFormat);
  visit(o.StartTime);
  visit(o.ProgramId);
  visit(o.ExtOptions);
}

template <class TVisit>
void VisitFields(mf::TOutputOptions& o, TVisit&& visit) {
  visit(o.FileFormat);
  visit(o.PacketSize);
  visit(o.MuxRate);
  visit(o.MuxDelay);
  visit(o.MuxPreload);
  visit(o.AudioCodec);
  visit(o.DisableAudio);
  visit(o.AudioVolume);
  visit(o.AudioChannels);
  visit(o.AudioSampleRate);
  visit(o.AudioBitrate);
  visit(o.AudioBitrateTolerance);
  visit(o.AudioLanguage);
  visit(o.AudioSyncMethod);
  visit(o.AudioTag);
  visit(o.VideoCodec);
  visit(o.DisableVideo);
  visit(o.FrameRate);
  visit(o.FrameSize);
  visit(o.FrameAspectRatio);
  visit(o.CropTop);
  visit(o.CropBottom);
  visit(o.CropLeft);
  visit(o.CropRight);
  visit(o.PadTop);
  visit(o.PadBottom);
  visit(o.PadLeft);
  visit(o.PadRight);
  visit(o.PadColor);
  visit(o.GopSize);
  visit(o.VideoBitrate);
  visit(o.MaxRate);
  visit(o.MinRate);
  visit(o.VideoBitrateTolerance);
  visit(o.BufferSize);
  visit(o.VideoSyncMethod);
  visit(o.VideoTag);
  visit(o.DisableSubtitle);
  visit(o.SubtitleLanguage);
  visit(o.CopyTimestamps);
  visit(o.RecordingTime);
  visit(o.Timestamp);
  visit(o.Year);
  visit(o.Track);
  visit(o.Title);
  visit(o.Author);
  visit(o.Copyright);
  visit(o.Comment);
  visit(o.Album);
  visit(o.Genre);
  visit(o.Target);
  visit(o.TargetNorm);
  visit(o.TargetFallbackNorm);
  visit(o.CustomHook);
  visit(o.BeforeHook);
  visit(o.HookTimeRanges);
  visit(o.ExtOptions);
}

}  // namespace mffuzz
