// The command line's box options into the profiles' request: a caption the profile offers, or
// the same value in numbers; anything else refused with what the profile takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliArguments.h"
#include "CliRequest.h"
#include "RequestPrinting.h"
#include "profiles/Catalogue.h"
#include "profiles/RequestFromCaptions.h"

namespace mf::cli {
namespace {

// The request of a profile with one option's value.
std::string Apply(const char* profile, TOptionBox box, const char* value, TConversionRequest& request) {
  const TProfileRow* entry = FindProfileByCaption(profile);
  EXPECT_NE(entry, nullptr) << profile;
  // Each call starts from the profile's defaults, so the request shows one option's effect alone;
  // ApplyOption returns the refusal in words, empty when the value was taken.
  request = DefaultRequest(*entry);
  return ApplyOption(*entry, box, value, request);
}

// A value in numbers makes the request the caption that means it makes.
TEST(CliRequest, ValuesInNumbersAreTheCaptionsTheyMean) {
  // Each case names a profile, the box the option fills, the value as typed, and the caption the
  // profile shows for it. Typed forms include a k or kbps suffix or plain bits per second (128000
  // gives 128 Kbps), M for thousands of Kbps (4M gives 4000 Kbps), a frame rate as a fraction or a
  // decimal (30000/1001 and 29.97 both give 29.97 fps), and a codec in lower case.
  const struct {
    const char* Profile;
    TOptionBox Box;
    const char* Value;
    const char* Caption;
  } cases[] = {
      {"iPhone (*.mp4)", TOptionBox::AudioBitrate, "128k", "128 Kbps"},
      {"iPhone (*.mp4)", TOptionBox::AudioBitrate, "128kbps", "128 Kbps"},
      {"iPhone (*.mp4)", TOptionBox::AudioBitrate, "128000", "128 Kbps"},
      {"iPhone (*.mp4)", TOptionBox::VideoBitrate, "1500k", "1500 Kbps"},
      {"Apple TV H264 (640 x 480) (*.mp4)", TOptionBox::VideoBitrate, "4M", "4000 Kbps"},
      {"MP4 - MPEG4 Video (*.mp4)", TOptionBox::VideoSize, "640x480", "640 x 480"},
      {"MP4 - MPEG4 Video (*.mp4)", TOptionBox::VideoSize, "352x288", "352 x 288 (CIF)"},
      {"iPhone (*.mp4)", TOptionBox::VideoFramerate, "30000/1001", "29.97 fps"},
      {"iPhone (*.mp4)", TOptionBox::VideoFramerate, "29.97", "29.97 fps"},
      {"iPhone (*.mp4)", TOptionBox::VideoFramerate, "25", "25.0 fps"},
      {"iPhone (*.mp4)", TOptionBox::VideoFramerate, "24000/1001", "23.975 fps"},
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", TOptionBox::VideoFramerate, "23.976", "23.976 fps"},
      {"iPhone (*.mp4)", TOptionBox::SamplingRate, "22050", "22050 Hz"},
      {"3GP - Mobile Video Format (*.3gp)", TOptionBox::AudioBitrate, "12200", "12200 bps"},
      {"3GP - Mobile Video Format (*.3gp)", TOptionBox::SamplingRate, "16000", "16000 bps"},
      {"iPhone (*.mp4)", TOptionBox::AudioChannels, "1", "Mono"},
      {"iPhone (*.mp4)", TOptionBox::VideoCodec, "h264", "H264"},
      {"PSP Video (*.mp4)", TOptionBox::VideoCodec, "xvid", "XVID"},
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", TOptionBox::VideoSize, "720p", "720p at most"},
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", TOptionBox::VideoBitrate, "2500k", "2500 Kbps"},
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", TOptionBox::VideoBitrate, "quality: small",
       "Quality: Small file"},
      {"iPhone (*.mp4)", TOptionBox::AspectRatio, "4:3", "4:3 (Standard"},
      // The name the older profiles' boxes gave AAC.
      {"3GP - Mobile Video Format (*.3gp)", TOptionBox::AudioCodec, "mpeg4aac", "AAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Profile) + " " + c.Value);
    TConversionRequest typed, captioned;
    // The typed value and the caption itself must both be taken, each from fresh defaults.
    EXPECT_EQ(Apply(c.Profile, c.Box, c.Value, typed), "");
    EXPECT_EQ(Apply(c.Profile, c.Box, c.Caption, captioned), "");
    EXPECT_EQ(typed, captioned);
    // Without this check, a value that is already the default would pass while proving nothing
    // about how it was read.
    EXPECT_NE(typed, DefaultRequest(*FindProfileByCaption(c.Profile))) << "the value changed nothing";
  }
}

// A value the profile does not offer, in any spelling, is refused with the captions it takes.
TEST(CliRequest, ValuesNotOfferedAreRefusedWithWhatIsTaken) {
  // Refusal holds only the start of the expected message: where a list of accepted captions
  // follows, just its first entries are written out. A box the profile lacks altogether, as --size
  // for the MP3 profile, is refused without quoting the value.
  const struct {
    const char* Profile;
    TOptionBox Box;
    const char* Value;
    const char* Refusal;
  } cases[] = {
      {"iPhone (*.mp4)", TOptionBox::AudioBitrate, "100k",
       "--audio-bitrate \"100k\" is not offered by \"iPhone (*.mp4)\"; accepted: \"32 Kbps\", \"40 Kbps\""},
      {"iPhone (*.mp4)", TOptionBox::VideoFramerate, "50",
       "--frame-rate \"50\" is not offered by \"iPhone (*.mp4)\"; accepted: \"Auto\", \"14.985 fps\""},
      {"iPhone (*.mp4)", TOptionBox::VideoSize, "1280x720",
       "--size \"1280x720\" is not offered by \"iPhone (*.mp4)\"; accepted: \"480 x 320\""},
      {"iPhone (*.mp4)", TOptionBox::AudioBitrate, "12x", "--audio-bitrate \"12x\" is not offered by"},
      {"iPhone (*.mp4)", TOptionBox::VideoCodec, "hevc", "--video-codec \"hevc\" is not offered by"},
      {"iPhone (*.mp4)", TOptionBox::AudioChannels, "3", "--channels \"3\" is not offered by"},
      {"MP3 - Mpeg Layer3 Audio (*.mp3)", TOptionBox::VideoSize, "640x480",
       "--size is not offered by \"MP3 - Mpeg Layer3 Audio (*.mp3)\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Profile) + " " + c.Value);
    TConversionRequest request;
    const std::string refusal = Apply(c.Profile, c.Box, c.Value, request);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(refusal.rfind(c.Refusal, 0), 0u) << refusal;
    // A refusal must leave the request exactly at the defaults Apply set, so a rejected value
    // cannot be half-applied.
    EXPECT_EQ(request, DefaultRequest(*FindProfileByCaption(c.Profile))) << "a refused value changed the request";
  }
}

// The whole request: the profile's defaults, the options, and the choices beside the boxes.
TEST(CliRequest, TheArgumentsMakeTheWholeRequest) {
  // The arguments are parsed first and then turned into a request; RequestFromArguments returns
  // the refusal, which is empty on success.
  const TArguments arguments =
      ParseArguments({"--profile", "iPhone (*.mp4)", "--volume", "4", "--letterbox", "--overwrite", "--aspect", "16:9",
                      "--audio-bitrate", "96k", "--audio-tracks", "eng,fr", "--burn-subtitles", "2", "--no-copy", "-o",
                      "/out", "a.mp4"});
  TConversionRequest request;
  ASSERT_EQ(RequestFromArguments(arguments, request), "");
  // The expected request is the defaults with only the fields these arguments change, so the
  // comparison also catches any other field the arguments touched.
  TConversionRequest expected = DefaultRequest(*FindProfileByCaption("iPhone (*.mp4)"));
  // "--volume 4" comes out as 80 percent in the request.
  expected.VolumePercent = 80;
  expected.LetterBox = true;
  expected.Overwrite = true;
  expected.Aspect = TAspect::SixteenNine;
  // The "96k" given for the audio bit rate is held in bits per second.
  expected.AudioBitRate = 96000;
  expected.OutputFolder = "/out";
  // The two-letter "fr" is stored as the three-letter "fra".
  expected.AudioTracks = {TAudioTracks::OfLanguages, {"eng", "fra"}};
  // A burn chosen by number leaves the language empty and holds the number, here 2.
  expected.BurnSubtitles = {TSubtitleBurn::ByNumber, "", 2};
  expected.CopyWhenFits = false;
  EXPECT_EQ(request, expected);
  // Copying is the default, and the last of --copy and --no-copy counts.
  EXPECT_TRUE(ParseArguments({"--profile", "p", "-o", "/out", "a.mp4"}).CopyWhenFits);
  // Both flags come before --profile here, so what counts is their order against each other, not
  // their place on the line.
  EXPECT_TRUE(ParseArguments({"--no-copy", "--copy", "--profile", "p", "-o", "/out", "a.mp4"}).CopyWhenFits);

  // Only the caption changes, so the refusal can come only from the unknown profile; its message
  // starts with the caption as typed and then the nearest known name.
  TArguments unknown = arguments;
  unknown.ProfileCaption = "iphone (*.mkv)";
  EXPECT_EQ(RequestFromArguments(unknown, request).rfind("unknown profile \"iphone (*.mkv)\"; nearest: \"iphone\"", 0),
            0u);
}

// The choices of tracks: what each value asks for, and each malformed value refused in words.
TEST(CliArguments, TrackChoicesAreReadOrRefusedInWords) {
  using TAudio = TAudioTracks;
  using TBurn = TSubtitleBurn;
  // Audio and Burn are what the parse must hold, with empty braces meaning nothing was chosen;
  // Refusal is the start of the expected usage error.
  const struct {
    std::vector<std::string> Arguments;
    TAudioTracks Audio;
    TSubtitleBurn Burn;
    const char* Refusal;  // empty: taken
  } cases[] = {
      {{}, {}, {}, ""},
      {{"--audio-tracks", "all"}, {TAudio::All, {}}, {}, ""},
      {{"--audio-tracks", "Default"}, {TAudio::DefaultTrack, {}}, {}, ""},
      {{"--audio-tracks", "eng"}, {TAudio::OfLanguages, {"eng"}}, {}, ""},
      {{"--audio-tracks", "EN, fre,de"}, {TAudio::OfLanguages, {"eng", "fra", "deu"}}, {}, ""},
      {{"--burn-subtitles", "eng"}, {}, {TBurn::ByLanguage, "eng", 0}, ""},
      {{"--burn-subtitles", "ja"}, {}, {TBurn::ByLanguage, "jpn", 0}, ""},
      {{"--burn-subtitles", "3"}, {}, {TBurn::ByNumber, "", 3}, ""},
      {{"--audio-tracks", "fra", "--burn-subtitles", "1"},
       {TAudio::OfLanguages, {"fra"}},
       {TBurn::ByNumber, "", 1},
       ""},
      {{"--audio-tracks", "english"},
       {},
       {},
       "--audio-tracks takes all, default or languages such as eng,fra: \"english\" is not a language code such as "
       "eng or en"},
      {{"--audio-tracks", "eng,,fra"},
       {},
       {},
       "--audio-tracks takes all, default or languages such as eng,fra: an empty item in \"eng,,fra\"; languages are "
       "separated by single commas"},
      {{"--audio-tracks", "eng,"}, {}, {}, "--audio-tracks takes all, default or languages such as eng,fra: an empty"},
      {{"--audio-tracks", "xx"},
       {},
       {},
       "--audio-tracks takes all, default or languages such as eng,fra: \"xx\" is not"},
      {{"--audio-tracks", ""},
       {},
       {},
       "--audio-tracks takes all, default or languages such as eng,fra: no language given"},
      {{"--audio-tracks"}, {}, {}, "--audio-tracks needs a value"},
      {{"--burn-subtitles", "0"},
       {},
       {},
       "--burn-subtitles takes a language or a track's number from 1 to 999, not \"0\""},
      {{"--burn-subtitles", "2x"}, {}, {}, "--burn-subtitles takes a language or a track's number from 1 to 999"},
      {{"--burn-subtitles", "-1"}, {}, {}, "--burn-subtitles takes a language code such as eng or en, or a track's"},
      {{"--burn-subtitles", "english"},
       {},
       {},
       "--burn-subtitles takes a language code such as eng or en, or a track's number from 1, not \"english\""},
      {{"--burn-subtitles", "eng,fra"}, {}, {}, "--burn-subtitles takes a language code"},
  };
  for (const auto& c : cases) {
    // A profile, -o and a file make this line valid on its own, so any refusal comes from the
    // track options appended after it.
    std::vector<std::string> arguments = {"--profile", "iPhone (*.mp4)", "-o", "/out", "a.mp4"};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    std::string said;
    for (const std::string& argument : c.Arguments) said += argument + " ";
    SCOPED_TRACE(said);
    try {
      const TArguments parsed = ParseArguments(arguments);
      EXPECT_STREQ(c.Refusal, "") << "taken";
      // Keywords and codes are read without regard to case, with spaces after commas allowed: "EN,
      // fre,de" gives eng, fra, deu, "Default" gives the default track, and "ja" for a burn gives
      // jpn.
      EXPECT_EQ(parsed.AudioTracks, c.Audio);
      EXPECT_EQ(parsed.BurnSubtitles, c.Burn);
    } catch (const TUsageError& e) {
      // The next check is needed because every message starts with an empty Refusal, so a case
      // meant to be taken would otherwise pass on any throw.
      EXPECT_EQ(std::string(e.what()).rfind(c.Refusal, 0), 0u) << e.what();
      EXPECT_STRNE(c.Refusal, "") << e.what();
    }
  }
}

TEST(CliArguments, APartIsReadOrRefusedInWords) {
  // Times in TFilePart count millionths of a second, as "0:00:05.5" giving 5500000 shows.
  constexpr int64_t S = 1000000;
  // Part holds the start, the end and whether the cut is exact; an end of -1, as with --start
  // alone, means none was given. --duration is turned into an end: a start of 90 and a duration of
  // 60 give an end at 150 seconds.
  const struct {
    std::vector<std::string> Arguments;
    TFilePart Part;
    const char* Refusal;  // empty: taken
  } cases[] = {
      {{}, {}, ""},
      {{"--start", "1:00", "--end", "2:30"}, {60 * S, 150 * S}, ""},
      {{"--start", "90", "--duration", "60"}, {90 * S, 150 * S}, ""},
      {{"--duration", "0:00:05.5"}, {0, 5500000}, ""},
      {{"--start", "3", "--exact-cut"}, {3 * S, -1, true}, ""},
      // A range no file can give still fails each file with the reason, not the command.
      {{"--start", "5", "--end", "2"}, {5 * S, 2 * S}, ""},
      {{"--start", "1:5"}, {}, "--start: '1:5' is not a time"},
      {{"--end", "-3"}, {}, "--end: A time cannot be negative: '-3'"},
      {{"--end", "5", "--duration", "3"}, {}, "--end and --duration both end the part"},
      {{"--duration", "0"}, {}, "--duration 0 leaves nothing to convert"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--profile", "iPhone (*.mp4)", "-o", "/out", "a.mp4"};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    std::string said;
    for (const std::string& argument : c.Arguments) said += argument + " ";
    SCOPED_TRACE(said);
    try {
      // A throw skips the STREQ, so the catch alone decides a refused case.
      EXPECT_EQ(ParseArguments(arguments).Part, c.Part);
      EXPECT_STREQ(c.Refusal, "") << "taken";
    } catch (const TUsageError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.Refusal, 0), 0u) << e.what();
      EXPECT_STRNE(c.Refusal, "") << e.what();
    }
  }
}

// --info takes files and nothing else is needed; without files it is a usage error.
TEST(CliArguments, InfoNeedsFilesOnly) {
  // The "--" ends the options, so "-b.mp4" after it is kept as a file name; --info asks for no
  // profile or output folder.
  const TArguments parsed = ParseArguments({"--info", "a.mkv", "--", "-b.mp4"});
  EXPECT_TRUE(parsed.Info);
  EXPECT_EQ(parsed.Files, (std::vector<std::string>{"a.mkv", "-b.mp4"}));
  EXPECT_THROW(ParseArguments({"--info"}), TUsageError);
}

}  // namespace
}  // namespace mf::cli
