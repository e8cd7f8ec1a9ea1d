// Profiles as people and scripts name them: short names, captions, unique starts, and the
// help a name that fits no profile or several gets.
#include <gtest/gtest.h>

#include <string>

#include "CliArguments.h"
#include "CliRequest.h"
#include "profiles/ProfileNames.h"

namespace mf {
namespace {

std::string Names(const std::vector<const TProfileRow*>& profiles) {
  std::string names;
  for (const TProfileRow* profile : profiles) names += (names.empty() ? "" : " ") + std::string(profile->ShortName);
  return names;
}

// Scripts written today must still run after the next release: the names never change.
TEST(ProfileNames, EveryRowKeepsItsShortName) {
  std::string names;
  for (const TProfileRow& row : OutputFormatTable) names += (names.empty() ? "" : " ") + std::string(row.ShortName);
  EXPECT_EQ(names,
            "iphone iphone-extra iphone-wide ipod ipod-extra ipod-tv ipod-touch ipod-touch-extra ipod-touch-wide "
            "apple-tv apple-tv-h264 m4a mp3 wav wma 3gp 3g2 avi avi-divx avi-xvid mov mpeg4 mpeg1 mpeg2 wmv "
            "archos-av500 archos-av700 blackberry-mp4 blackberry-avi blackberry-3gp zen-vision iriver-pmp100 psp ps3 "
            "h264 hevc vp9 av1 opus flac fit-size mkv-keep mp4-keep");
}

TEST(ProfileNames, NamesCaptionsAndTheirStarts) {
  const struct {
    const char* Text;
    const char* Found;       // the profile's short name; empty when none
    const char* Candidates;  // the ambiguous start's profiles, or the nearest names
    bool Ambiguous;
  } cases[] = {
      {"hevc", "hevc", "", false},
      {"HEVC", "hevc", "", false},
      {"hev", "hevc", "", false},
      {"apple-tv-h264", "apple-tv-h264", "", false},
      {"Apple TV H264 (640 x 480) (*.mp4)", "apple-tv-h264", "", false},
      {"apple tv h264 (640 x 480) (*.MP4)", "apple-tv-h264", "", false},
      {"WebM", "vp9", "", false},  // the start of a caption
      {"MKV - AV1", "av1", "", false},
      {"mp3", "mp3", "", false},    // whole, though "MP3 - ..." begins the same
      {"ipod", "ipod", "", false},  // whole wins over "ipod-touch", "ipod-extra"
      {"ipod-touch", "ipod-touch", "", false},
      {"fit", "fit-size", "", false},
      {"ipod-t", "", "ipod-tv ipod-touch ipod-touch-extra ipod-touch-wide", true},
      {"ipod touch", "", "ipod-touch ipod-touch-extra ipod-touch-wide", true},  // captions
      {"mpeg", "", "mpeg4 mpeg1 mpeg2", true},
      {"apple-tv-", "apple-tv-h264", "", false},
      {"MP4 - ", "", "h264 hevc fit-size mp4-keep mpeg4", true},
      {"apple-tv-x", "", "apple-tv", false},
      {"hvec", "", "hevc", false},  // two letters swapped
      {"opsu", "", "opus", false},
      {"flak", "", "flac", false},
      {"vp8", "", "vp9", false},
      {"iphnoe-wide", "", "iphone-wide", false},
      {"Nope", "", "", false},
      {"", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const TProfileLookup lookup = LookUpProfile(c.Text);
    EXPECT_EQ(lookup.Profile ? std::string(lookup.Profile->ShortName) : "", c.Found);
    EXPECT_EQ(lookup.Ambiguous, c.Ambiguous);
    EXPECT_EQ(Names(lookup.Candidates), c.Candidates);
    EXPECT_EQ(ProfileLookupProblem(c.Text, lookup).empty(), lookup.Profile != nullptr);
  }
}

// The messages a wrong name gets: a few names to try, never the whole catalogue.
TEST(ProfileNames, WhatAWrongNameIsTold) {
  const struct {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"hvec", "unknown profile \"hvec\"; nearest: \"hevc\" (see --list-profiles)"},
      {"Nope", "unknown profile \"Nope\" (see --list-profiles)"},
      {"mpeg", "profile \"mpeg\" could be any of \"mpeg4\", \"mpeg1\", \"mpeg2\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    cli::TArguments arguments;
    arguments.ProfileCaption = c.Text;
    TConversionRequest request;
    EXPECT_EQ(cli::RequestFromArguments(arguments, request), c.Message);
  }
}

TEST(ProfileNames, EditDistance) {
  const struct {
    const char* From;
    const char* To;
    int Distance;
  } cases[] = {
      {"", "", 0},       {"", "abc", 3},      {"abc", "", 3},       {"hevc", "hevc", 0},      {"hvec", "hevc", 1},
      {"vp8", "vp9", 1}, {"flak", "flac", 1}, {"opus", "opusx", 1}, {"kitten", "sitting", 3}, {"ca", "abc", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " -> " + c.To);
    EXPECT_EQ(EditDistance(c.From, c.To), c.Distance);
    EXPECT_EQ(EditDistance(c.To, c.From), c.Distance);
  }
}

}  // namespace
}  // namespace mf
