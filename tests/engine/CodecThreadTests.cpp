// Codec threads: by default every decoder and encoder runs on the library's automatic count,
// and the outputs hold what one thread makes of the same job (pictures, size, length); one
// thread keeps every codec on the task's own thread; each video encoder of the profiles opens
// with the default and writes a stream that decodes cleanly.
#include <thread>

#include "TranscodeTestSupport.h"

namespace {

using namespace mftest;

// H.264 with B-frames, so that the decoder both reorders and frame-threads: 100 pictures.
std::string H264Mp4() {
  return MakeMedia("threads-h264-320x240-4s.mp4",
                   "-f lavfi -i testsrc2=size=320x240:rate=25:duration=4 "
                   "-f lavfi -i 'aevalsrc=0.5*sin(440*2*PI*t)|0.5*sin(660*2*PI*t):s=44100:d=4' "
                   "-c:v libx264 -preset veryfast -bf 3 -pix_fmt yuv420p -c:a aac -b:a 96k");
}

// H.263's own sizes are the CIF family: the clip every encoder of the table can take.
std::string QcifH264() {
  return MakeMedia(
      "threads-h264-176x144-2s.mp4",
      "-f lavfi -i testsrc2=size=176x144:rate=25:duration=2 -c:v libx264 -preset veryfast -pix_fmt yuv420p");
}

class CodecThreadTest : public TranscodeTest {
 protected:
  // What ffprobe reads of the video: pictures decoded, size and the container's length.
  struct TVideo {
    int64_t Frames;
    int64_t Width, Height;
    double Duration;
  };
  static TVideo VideoOf(const std::string& path) {
    const TProbe probe = Probe(path);
    EXPECT_TRUE(probe.Ok) << path;
    const auto& video = probe.StreamOf("video");
    return {CountFrames(path, "video"), IntField(video, "width"), IntField(video, "height"), probe.Duration()};
  }

  // Opens the input, sets the options, creates the output and opens the codecs.
  void Prepare(const std::string& input, const std::vector<std::pair<std::string, std::string>>& options,
               const std::string& output) {
    OpenInput(input);
    SetOptions(options);
    CreateOutput(output);
    Engine.PrepareTranscode();
  }

