// The colour description of encoded pictures (primaries, transfer, matrix, range), read back
// with ffprobe from the bitstream and the container: the source's where it states one, else a
// guess from the source's size, and a range that says what the scaler produced.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";

// "bt709,bt709,bt709,tv": ffprobe's primaries, transfer, matrix and range of the first video.
std::string ColourOf(const std::string& path) {
  std::string text;
  mftest::Run(
      "ffprobe -v error -select_streams v:0 -show_entries "
      "stream=color_primaries,color_transfer,color_space,color_range -of "
      "default=noprint_wrappers=1:nokey=0 '" +
          path + "'",
      &text);
  const auto value = [&](const std::string& key) {
    const size_t at = text.find(key + "=");
    if (at == std::string::npos) return std::string("(none)");
    const size_t start = at + key.size() + 1;
    return text.substr(start, text.find('\n', start) - start);
  };
  return value("color_primaries") + "," + value("color_transfer") + "," + value("color_space") + "," +
         value("color_range");
}

// Sources in a codec no profile below makes, so that the pictures are encoded, never copied.
std::string UntaggedSd() {
  return mftest::MakeMedia("colour-sd.mkv", "-f lavfi -i testsrc2=s=320x240:r=10:d=1 -c:v mpeg4");
}
std::string UntaggedHd() {
  return mftest::MakeMedia("colour-hd.mkv", "-f lavfi -i testsrc2=s=1280x720:r=10:d=1 -c:v mpeg4");
}
std::string Bt709Hd() {
  return mftest::MakeMedia("colour-bt709.mp4",
                           "-f lavfi -i testsrc2=s=1280x720:r=10:d=1 -c:v libx264 -preset ultrafast "
                           "-color_primaries bt709 -color_trc bt709 -colorspace bt709");
}
// Full-range samples in a format the scaler takes as they are.
std::string FullRangeBt470bg() {
  return mftest::MakeMedia("colour-full.mkv",
                           "-f lavfi -i testsrc2=s=640x480:r=10:d=1 -c:v ffv1 -pix_fmt yuv420p -color_range pc "
                           "-color_primaries bt470bg -color_trc smpte170m -colorspace bt470bg");
}
// A JPEG format, full range by itself: the scaler makes it limited on the way to the encoder.
std::string MotionJpeg() {
  return mftest::MakeMedia("colour-mjpeg.avi", "-f lavfi -i testsrc2=s=640x480:r=10:d=1 -c:v mjpeg -pix_fmt yuvj420p");
}

// RGB pictures, which the scaler makes YUV with the BT.601 matrix whatever their size.
std::string RgbHd() { return mftest::MakeMedia("colour-rgb.mkv", "-f lavfi -i testsrc2=s=1280x720:r=10:d=1 -c:v png"); }

struct TColourCase {
  const char* Name;
  std::string (*Source)();
  const char* Profile;
  const char* Options;  // more of the command line's options
  const char* Extension;
  const char* Colour;  // primaries, transfer, matrix, range as ffprobe names them
};

TEST(Colour, EncodedPicturesStateTheirColour) {
  const TColourCase cases[] = {
      {"untagged SD to H.264", UntaggedSd, "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "", ".mp4",
       "smpte170m,smpte170m,smpte170m,tv"},
      {"untagged 720p to H.264", UntaggedHd, "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "", ".mp4",
       "bt709,bt709,bt709,tv"},
      // Scaled to 480x320, the values are still BT.709 ones: no SD guess replaces what the
      // source said.
      {"BT.709 720p scaled for a phone", Bt709Hd, "iPhone (*.mp4)", "--video-codec H264", ".mp4",
       "bt709,bt709,bt709,tv"},
      {"full-range BT.470BG kept", FullRangeBt470bg, "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "", ".mp4",
       "bt470bg,smpte170m,bt470bg,pc"},
      {"JPEG range made limited", MotionJpeg, "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "", ".mp4",
       "smpte170m,smpte170m,bt470bg,tv"},
      {"RGB 720p made YUV by the scaler", RgbHd, "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "", ".mp4",
       "bt709,bt709,smpte170m,tv"},
      {"untagged SD to VP9", UntaggedSd, "WebM - VP9 + Opus (*.webm)", "", ".webm", "smpte170m,smpte170m,smpte170m,tv"},
      {"untagged 720p to AV1", UntaggedHd, "MKV - AV1 + Opus (*.mkv)", "", ".mkv", "bt709,bt709,bt709,tv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = c.Source();
    const std::string folder = mftest::DataDir() + "/colour-out";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string line;
    const int status = mftest::Run(
        Cli + " --profile '" + c.Profile + "' " + c.Options + " -o '" + folder + "' '" + source + "' 2>/dev/null",
        &line);
    ASSERT_EQ(status, 0) << line;
    EXPECT_EQ(ColourOf(folder + "/" + fs::path(source).stem().string() + c.Extension), c.Colour) << line;
  }
}

}  // namespace
