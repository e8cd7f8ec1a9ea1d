// What the source says about itself beside its streams (its tags and its chapters), carried
// into an output; and the name of the program that wrote it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/ContainerFamily.h"
#include "engine/FFmpeg.h"

namespace mf {

namespace {

// Tags that describe the source's container rather than its content: the muxer writes its own.
bool IsContainerTag(const char* key) {
  static const char* const keys[] = {"encoder", "major_brand", "minor_version", "compatible_brands"};
  return std::any_of(std::begin(keys), std::end(keys),
                     [key](const char* known) { return strcasecmp(key, known) == 0; });
}

bool HasContentTags(const AVDictionary* tags) {
  const AVDictionaryEntry* entry = nullptr;
  while ((entry = ff::av_dict_get(tags, "", entry, AV_DICT_IGNORE_SUFFIX)) != nullptr)
    if (!IsContainerTag(entry->key)) return true;
  return false;
}

}  // namespace

void TCustomFFmpeg::CopySourceTags(AVFormatContext* output) {
  if (InputFileCount == 0) return;
  const AVFormatContext* input = InputFiles[0].get();
  const AVDictionary* tags = input->metadata;
  // Ogg keeps a file's tags in the comment header of its stream, not the container's.
  if (std::strcmp(input->iformat->name, "ogg") == 0 && !HasContentTags(tags))
    for (unsigned s = 0; s < input->nb_streams; ++s)
      if (input->streams[s]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
        tags = input->streams[s]->metadata;
        break;
      }
  // Keys are kept as the source spells them: each muxer maps the common names (artist,
  // album_artist, track, date, ...) to its container's own.
  const AVDictionaryEntry* entry = nullptr;
  while ((entry = ff::av_dict_get(tags, "", entry, AV_DICT_IGNORE_SUFFIX)) != nullptr)
    if (!IsContainerTag(entry->key) && strcasecmp(entry->key, "language") != 0)
      ff::av_dict_set(&output->metadata, entry->key, entry->value, 0);
}

void TCustomFFmpeg::CopySourceChapters(AVFormatContext* output) {
  if (InputFileCount == 0) return;
  const AVFormatContext* input = InputFiles[0].get();
  // The output's clock is the input's moved by its offset (its own start) and by where the
  // run's part starts (the key frame before the asked start when pictures are copied): chapters
  // that end before the part are dropped, one across its start starts at 0, those from its end
  // on are dropped and its end ends the last one.
  const int64_t offsetUs = InputFileTsOffsets[0] - PartClockShiftUs;
  const int64_t firstUs = PartStartUs == INT64_MIN ? 0 : PartStartUs - PartClockShiftUs;
  for (unsigned c = 0; c < input->nb_chapters; ++c) {
    const AVChapter* chapter = input->chapters[c];
    int64_t startUs = ff::av_rescale_q(chapter->start, chapter->time_base, AV_TIME_BASE_Q) + offsetUs;
    int64_t endUs = ff::av_rescale_q(chapter->end, chapter->time_base, AV_TIME_BASE_Q) + offsetUs;
    if (endUs <= firstUs || startUs >= PartLengthUs) continue;
    startUs = std::max(startUs, firstUs);
    endUs = std::min(endUs, PartLengthUs);
    // The context frees its chapters, their tags and the array itself.
    auto* copy = static_cast<AVChapter*>(ff::av_mallocz(sizeof(AVChapter)));
    auto* grown =
        copy
            ? static_cast<AVChapter**>(ff::av_realloc(output->chapters, (output->nb_chapters + 1) * sizeof(AVChapter*)))
            : nullptr;
    if (!grown) {
      ff::av_free(copy);
      throw FFMpegException("Not enough memory for the source's chapters");
    }
    output->chapters = grown;
    copy->id = chapter->id;
    copy->time_base = AV_TIME_BASE_Q;
    copy->start = startUs;
    copy->end = endUs;
    output->chapters[output->nb_chapters++] = copy;
    if (ff::av_dict_copy(&copy->metadata, chapter->metadata, 0) < 0)
      throw FFMpegException("Not enough memory for the source's chapters");
    // The FLAC muxer writes no chapters; players read them from Vorbis comments by the
    // convention Ogg's muxer follows: CHAPTER001=00:01:02.500, CHAPTER001NAME=title.
    if (std::strcmp(output->oformat->name, "flac") == 0) {
      char key[32], time[32];
      std::snprintf(key, sizeof key, "CHAPTER%03u", output->nb_chapters);
      const int64_t ms = startUs / 1000;
      std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(ms / 3600000),
                    static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                    static_cast<long long>(ms % 1000));
      ff::av_dict_set(&output->metadata, key, time, 0);
      if (const AVDictionaryEntry* title = ff::av_dict_get(chapter->metadata, "title", nullptr, 0))
        ff::av_dict_set(&output->metadata, (std::string(key) + "NAME").c_str(), title->value, 0);
    }
  }
}

void TCustomFFmpeg::NameWritingApplication(AVFormatContext* output) const {
  // The muxer sets its own name while it initialises, so this comes after that, before the
  // header that carries it is written.
  if (WritingApplication.empty()) return;
  ff::av_dict_set(&output->metadata, "encoder", WritingApplication.c_str(), 0);
  // The MP4 family's muxers write their tool tag from a key of their own.
  if (IsMp4Family(output->oformat, false))
    ff::av_dict_set(&output->metadata, "encoding_tool", WritingApplication.c_str(), 0);
}

}  // namespace mf