  const AVCodecContext* Decoder(AVMediaType type) {
    for (const auto& ist : Engine.InputStreams)
      if (ist->DecodingNeeded && ist->Decoder->codec_type == type) return ist->Decoder;
    ADD_FAILURE() << "no decoder of type " << type;
    return nullptr;
  }
  const AVCodecContext* Encoder(AVMediaType type) {
    for (const auto& ost : Engine.OutputStreams)
      if (ost->EncodingNeeded && ost->Encoder->codec_type == type) return ost->Encoder;
    ADD_FAILURE() << "no encoder of type " << type;
    return nullptr;
  }
};

// The default and one thread give the same pictures, size and length: a frame-threading
// decoder's delay must neither repeat the first pictures nor lose the last ones in the drain.
TEST_F(CodecThreadTest, DefaultThreadsKeepFramesSizeAndLengthOfOneThread) {
  const struct {
    const char* Name;
    std::string Source;
    std::vector<std::pair<std::string, std::string>> Options;
    const char* Extension;
    int64_t Frames;
  } cases[] = {
      {"h264-to-mpeg4",
       H264Mp4(),
       {{"vcodec", "mpeg4"}, {"vb", "600000"}, {"acodec", "libfaac"}, {"ab", "64000"}},
       "mp4",
       100},
      {"h264-to-libx264",
       H264Mp4(),
       {{"vcodec", "libx264"}, {"vb", "600000"}, {"acodec", "libfaac"}, {"ab", "64000"}},
       "mp4",
       100},
      {"h264-to-mpeg4-resized", H264Mp4(), {{"vcodec", "mpeg4"}, {"s", "480x320"}, {"an", ""}}, "avi", 100},
      {"mpeg4-to-libx264", VideoAudioMp4(), {{"vcodec", "libx264"}, {"acodec", "libfaac"}, {"ab", "64000"}}, "mp4", 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVideo videos[2]{};
    for (int single = 0; single < 2; ++single) {
      Engine.ResetOptions();
      auto options = c.Options;
      if (single) options.emplace_back("threads", "1");
      const std::string output = OutputPath(std::string(c.Name) + (single ? "-one." : "-auto.") + c.Extension);
      ASSERT_EQ(Convert(c.Source, options, output), "");
      videos[single] = VideoOf(output);
    }
    EXPECT_EQ(videos[0].Frames, c.Frames);
    EXPECT_EQ(videos[0].Frames, videos[1].Frames);
    EXPECT_EQ(videos[0].Width, videos[1].Width);
    EXPECT_EQ(videos[0].Height, videos[1].Height);
    EXPECT_NEAR(videos[0].Duration, videos[1].Duration, 0.001);
  }
}

// After opening, the contexts say what runs: frames for the H.264 decoder and slices for the
// MPEG-4 encoder on the machine's cores by default, nothing but the task's thread with one.
// The count is taken when the codecs open, so one given after the input was opened (as the
// output's options are) reaches the input's decoder too.
TEST_F(CodecThreadTest, ContextsRunOnTheCountInForceWhenTheyOpen) {
  ASSERT_GE(std::thread::hardware_concurrency(), 2u) << "the automatic count is one on a single core";
  const struct {
    const char* Name;
    const char* Threads;  // nullptr: not set
    int DecoderType, EncoderType;
    bool Several;
  } cases[] = {
      {"default", nullptr, FF_THREAD_FRAME, FF_THREAD_SLICE, true},
      {"0", "0", FF_THREAD_FRAME, FF_THREAD_SLICE, true},
      {"1", "1", 0, 0, false},
      {"2", "2", FF_THREAD_FRAME, FF_THREAD_SLICE, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.ResetOptions();
    std::vector<std::pair<std::string, std::string>> options{{"vcodec", "mpeg4"}, {"acodec", "libfaac"}};
    if (c.Threads) options.emplace_back("threads", c.Threads);
    Prepare(H264Mp4(), options, OutputPath(std::string("contexts-") + c.Name + ".mp4"));
    const AVCodecContext* decoder = Decoder(AVMEDIA_TYPE_VIDEO);
    const AVCodecContext* encoder = Encoder(AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(decoder && encoder);
    EXPECT_EQ(decoder->active_thread_type, c.DecoderType);
    EXPECT_EQ(encoder->active_thread_type, c.EncoderType);
    if (c.Several) {
      EXPECT_GT(decoder->thread_count, 1);
      EXPECT_GT(encoder->thread_count, 1);
    } else {
      EXPECT_EQ(decoder->thread_count, 1);
      EXPECT_EQ(encoder->thread_count, 1);
    }
    if (c.Threads && std::string(c.Threads) == "2") {
      EXPECT_EQ(decoder->thread_count, 2);
      EXPECT_EQ(encoder->thread_count, 2);
    }
    // Sound codecs have no threads of their own: the library keeps them on one.
    EXPECT_EQ(Decoder(AVMEDIA_TYPE_AUDIO)->thread_count, 1);
    EXPECT_EQ(Encoder(AVMEDIA_TYPE_AUDIO)->thread_count, 1);
    Engine.ReleaseTranscodeState();
    ExpectNothingLeft();
  }
}

// Every video encoder of the profiles opens with the default and writes a stream that decodes
// without a complaint, in all its pictures: the MPEG family on slices (data partitioning
// included), libx264 on threads of its own (0 handed over is its automatic count), and those
// that cannot thread on one.
TEST_F(CodecThreadTest, EveryProfileVideoEncoderOpensAndDecodesCleanlyWithDefaultThreads) {
  ASSERT_GE(std::thread::hardware_concurrency(), 2u);
  const struct {
    const char* Codec;
    const char* Extension;
    std::vector<std::pair<std::string, std::string>> Options;
    int Threads;  // after opening; -1: more than one
    int Type;     // active_thread_type
  } cases[] = {
      {"mpeg4", "avi", {}, -1, FF_THREAD_SLICE},
      {"mpeg4", "mp4", {{"data_partitioning", "1"}}, -1, FF_THREAD_SLICE},
      {"libxvid", "avi", {}, 1, 0},
      {"libx264", "mp4", {}, 0, 0},
      {"h263", "3gp", {}, 1, 0},
      {"mpeg1video", "mpg", {}, -1, FF_THREAD_SLICE},
      {"mpeg2video", "ts", {}, -1, FF_THREAD_SLICE},
      {"wmv2", "wmv", {}, 1, 0},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.Codec) + (c.Options.empty() ? "" : "-" + c.Options[0].first);
    SCOPED_TRACE(name);
    Engine.ResetOptions();
    auto options = c.Options;
    options.emplace_back("vcodec", c.Codec);
    const std::string output = OutputPath(name + "." + c.Extension);
    Prepare(QcifH264(), options, output);
    const AVCodecContext* encoder = Encoder(AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(encoder);
    if (c.Threads < 0)
      EXPECT_GT(encoder->thread_count, 1);
    else
      EXPECT_EQ(encoder->thread_count, c.Threads);
    EXPECT_EQ(encoder->active_thread_type, c.Type);
    Engine.ReleaseTranscodeState();
    Engine.ResetOptions();

    ASSERT_EQ(Convert(QcifH264(), options, output), "");
    std::string complaints;
    EXPECT_EQ(mftest::Run("ffmpeg -nostdin -v error -i '" + output + "' -f null - 2>&1", &complaints), 0);
    EXPECT_EQ(complaints, "");
    EXPECT_EQ(CountFrames(output, "video"), 50);
  }
}

}  // namespace
