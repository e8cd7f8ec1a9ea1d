// The command line in scripts: JSON Lines read through a pipe by a real JSON parser, a quiet
// standard error, and the command run when a batch ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BuildInfo.h"
#include "MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

const std::string Cli = std::string(MF_BIN_DIR) + "/marrowfin-cli";

// Reads JSON Lines strictly: the bytes must be UTF-8, each line one object whose first member
// is "type", and a name's _hex member must spell the same name. Prints each object back as
// "TYPE {sorted json}", or "BAD ..." and fails.
const char* const JsonChecker = R"(import json, sys
data = sys.stdin.buffer.read()
if data and not data.endswith(b"\n"):
    print("BAD: no line break at the end"); sys.exit(1)
for raw in data.decode("utf-8").split("\n")[:-1]:
    try:
        obj = json.loads(raw)
    except ValueError as e:
        print("BAD: " + repr(raw) + ": " + str(e)); sys.exit(1)
    if not isinstance(obj, dict) or next(iter(obj), None) != "type":
        print("BAD: no type first: " + raw); sys.exit(1)
    for key, value in obj.items():
        if key.endswith("_hex") and bytes.fromhex(value).decode("utf-8", "replace") != obj[key[:-4]]:
            print("BAD: " + key + " is another name: " + raw); sys.exit(1)
    print(obj["type"] + " " + json.dumps(obj, sort_keys=True))
)";

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (const char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    hex += digits;
  }
  return hex;
}

// The lines of objects of one type, as the checker printed them.
std::vector<std::string> OfType(const std::vector<std::string>& lines, const std::string& type) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.starts_with(type + " ")) found.push_back(line);
  return found;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CliScriptingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = mftest::DataDir() + "/cli-scripting-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Folder);
    fs::create_directories(Folder + "/out");
    Checker = mftest::MakeTextFile("cli-json-checker.py", JsonChecker);
  }
  static std::string Clip() {
    return mftest::MakeMedia("cli-scripting-clip.mp4",
                             "-f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 "
                             "-c:v mpeg4 -c:a aac -shortest");
  }
  // The program's standard output through a pipe into the checker; the checker's lines.
  std::vector<std::string> CheckedJson(const std::string& arguments, const std::string& errors,
                                       int* programStatus = nullptr) {
    std::string output;
    const std::string statusFile = Folder + "/status";
    const int status = mftest::Run("cd '" + Folder + "' && { " + Cli + " " + arguments + " 2>'" + errors +
                                       "'; echo $? >'" + statusFile + "'; } | python3 '" + Checker + "'",
                                   &output);
    EXPECT_EQ(status, 0) << output;
    if (programStatus) *programStatus = std::stoi(Contents(statusFile));
    return Lines(output);
  }
  std::string Folder, Checker;
};

