// The picture of a file at a time, for the window's editor of a file's part: the frame shown
// at that time (not the key frame before it), in the shape it is shown at, and words for a
// file without pictures.
#include <gtest/gtest.h>

#include <string>

#include "MediaFixtures.h"
#include "binding/CodecLibraries.h"
#include "component/FramePicture.h"

namespace {

class FramePictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(mf::BindCodecLibraries(MF_LIB_DIR, true)) << mf::CodecLibraryError(); }
};

// The colour at the picture's centre: 'r', 'g', 'b', or '?' for none clearly.
char CentreColour(const mf::TFramePicture& picture) {
  const size_t at = (static_cast<size_t>(picture.Height / 2) * picture.Width + picture.Width / 2) * 3;
  const int r = picture.Rgb[at], g = picture.Rgb[at + 1], b = picture.Rgb[at + 2];
  if (r > 180 && g < 80 && b < 80) return 'r';
  if (g > 100 && r < 80 && b < 80) return 'g';
  if (b > 180 && r < 80 && g < 80) return 'b';
  return '?';
}

TEST_F(FramePictureTest, ShowsTheFrameAtTheTimeInItsShape) {
  // Red, green and blue seconds, one key frame at the start only: a picture at 2.5 s must be
  // decoded on from the start, not taken from the key frame. Pixels twice as wide as high.
  const std::string clip =
      mftest::MakeMedia("frame-picture-rgb.mkv",
                        "-f lavfi -i color=c=red:s=160x120:r=25:d=1 -f lavfi -i color=c=green:s=160x120:r=25:d=1 "
                        "-f lavfi -i color=c=blue:s=160x120:r=25:d=1 -filter_complex [0][1][2]concat=n=3,setsar=2/1 "
                        "-c:v libx264 -g 1000 -pix_fmt yuv420p");
  const struct {
    int64_t TimeUs;
    char Colour;
  } cases[] = {{0, 'r'}, {500000, 'r'}, {1500000, 'g'}, {2500000, 'b'}, {60000000, 'b'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TimeUs);
    mf::TFramePicture picture;
    std::string error;
    ASSERT_TRUE(mf::ReadFramePicture(clip, c.TimeUs, 160, 90, picture, error)) << error;
    // 160x120 pixels of 2:1 are shown 8:3: 160 wide in a box of 160x90, 60 high.
    EXPECT_EQ(picture.Width, 160);
    EXPECT_EQ(picture.Height, 60);
    ASSERT_EQ(picture.Rgb.size(), 160u * 60 * 3);
    EXPECT_EQ(CentreColour(picture), c.Colour);
  }
}

TEST_F(FramePictureTest, AFileWithoutPicturesIsNamed) {
  const std::string tone = mftest::MakeMedia("frame-picture-tone.mka", "-f lavfi -i sine=duration=1 -c:a flac");
  const std::string text = mftest::MakeTextFile("frame-picture-not-media.mp4", "not a film");
  const struct {
    std::string File;
    const char* Error;
  } cases[] = {{tone, "The file holds no pictures"},
               {text, ""},  // the opening's own words
               {mftest::DataDir() + "/frame-picture-missing.mp4", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    mf::TFramePicture picture;
    std::string error;
    EXPECT_FALSE(mf::ReadFramePicture(c.File, 0, 160, 90, picture, error));
    EXPECT_FALSE(error.empty());
    if (*c.Error) {
      EXPECT_EQ(error, c.Error);
    }
    EXPECT_TRUE(picture.Rgb.empty());
  }
}

}  // namespace
