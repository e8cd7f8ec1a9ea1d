/*
 * Builds, from one profile job case, the source facts and the extra request choices that job
 * assembly reads: SourceOf describes a source with one video stream, and AddFurtherChoices sets
 * volume, aspect and letterbox on a request already built from the boxes.
 */
#include "ProfileJobFields.h"

#include "profiles/CaptionTranslation.h"
#include "profiles/JobCompletion.h"

namespace mffuzz {

mf::TSourceFacts SourceOf(const TProfileJobCase& c) {
  mf::TSourceFacts facts;
  facts.FileName = "source";
  mf::TStreamFacts picture;
  picture.Index = 0;
  picture.Kind = mf::TStreamKind::Video;
  if (mf::ParseFrameSize(c.SourceSize, picture.Width, picture.Height))
    picture.DisplayAspect = {picture.Width, picture.Height};
  mf::FrameRateFromText(c.SourceFrameRate, picture.FrameRate);
  facts.Streams.push_back(picture);
  return facts;
}

void AddFurtherChoices(const TProfileJobCase& c, mf::TConversionRequest& request) {
  request.VolumePercent = mf::VolumePercent(c.VolumePosition);
  // An AspectIndex outside 0 to 2 leaves the aspect the boxes already put in the request.
  if (c.AspectIndex == 0) request.Aspect = mf::TAspect::Original;
  if (c.AspectIndex == 1) request.Aspect = mf::TAspect::FourThree;
  if (c.AspectIndex == 2) request.Aspect = mf::TAspect::SixteenNine;
  request.LetterBox = c.LetterBox;
}

}  // namespace mffuzz