// A good file under a name that is not UTF-8 and holds a tab, a broken file, and the good one
// named again: every object parses, each file gets its result, the summary counts them all,
// and the output is what ffprobe reads.
TEST_F(CliScriptingTest, JsonLinesThroughAPipe) {
  const std::string oddName = "odd\xff name\t1.mp4";
  fs::copy_file(Clip(), Folder + "/" + oddName);
  std::ofstream(Folder + "/broken.mp4") << Contents(Clip()).substr(0, 4000);
  int status = -1;
  const std::vector<std::string> lines =
      CheckedJson("--json -p h264 -o out odd* broken.mp4 ./odd*", Folder + "/errors", &status);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("BAD")) << line;
  EXPECT_EQ(status, 1);

  const std::string oddHex = Hex(oddName);
  const std::vector<std::string> starts = OfType(lines, "start"), results = OfType(lines, "result");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(Has(starts[0], "\"input_hex\": \"" + oddHex + "\"")) << starts[0];
  EXPECT_TRUE(Has(starts[0], "\"input\": \"odd\\ufffd name\\t1.mp4\"")) << starts[0];
  ASSERT_EQ(results.size(), 3u);
  const struct {
    const char* Status;
    std::vector<std::string> Says;
  } expected[] = {
      {"skipped", {"\"input_hex\": \"2e2f" + oddHex + "\"", "\"message\": \"names a file given before"}},
      {"done",
       {"\"file\": 1", "\"input_hex\": \"" + oddHex + "\"", "\"output_hex\": \"" + Hex("out/" + oddName) + "\"",
        "\"warnings\": []", "\"copied\": []", "\"duration_seconds\": 2"}},
      {"failed",
       {"\"file\": 2", "\"input\": \"broken.mp4\"", "\"code\": \"source-incomplete\"",
        "\"message\": \"the file is incomplete: its index is missing\"", "\"details\": \"broken.mp4: "}},
  };
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(expected[i].Status);
    EXPECT_TRUE(Has(results[i], std::string("\"status\": \"") + expected[i].Status + "\"")) << results[i];
    for (const std::string& part : expected[i].Says) EXPECT_TRUE(Has(results[i], part)) << results[i];
  }
  const std::string size = "\"size_bytes\": " + std::to_string(fs::file_size(Folder + "/out/" + oddName));
  EXPECT_TRUE(Has(results[1], size)) << results[1];
  EXPECT_TRUE(lines.back().starts_with("summary ")) << lines.back();
  for (const char* count :
       {"\"total\": 3", "\"done\": 1", "\"failed\": 1", "\"skipped\": 1", "\"stopped\": 0", "\"exit_status\": 1"})
    EXPECT_TRUE(Has(lines.back(), count)) << lines.back();
  // Progress objects come between a file's start and its result, with the fields promised.
  for (const std::string& progress : OfType(lines, "progress"))
    for (const char* field : {"\"percent\": ", "\"seconds_left\": ", "\"bytes\": ", "\"speed\": "})
      EXPECT_TRUE(Has(progress, field)) << progress;

  const mftest::TProbe probe = mftest::Probe(Folder + "/out/" + oddName);
  ASSERT_TRUE(probe.Ok);
  EXPECT_EQ(probe.StreamOf("video").at("codec_name"), "h264");
  // Standard error still says what went wrong, for a person.
  EXPECT_TRUE(Has(Contents(Folder + "/errors"), "names a file given before")) << Contents(Folder + "/errors");

  // Run again with --skip-existing: the output kept is a skipped result naming it, counted as
  // skipped in the summary and in what --on-done is told, and the run succeeds.
  const std::vector<std::string> rerun =
      CheckedJson("--json -p h264 --skip-existing --on-done 'echo $MARROWFIN_SKIPPED >skipped' -o out odd* ./odd*",
                  Folder + "/errors", &status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> kept = OfType(rerun, "result");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(OfType(rerun, "start").empty());
  for (const std::string& part : std::vector<std::string>{
           "\"status\": \"skipped\"", "\"file\": 1", "\"message\": \"the output exists\"",
           "\"input_hex\": \"" + oddHex + "\"", "\"output_hex\": \"" + Hex("out/" + oddName) + "\""})
    EXPECT_TRUE(Has(kept[1], part)) << kept[1];
  for (const char* count : {"\"total\": 2", "\"done\": 0", "\"skipped\": 2", "\"exit_status\": 0"})
    EXPECT_TRUE(Has(rerun.back(), count)) << rerun.back();
  EXPECT_EQ(Contents(Folder + "/skipped"), "2\n");
}

