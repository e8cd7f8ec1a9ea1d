// The result check reads the written file back through the same libraries, packet by packet
// without decoding: cheap next to the conversion, and it sees what a player would find.
#include "engine/ResultCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "binding/ClockText.h"
#include "binding/MessageFormat.h"
#include "engine/EnginePointers.h"
#include "engine/FileUrls.h"
#include "engine/OpenErrors.h"
#include "engine/TranscodeState.h"

namespace mf {

namespace {

const char* TypeName(AVMediaType type) {
  switch (type) {
    case AVMEDIA_TYPE_VIDEO: return "video";
    case AVMEDIA_TYPE_AUDIO: return "audio";
    case AVMEDIA_TYPE_SUBTITLE: return "subtitle";
    case AVMEDIA_TYPE_DATA: return "data";
    case AVMEDIA_TYPE_ATTACHMENT: return "attachment";
    default: return "unknown";
  }
}

std::string TypeList(std::vector<AVMediaType> types) {
  std::sort(types.begin(), types.end());
  std::string text;
  for (AVMediaType type : types) text += (text.empty() ? "" : ", ") + std::string(TypeName(type));
  return text;
}

struct TStreamSpan {
  bool Seen = false;
  double Start = 0.0;  // seconds of the earliest packet
  double End = 0.0;    // seconds of the latest packet's end
};

}  // namespace

const AVInputFormat* ReaderOfMuxer(const char* muxerName) {
  if (!muxerName) return nullptr;
  // Muxers whose demuxer goes by another name; the others share theirs with it.
  static const struct {
    const char* Muxer;
    const char* Demuxer;
  } aliases[] = {{"adts", "aac"},       {"ipod", "mov"},      {"psp", "mov"},   {"ismv", "mov"}, {"f4v", "mov"},
                 {"vob", "mpeg"},       {"vcd", "mpeg"},      {"svcd", "mpeg"}, {"dvd", "mpeg"}, {"mp2", "mp3"},
                 {"asf_stream", "asf"}, {"webm", "matroska"}, {"oga", "ogg"},   {"opus", "ogg"}, {"spx", "ogg"}};
  std::string name = muxerName;
  for (const auto& alias : aliases)
    if (name == alias.Muxer) name = alias.Demuxer;
  const AVInputFormat* reader = ff::av_find_input_format(name.c_str());
  return reader && !(reader->flags & AVFMT_NOFILE) ? reader : nullptr;
}

const AVInputFormat* ReaderOfOutput(const std::string& fileName, const std::string& muxerName) {
  if (!muxerName.empty()) return ReaderOfMuxer(muxerName.c_str());
  const AVOutputFormat* muxer = ff::av_guess_format(nullptr, fileName.c_str(), nullptr);
  return muxer ? ReaderOfMuxer(muxer->name) : nullptr;
}

namespace {

// The packets of a file read back, as spans per stream, or the reason it cannot be read.
struct TReadBack {
  TInputFormatContextPtr Input;
  std::vector<TStreamSpan> Spans;
  std::string Error;
};

void Note(TReadBack& file, const AVPacket& packet) {
  const auto index = static_cast<size_t>(packet.stream_index);
  if (index >= file.Input->nb_streams) return;
  if (file.Spans.size() < file.Input->nb_streams) file.Spans.resize(file.Input->nb_streams);
  const int64_t at = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
  if (at == AV_NOPTS_VALUE) return;
  const double tb = av_q2d(file.Input->streams[index]->time_base);
  const double start = static_cast<double>(at) * tb;
  const double end = static_cast<double>(at + std::max<int64_t>(packet.duration, 0)) * tb;
  TStreamSpan& span = file.Spans[index];
  span.Start = span.Seen ? std::min(span.Start, start) : start;
  span.End = span.Seen ? std::max(span.End, end) : end;
  span.Seen = true;
}

// Larger files are read at their start and their last seconds only: the check is about where
// the file ends, and reading all of a file that cost little to write (samples copied as they
// are) would cost as much as writing it.
constexpr int64_t TailReadFromBytes = 4 << 20;
constexpr double TailSeconds = 3.0;

// Reads file; with tailFrom >= 0 (seconds) the packets of its start until every stream has
// shown one, then from tailFrom on. False when the tail read found nothing after its seek.
bool ReadBack(TReadBack& file, const std::string& fileName, const AVInputFormat* reader,
              const std::vector<TPlannedStream>& planned, double tailFrom) {
  AVFormatContext* opened = nullptr;
  AVDictionary* options = nullptr;
  AllowFileProtocolOnly(&options);
  // Some readers hold back the first packets of a stream to guess its codec from them, which
  // costs more than the whole read; the check needs no codec, only the packets' times.
  ff::av_dict_set(&options, "probesize", "32", 0);
  // Raw samples have no header that says their rate and channels; the readers of other
  // formats do not know these options and leave them.
  for (const TPlannedStream& stream : planned) {
    if (stream.Type != AVMEDIA_TYPE_AUDIO || stream.SampleRate <= 0) continue;
    ff::av_dict_set_int(&options, "sample_rate", stream.SampleRate, 0);
    ff::av_dict_set_int(&options, "channels", stream.Channels, 0);
    break;
  }
  // The reader is named, not guessed: the part file's name says nothing of its format, and
  // raw formats have nothing in them to guess from.
  const int result = ff::avformat_open_input(&opened, FileUrl(fileName).c_str(), reader, &options);
  const TDictionaryPtr unused(options);
  if (result < 0) {
    file.Error = FormatMessage("the output cannot be read back (%s)", {LibraryErrorReason(result)});
    return true;
  }
  file.Input.reset(opened);
  file.Spans.assign(file.Input->nb_streams, {});
  const TPacketPtr packet(ff::av_packet_alloc());
  if (!packet) {
    file.Error = "the output cannot be read back (no memory)";
    return true;
  }
  auto readOne = [&](int& readResult) {
    readResult = ff::av_read_frame(file.Input.get(), packet.get());
    if (readResult < 0) return false;
    Note(file, *packet);
    ff::av_packet_unref(packet.get());
    return true;
  };
  int readResult = 0;
  if (tailFrom >= 0) {
    // Streams that only show up with their first packet (program streams, FLV) are counted
    // once they have; a few hundred packets find every stream's start.
    auto allSeen = [&] {
      return std::all_of(file.Spans.begin(), file.Spans.end(), [](const TStreamSpan& span) { return span.Seen; });
    };
    for (int n = 0; n < 500 && !allSeen() && readOne(readResult);) ++n;
    const auto target = static_cast<int64_t>(tailFrom * AV_TIME_BASE);
    if (readResult >= 0 && ff::av_seek_frame(file.Input.get(), -1, target, AVSEEK_FLAG_BACKWARD) >= 0) {
      int afterSeek = 0;
      while (readOne(readResult)) ++afterSeek;
      if (afterSeek == 0) return false;
    }
  }
  while (readResult >= 0 && readOne(readResult)) {
  }
  if (readResult != AVERROR_EOF)
    file.Error = FormatMessage("the output cannot be read to its end (%s)", {LibraryErrorReason(readResult)});
  return true;
}

}  // namespace

std::string CheckResultFile(const std::string& fileName, const AVInputFormat* reader,
                            const std::vector<TPlannedStream>& planned, bool checkDuration,
                            std::string* lengthWarning) {
  if (lengthWarning) lengthWarning->clear();
  double convertedEnd = 0.0;
  for (const TPlannedStream& stream : planned) convertedEnd = std::max(convertedEnd, stream.EndSeconds);
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(fileName, ec);
  const bool tail =
      checkDuration && !ec && bytes >= static_cast<uintmax_t>(TailReadFromBytes) && convertedEnd > 2 * TailSeconds;
  TReadBack file;
  // A reader that cannot seek to the tail, or lands past the end, reads the whole file.
  if (!ReadBack(file, fileName, reader, planned, tail ? convertedEnd - TailSeconds : -1.0)) {
    file = TReadBack();
    ReadBack(file, fileName, reader, planned, -1.0);
  }
  if (!file.Error.empty()) return file.Error;
  const TInputFormatContextPtr& input = file.Input;
  std::vector<TStreamSpan>& spans = file.Spans;

  // The planned streams, by count and kind (some containers order them by first packet). The
  // covers are counted apart: some have no packets to speak of, some are no stream of the file
  // at all (an Ogg comment's). A data stream nobody planned is the container's own (the chapter
  // titles of MP4 and MOV are a track of text): neither counted nor measured.
  const auto isCover = [&input](unsigned s) {
    return (input->streams[s]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
  };
  std::vector<AVMediaType> plannedTypes, heldTypes;
  int plannedCovers = 0, heldCovers = 0;
  for (const TPlannedStream& stream : planned) {
    if (stream.Cover)
      ++plannedCovers;
    else
      plannedTypes.push_back(stream.Type);
  }
  const bool dataPlanned = std::find(plannedTypes.begin(), plannedTypes.end(), AVMEDIA_TYPE_DATA) != plannedTypes.end();
  for (unsigned s = 0; s < input->nb_streams; ++s) {
    const AVMediaType type = input->streams[s]->codecpar->codec_type;
    if (isCover(s)) {
      ++heldCovers;
      continue;
    }
    if (type == AVMEDIA_TYPE_DATA && !dataPlanned) {
      if (s < spans.size()) spans[s].Seen = false;
      continue;
    }
    heldTypes.push_back(type);
  }
  if (heldTypes.empty() && heldCovers == 0) return "the output holds no streams";
  if (heldCovers < plannedCovers)
    return plannedCovers == 1
               ? std::string("the output holds no cover picture")
               : FormatMessage("the output holds %d of the %d planned cover pictures", {heldCovers, plannedCovers});
  if (heldTypes.size() < plannedTypes.size())
    return FormatMessage("the output holds %d of the %d planned streams",
                         {static_cast<int>(heldTypes.size()), static_cast<int>(plannedTypes.size())});
  if (TypeList(heldTypes) != TypeList(plannedTypes))
    return FormatMessage("the output holds %s streams where %s were planned",
                         {TypeList(heldTypes), TypeList(plannedTypes)});
  if (!checkDuration) return "";

  // The source's length, as far as it is known: the longest of the planned streams' sources.
  double sourceSeconds = 0.0;
  for (const TPlannedStream& stream : planned) sourceSeconds = std::max(sourceSeconds, stream.SourceSeconds);
  const std::string ofTheSource =
      sourceSeconds > 0 ? " of the source's " + ClockTenthsText(std::llround(sourceSeconds * 1000)) : "";
  // A stream of sound or pictures that was planned and holds not one packet: the header of a
  // file with nothing in it (unless the source's stream was as empty as the output's).
  for (AVMediaType type : {AVMEDIA_TYPE_AUDIO, AVMEDIA_TYPE_VIDEO}) {
    bool fed = false, held = false;
    for (const TPlannedStream& stream : planned)
      if (stream.Type == type && !stream.EmptyInSource && !stream.Cover) fed = true;
    if (!fed) continue;
    for (unsigned s = 0; s < input->nb_streams && s < spans.size(); ++s)
      if (input->streams[s]->codecpar->codec_type == type && spans[s].Seen && !isCover(s)) held = true;
    if (!held)
      return std::string(type == AVMEDIA_TYPE_AUDIO ? "the output holds no sound" : "the output holds no pictures") +
             ofTheSource;
  }

  // What it holds: the longest stream, to the end of its last packet. Containers that start
  // their clock late (program and transport streams) are measured from their first packet
  // too; a result passes when either measure matches either account of what was converted.
  double convertedWritten = 0.0, tolerance = 0.0;
  for (const TPlannedStream& stream : planned) {
    convertedWritten = std::max(convertedWritten, stream.WrittenSeconds);
    tolerance = std::max(tolerance, stream.ToleranceSeconds);
  }
  bool any = false;
  double fileStart = 0.0, fileEnd = 0.0;
  for (unsigned s = 0; s < spans.size(); ++s) {
    const TStreamSpan& span = spans[s];
    if (!span.Seen || isCover(s)) continue;
    fileStart = any ? std::min(fileStart, span.Start) : span.Start;
    fileEnd = any ? std::max(fileEnd, span.End) : span.End;
    any = true;
  }
  const double fromZero = any ? fileEnd : 0.0;
  const double fromFirst = any ? fileEnd - std::max(0.0, fileStart) : 0.0;
  double bestHeld = fromZero, bestConverted = convertedEnd;
  bool matched = false;
  for (double held : {fromZero, fromFirst})
    for (double converted : {convertedEnd, convertedWritten}) {
      if (std::fabs(held - converted) <= tolerance) matched = true;
      if (std::fabs(held - converted) < std::fabs(bestHeld - bestConverted)) {
        bestHeld = held;
        bestConverted = converted;
      }
    }
  if (!matched) return FormatMessage("the output holds %1.1f s of the %1.1f s converted", {bestHeld, bestConverted});

  // What the loop delivered matches the file; whether that is what the source holds is a
  // warning (a damaged source gives less, broken timestamps more). Half a second is within
  // what a short clip's first and last frames may differ by.
  if (sourceSeconds > 0 && lengthWarning) {
    const double held =
        std::fabs(fromZero - sourceSeconds) <= std::fabs(fromFirst - sourceSeconds) ? fromZero : fromFirst;
    if (std::fabs(held - sourceSeconds) > std::max({0.1 * sourceSeconds, tolerance, 0.5}))
      *lengthWarning = "the output holds " + ClockTenthsText(std::llround(held * 1000)) + ofTheSource;
  }
  return "";
}

}  // namespace mf
