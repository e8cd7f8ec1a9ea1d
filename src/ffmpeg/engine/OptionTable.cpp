/*
 * Turns one option name and its text value into a change of engine state. SetOption looks the name
 * up in a constant table and runs that row's effect; any name the table lacks goes to
 * SetLibraryOption instead. Most rows are small templates bound at compile time to a field of the
 * option state or to an engine setter, so each row fixes both how the text is read (integer,
 * float, text, flag) and where the result goes. The text rows skip an empty value, except
 * TextAlsoEmpty, which stores it.
 */
#include <string_view>

#include "engine/FFmpeg.h"
#include "engine/OptionParsing.h"

namespace mf {

namespace {

using TE = TCustomFFmpeg;
using TRowEffect = void (*)(TE& engine, const std::string& name, const std::string& value);

// One table entry: Name views a string literal, which lets the whole table be constexpr.
struct TOptionRow {
  std::string_view Name;
  // A plain function pointer, so the table's capture-free lambdas convert to it.
  TRowEffect Apply;
};

// Row kinds. A text argument that is empty leaves everything as it is, unless the row takes
// empty texts too.

void Ignored(TE& e, const std::string& name, const std::string&) {
  // The option is accepted and only logged at Info; its value is never read.
  e.Log(TEngineLogLevel::Info, "Do nothing: option - " + name);
}

void Rejected(TE&, const std::string& name, const std::string&) {
  // SetOption lets this escape, so the caller's setting of the option fails instead of passing
  // silently.
  throw FFMpegException("The option \"" + name + "\" is not supported");
}

// Sets the field to 1 whatever the value, an empty one included; no row of this kind can set it
// back to 0.
template <int TEngineOptionState::*Field>
void Flag(TE& e, const std::string&, const std::string&) {
  e.*Field = 1;
}

template <int TEngineOptionState::*Field>
void IntField(TE& e, const std::string&, const std::string& v) {
  // Unlike the text rows, this converts the value even when it is empty; what happens then is up
  // to StrToInt.
  e.*Field = StrToInt(v);
}

template <float TEngineOptionState::*Field>
void FloatField(TE& e, const std::string&, const std::string& v) {
  // The conversion result is narrowed to float, so only single precision is kept.
  e.*Field = static_cast<float>(StrToFloat(v));
}

// Goes through the engine's setter, so whatever that setter does besides storing the value happens
// too.
template <void (TE::*Setter)(int)>
void IntSetter(TE& e, const std::string&, const std::string& v) {
  (e.*Setter)(StrToInt(v));
}

template <void (TE::*Setter)(const std::string&)>
void TextSetter(TE& e, const std::string&, const std::string& v) {
  // An empty value skips the setter, and the previous setting stays.
  if (!v.empty()) (e.*Setter)(v);
}

template <TAvText TEngineOptionState::*Field>
void TextCopy(TE& e, const std::string&, const std::string& v) {
  // DupText makes a fresh copy, which replaces the text the field held before.
  if (!v.empty()) e.*Field = DupText(v);
}

template <std::string TEngineOptionState::*Field>
void TextAlsoEmpty(TE& e, const std::string&, const std::string& v) {
  // Stores even an empty value, which clears the field; for the languages, an empty one means
  // NewAudioStream and NewSubtitleStream write no language tag.
  e.*Field = v;
}

template <int Type>
void MaxFramesOf(TE& e, const std::string&, const std::string& v) {
  // Type picks the MaxFrames slot, e.g. "vframes" writes MaxFrames[AVMEDIA_TYPE_VIDEO].
  e.MaxFrames[Type] = StrToInt(v);
}

// Threads of every codec: 0 lets the library choose, 1 keeps them all on the task's thread. A
// count below zero is no count and gets the same words as any other text that is none.
void ThreadCountOf(TE& e, const std::string&, const std::string& v) {
  const int count = StrToInt(v);
  // For example, "-1" throws with "'-1' is not a valid integer value", while "0" is stored.
  if (count < 0) throw TConvertError("'" + v + "' is not a valid integer value");
  e.ThreadCount = count;
}

// The three rates "b", "vb" and "ab" share this row, so the name is passed on for SetBitRate to
// tell them apart.
void BitRate(TE& e, const std::string& name, const std::string& v) { e.SetBitRate(name, v); }

// Compared in this order, exactly and with case.
constexpr TOptionRow OptionTable[] = {
    {"L", Ignored},
    {"h", Ignored},
    {"version", Ignored},
    {"formats", Ignored},
    {"f", TextSetter<&TE::SetFormat>},
    {"i", Ignored},  // the input is opened by the component
    {"y", Ignored},
    {"map", TextSetter<&TE::AddStreamMap>},
    {"map_meta_data", TextSetter<&TE::AddMetaDataMap>},
    {"t", [](TE& e, const std::string&, const std::string& v) { e.SetRecordingTime(v); }},
    {"fs", [](TE& e, const std::string&, const std::string& v) { e.LimitFileSize = StrToInt64(v); }},
    {"ss", [](TE& e, const std::string& n, const std::string& v) { e.StartTime = e.ParseTimeOption(n, v, true); }},
    {"itsoffset",
     [](TE& e, const std::string& n, const std::string& v) { e.InputTsOffset = e.ParseTimeOption(n, v, true); }},
    {"itsscale", TextSetter<&TE::SetInputTsScale>},
    {"title", TextSetter<&TE::SetTitle>},
    {"timestamp",
     [](TE& e, const std::string& n, const std::string& v) {
       // IsoTime later reads RecordTimestamp as seconds since the epoch, so the parsed value is
       // divided by 1000000, with halves going to the even neighbour: 2500000 gives 2 and 3500000
       // gives 4.
       e.RecordTimestamp = DivideRoundHalfEven(e.ParseTimeOption(n, v, false), 1000000);
     }},
    {"author", TextSetter<&TE::SetAuthor>},
    {"copyright", TextSetter<&TE::SetCopyright>},
    {"comment", TextSetter<&TE::SetComment>},
    {"genre", TextSetter<&TE::SetGenre>},
    {"album", TextSetter<&TE::SetAlbum>},
    {"dframes", MaxFramesOf<AVMEDIA_TYPE_DATA>},
    {"benchmark", Ignored},
    {"dump", Flag<&TE::PacketDump>},
    {"hex", Flag<&TE::HexDump>},
    {"re", Flag<&TE::RateEmulation>},
    {"loop_input", Flag<&TE::LoopInput>},
    {"loop_output", IntField<&TE::LoopOutput>},
    {"v", IntSetter<&TE::SetVerbosity>},
    {"target", TextSetter<&TE::SetTarget>},
    {"threads", ThreadCountOf},
    {"vsync", IntField<&TE::VideoSyncMethod>},
    {"async", IntField<&TE::AudioSyncMethod>},
    {"adrift_threshold", FloatField<&TE::AudioDriftThreshold>},
    {"vglobal", IntField<&TE::VideoGlobalHeader>},
    {"copyts", [](TE& e, const std::string&, const std::string&) { e.CopyTimestamps = true; }},
    {"shortest", Flag<&TE::Shortest>},
    {"dts_delta_threshold", FloatField<&TE::DtsDeltaThreshold>},
    {"programid", IntField<&TE::ProgramId>},
    {"b", BitRate},
    {"vb", BitRate},
    {"vframes", MaxFramesOf<AVMEDIA_TYPE_VIDEO>},
    {"r", TextSetter<&TE::SetFrameRate>},
    {"s", TextSetter<&TE::SetFrameSize>},
    {"aspect", TextSetter<&TE::SetAspectRatio>},
    {"pix_fmt", TextSetter<&TE::SetPixelFormat>},
    {"croptop", IntSetter<&TE::SetCropTop>},
    {"cropbottom", IntSetter<&TE::SetCropBottom>},
    {"cropleft", IntSetter<&TE::SetCropLeft>},
    {"cropright", IntSetter<&TE::SetCropRight>},
    {"padtop", IntSetter<&TE::SetPadTop>},
    {"padbottom", IntSetter<&TE::SetPadBottom>},
    {"padleft", IntSetter<&TE::SetPadLeft>},
    {"padright", IntSetter<&TE::SetPadRight>},
    {"padcolor", IntSetter<&TE::SetPadColor>},
    {"intra", Flag<&TE::IntraOnly>},
    {"vn", Flag<&TE::VideoDisable>},
    {"vdt", IntField<&TE::VideoDiscard>},
    {"qscale", [](TE& e, const std::string&, const std::string& v) { e.SetVideoQScale(StrToFloat(v)); }},
    {"rc_override", TextCopy<&TE::VideoRcOverride>},
    {"vcodec", TextSetter<&TE::SetVideoCodec>},
    {"me_threshold", IntField<&TE::MeThreshold>},
    {"sameq", Flag<&TE::SameQuality>},
    {"pass", IntSetter<&TE::SetPass>},
    {"passlogfile", TextAlsoEmpty<&TE::PassLogFileName>},
    {"twopass", Flag<&TE::TwoPass>},
    {"deinterlace", Flag<&TE::Deinterlace>},
    {"psnr", Flag<&TE::Psnr>},
    {"vstats", [](TE& e, const std::string&, const std::string&) { e.EnableVstats(); }},
    {"vstats_file", TextSetter<&TE::SetVstatsFileName>},
    {"vhook", TextSetter<&TE::AddVideoHook>},
    {"intra_matrix", TextSetter<&TE::SetIntraMatrix>},
    {"inter_matrix", TextSetter<&TE::SetInterMatrix>},
    {"top", IntField<&TE::TopFieldFirst>},
    {"dc", IntField<&TE::IntraDcPrecision>},
    {"vtag", TextSetter<&TE::SetVideoTag>},
    {"newvideo", [](TE& e, const std::string&, const std::string&) { e.AppendVideoStream(); }},
    {"qphist", Flag<&TE::QpHistogram>},
    {"ab", BitRate},
    {"aframes", MaxFramesOf<AVMEDIA_TYPE_AUDIO>},
    {"aq", FloatField<&TE::AudioQScale>},
    {"ar", IntSetter<&TE::SetAudioSampleRate>},
    {"ac", IntSetter<&TE::SetAudioChannels>},
    {"an", Flag<&TE::AudioDisable>},
    {"acodec", TextSetter<&TE::SetAudioCodec>},
    {"atag", TextSetter<&TE::SetAudioTag>},
    {"vol", IntField<&TE::AudioVolume>},
    {"newaudio", [](TE& e, const std::string&, const std::string&) { e.AppendAudioStream(); }},
    {"alang", TextAlsoEmpty<&TE::AudioLanguage>},
    {"sn", Flag<&TE::SubtitleDisable>},
    {"scodec", TextSetter<&TE::SetSubtitleCodec>},
    {"newsubtitle", [](TE& e, const std::string&, const std::string&) { e.AppendSubtitleStream(); }},
    {"slang", TextAlsoEmpty<&TE::SubtitleLanguage>},
    {"vc", IntField<&TE::VideoChannel>},
    {"tvstd", TextCopy<&TE::VideoStandard>},
    {"isync", Flag<&TE::InputSync>},
    {"muxdelay", FloatField<&TE::MuxMaxDelay>},
    {"muxpreload", FloatField<&TE::MuxPreload>},
    {"absf", Rejected},  // bitstream filters are not offered
    {"vbsf", Rejected},
    {"sbsf", Rejected},
    {"apre", Ignored},
    {"vpre", Ignored},
    {"spre", Ignored},
};

}  // namespace

// Runs the first table row whose name matches and otherwise hands the option to SetLibraryOption;
// any exception a row throws reaches the caller.
void TCustomFFmpeg::SetOption(const std::string& name, const std::string& value) {
  for (const TOptionRow& row : OptionTable) {
    if (row.Name == name) {
      // The name is passed on because shared rows such as Ignored, Rejected and BitRate need it.
      row.Apply(*this, name, value);
      // Returning here means a name the table handles never also reaches SetLibraryOption.
      return;
    }
  }
  // Unknown to the table: perhaps a codec, format or scaler option; unknown there too, it is
  // ignored without a word.
  SetLibraryOption(name, value);
}

}  // namespace mf