// --list-profiles and --info answer in JSON too: a profile object per profile, an info object
// per file with its streams, chapters and tags, an error object for a file that cannot be read.
TEST_F(CliScriptingTest, ProfilesAndInfoInJson) {
  const std::vector<std::string> profiles = CheckedJson("--list-profiles --json", "/dev/null");
  ASSERT_EQ(profiles.size(), 43u);
  EXPECT_EQ(profiles.front(),
            "profile {\"audio_only\": false, \"caption\": \"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)\", "
            "\"extension\": \"mp4\", \"group\": \"Today's Video\", \"keeps_streams\": false, \"name\": \"h264\", "
            "\"type\": \"profile\"}");

  const std::string chapters = mftest::MakeTextFile(
      "cli-json-chapters.txt", ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=Opening\n");
  const std::string film = mftest::MakeMedia(
      "cli-json-info.mkv", "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=duration=2 -i '" +
                               chapters +
                               "' -map 0 -map 1 -map_chapters 2 -c:v mpeg4 -c:a mp2 -metadata:s:a:0 language=fra "
                               "-metadata 'comment=say \"hi\"\\ and\n go' -metadata:s:a:0 title=Commentary");
  fs::copy_file(film, Folder + "/film.mkv");
  int status = -1;
  const std::vector<std::string> info = CheckedJson("--info --json film.mkv missing.mkv", "/dev/null", &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(info.size(), 2u);
  for (const char* part :
       {"\"input\": \"film.mkv\"", "\"container\": \"matroska,webm\"", "\"duration_seconds\": 2",
        "\"channel_layout\": \"mono\", \"channels\": 1, \"codec\": \"mp2\", \"default\": false, \"forced\": false, "
        "\"index\": 1, \"kind\": \"audio\"",
        "\"language\": \"fra\"", "\"title\": \"Commentary\"", "\"codec\": \"mpeg4\"", "\"width\": 160",
        "\"frame_rate\": 25", "\"chapters\": [{\"end_seconds\": 1, \"start_seconds\": 0, \"title\": \"Opening\"}]",
        "{\"key\": \"COMMENT\", \"value\": \"say \\\"hi\\\"\\\\ and\\n go\"}", "\"subtitle_files\": []"})
    EXPECT_TRUE(Has(info[0], part)) << part << "\n" << info[0];
  EXPECT_EQ(info[1],
            "error {\"code\": \"not-found\", \"details\": \"missing.mkv: no such file or directory\", \"input\": "
            "\"missing.mkv\", \"message\": \"the file is no longer there\", \"type\": \"error\"}");
}

// Every failure a script can meet carries a stable code and plain words, the library's own
// text kept apart as the details: a broken header, a truncated recording, a file that is no
// media (named .mp4, so the MP4 reader misses its index in it), one that is not there, a part
// past the end, an encoder refusing the size and a full disk.
TEST_F(CliScriptingTest, FailuresCarryACodeAndPlainWords) {
  const std::string clip = Clip();
  fs::copy_file(clip, Folder + "/clip.mp4");
  std::string wav = Contents(mftest::MakeMedia("cli-scripting-tone.wav", "-f lavfi -i sine=duration=1"));
  wav.replace(20, 16, std::string(16, '\xff'));  // the format chunk's fields
  std::ofstream(Folder + "/badheader.wav", std::ios::binary) << wav;
  std::ofstream(Folder + "/truncated.mp4", std::ios::binary) << Contents(clip).substr(0, 4000);
  std::ofstream(Folder + "/notes.mp4") << "no media here\n";
  fs::copy_file(mftest::MakeMedia("cli-scripting-tiny.mp4", "-f lavfi -i testsrc=size=16x16:duration=1 -c:v mpeg4"),
                Folder + "/tiny.mp4");
  const std::string disk = Folder + "/full";
  const mftest::TSmallDisk small(disk, "16k");
  ASSERT_TRUE(small.Mounted()) << small.Problem();

  const struct {
    const char* Arguments;
    const char* Code;
    const char* Message;
    const char* Details;  // the start of the library's or the engine's own text; "" for none
  } cases[] = {
      {"-p h264 -o out badheader.wav", "source-damaged", "the file is damaged: its header cannot be read",
       "badheader.wav: Error while parsing header"},
      {"-p h264 -o out truncated.mp4", "source-incomplete", "the file is incomplete: its index is missing",
       "truncated.mp4: "},
      {"-p h264 -o out notes.mp4", "not-media", "not a media file", "notes.mp4: Unknown format"},
      {"-p h264 -o out gone.mp4", "not-found", "the file is no longer there", "gone.mp4: no such file"},
      {"-p h264 -o out --start 9 clip.mp4", "request-refused", "The start (0:09) is past the end", ""},
      {"-p av1 -o out tiny.mp4", "encoder-refused", "encoder refused the settings for this file",
       "Error while opening codec for output stream #0.0"},
      {"-p h264 --no-copy -o full clip.mp4", "disk-full", "the output's disk is full", "No space left on device ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const std::vector<std::string> results =
        OfType(CheckedJson(std::string("--json ") + c.Arguments, "/dev/null"), "result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(Has(results[0], "\"status\": \"failed\"")) << results[0];
    EXPECT_TRUE(Has(results[0], std::string("\"code\": \"") + c.Code + "\"")) << results[0];
    EXPECT_TRUE(Has(results[0], c.Message)) << results[0];
    if (*c.Details)
      EXPECT_TRUE(Has(results[0], std::string("\"details\": \"") + c.Details)) << results[0];
    else
      EXPECT_TRUE(Has(results[0], "\"details\": null")) << results[0];
  }
  EXPECT_TRUE(fs::is_empty(disk));
}

// The encoder libraries' own banners stay off standard error unless asked for, or unless the
// user set the library's level himself.
TEST_F(CliScriptingTest, AnAv1JobLeavesStandardErrorQuiet) {
  const struct {
    const char* Name;
    const char* Environment;
    const char* Options;
    bool Banner;
  } cases[] = {
      {"quiet", "env -u SVT_LOG", "", false},
      {"verbose", "env -u SVT_LOG", "--verbose", true},
      {"the user's level", "env SVT_LOG=3", "", true},
      {"json", "env -u SVT_LOG", "--json", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string errors = Folder + "/errors";
    const int status =
        mftest::Run(std::string(c.Environment) + " " + Cli + " " + c.Options + " -p av1 --overwrite -o '" + Folder +
                    "/out' '" + Clip() + "' >/dev/null 2>'" + errors + "'");
    EXPECT_EQ(status, 0);
    const std::string text = Contents(errors);
    EXPECT_EQ(Has(text, "Svt["), c.Banner) << text;
    if (c.Banner) continue;
    // Nothing but the progress lines (none with --json).
    for (const std::string& line : Lines(text))
      EXPECT_TRUE(std::string(c.Options).empty() && line.starts_with("cli-scripting-clip.mp4: ")) << line;
  }
}

// The command given runs once at the end, through the shell, told the totals; its status does
// not become the program's, and with --json its output keeps off standard output.
TEST_F(CliScriptingTest, OnDoneRunsWithTheTotals) {
  fs::copy_file(Clip(), Folder + "/a.mp4");
  std::ofstream(Folder + "/broken.mp4") << "not media";
  const std::string command = "env | grep ^MARROWFIN_ | LC_ALL=C sort >done-env; echo told on standard output; exit 7";
  int status = -1;
  const std::vector<std::string> lines = CheckedJson(
      "--json -p opus -o out --on-done '" + command + "' a.mp4 broken.mp4 a.mp4", Folder + "/errors", &status);
  EXPECT_EQ(status, 1) << "one file failed; the command's 7 is its own";
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("BAD")) << line;
  const std::string errors = Contents(Folder + "/errors");
  EXPECT_TRUE(Has(errors, "told on standard output\n")) << errors;
  EXPECT_TRUE(Has(errors, "marrowfin-cli: the --on-done command ended with exit status 7\n")) << errors;

  std::vector<std::string> environment = Lines(Contents(Folder + "/done-env"));
  ASSERT_EQ(environment.size(), 8u) << Contents(Folder + "/done-env");
  EXPECT_TRUE(environment[4].starts_with("MARROWFIN_SECONDS=")) << environment[4];
  EXPECT_TRUE(
      environment[6].starts_with("MARROWFIN_SUMMARY={\"type\":\"summary\",\"total\":3,\"done\":1,"
                                 "\"failed\":1,\"stopped\":0,\"skipped\":1,\"seconds_taken\":"))
      << environment[6];
  environment.erase(environment.begin() + 6);
  environment.erase(environment.begin() + 4);
  EXPECT_EQ(environment,
            (std::vector<std::string>{"MARROWFIN_DONE=1", "MARROWFIN_EXIT_STATUS=1", "MARROWFIN_FAILED=1",
                                      "MARROWFIN_OUTPUT_FOLDER=out", "MARROWFIN_SKIPPED=1", "MARROWFIN_TOTAL=3"}));

  // Without --json the command writes where it likes; a usage error runs nothing.
  std::string output;
  EXPECT_EQ(mftest::Run("cd '" + Folder + "' && " + Cli +
                            " -p opus -o out --overwrite --on-done 'echo finished' a.mp4 2>/dev/null",
                        &output),
            0);
  EXPECT_EQ(Lines(output).back(), "finished");
  EXPECT_EQ(mftest::Run("cd '" + Folder + "' && " + Cli + " -p nope -o out --on-done 'echo finished' a.mp4 2>/dev/null",
                        &output),
            2);
  EXPECT_FALSE(Has(output, "finished"));
}

// A stop by a signal: the file being written reports "stopped", the summary still comes, each
// line reached the pipe as it happened, and the command for the end does not run.
TEST_F(CliScriptingTest, AStoppedJsonRunStillEndsWithItsSummary) {
  const std::string longClip =
      mftest::MakeMedia("cli-scripting-long.mp4",
                        "-f lavfi -i testsrc=size=640x480:rate=25:duration=60 -f lavfi -i sine=duration=60 "
                        "-c:v mpeg4 -q:v 8 -c:a aac -shortest");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const std::string marker = Folder + "/ran";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (dup2(pipeEnds[1], STDOUT_FILENO) < 0 || !freopen("/dev/null", "w", stderr)) _exit(126);
    execl(Cli.c_str(), Cli.c_str(), "--json", "-p", "hevc", "--jobs", "1", "--on-done",
          ("touch '" + marker + "'").c_str(), "-o", (Folder + "/out").c_str(), longClip.c_str(), Clip().c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string received;
  char buffer[4096];
  // Reads until a progress object has come: the lines go out while the file converts.
  while (!Has(received, "\"type\":\"progress\"")) {
    const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
    ASSERT_GT(count, 0) << received;
    received.append(buffer, static_cast<size_t>(count));
  }
  EXPECT_TRUE(received.starts_with("{\"type\":\"start\",\"file\":1,")) << received;
  kill(child, SIGTERM);
  for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<size_t>(count));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::vector<std::string> lines = Lines(received);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_TRUE(Has(lines[lines.size() - 3], "\"status\":\"stopped\"")) << received;
  EXPECT_TRUE(Has(lines[lines.size() - 2], "{\"type\":\"result\",\"file\":2,\"status\":\"not-started\"")) << received;
  EXPECT_TRUE(lines.back().starts_with("{\"type\":\"summary\",\"total\":2,\"done\":0,\"failed\":0,\"stopped\":2,"))
      << received;
  EXPECT_FALSE(fs::exists(marker)) << "a stop is no end to announce";
}

}  // namespace
