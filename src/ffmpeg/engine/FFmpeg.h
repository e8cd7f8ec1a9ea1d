// The transcoding engine: one object per conversion task. The class is large on purpose; its
// implementation is split into one file per concern (options, option table, hooks, input,
// output, ...), and this header is organised in the same sections.
#pragma once

#include <array>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "binding/CodecLibraries.h"
#include "binding/FrameHook.h"
#include "engine/EngineEvents.h"
#include "engine/EnginePointers.h"
#include "engine/FFMpegException.h"
#include "engine/HookBitmap.h"
#include "engine/LogLevels.h"
#include "engine/LoudnessMeter.h"
#include "engine/StreamPick.h"
#include "engine/StreamSetup.h"
#include "engine/SubtitleBurner.h"
#include "engine/TaskThreads.h"
#include "engine/TranscodeState.h"

namespace mf {

// Fixed capacities of a task: files per direction, streams per file, maps.
inline constexpr int MaxFiles = 20;
inline constexpr int MaxStreams = 20;
inline constexpr int MaxStreamMaps = 20;
inline constexpr int MaxMetaDataMaps = 20;

// Codec option contexts and per-type tables are indexed by the library's media type:
// video 0, audio 1, data 2, subtitle 3, attachment 4.
inline constexpr int CodecOptionContextCount = 5;

struct TStreamMap {
  int FileIndex = 0;
  int StreamIndex = 0;
  int SyncFileIndex = 0;
  int SyncStreamIndex = 0;
};

struct TMetaDataMap {
  int OutFile = 0;
  int InFile = 0;
};

// Microseconds of the input's presentation time.
struct THookTimeRange {
  int64_t Start = 0;
  int64_t End = 0;
};

// ---------------------------------------------------------------------------------------
// Option state: the task's whole configuration. Every member's initializer is its default,
// so restoring the defaults is assigning a fresh value, which also releases what the old
// one owned.
// ---------------------------------------------------------------------------------------
struct TEngineOptionState {
  std::array<TInputFormatContextPtr, MaxFiles> InputFiles;
  std::array<int64_t, MaxFiles> InputFileTsOffsets{};
  // Factor per input and stream applied to packet timestamps; 0 leaves them unchanged.
  std::array<std::array<double, MaxStreams>, MaxFiles> InputFileTsScales{};
  int InputFileCount = 0;
  std::array<TOutputFormatContextPtr, MaxFiles> OutputFiles;
  int OutputFileCount = 0;
  std::array<TStreamMap, MaxStreamMaps> StreamMaps{};
  int StreamMapCount = 0;
  std::array<TMetaDataMap, MaxMetaDataMaps> MetaDataMaps{};
  int MetaDataMapCount = 0;

  // Per file: cleared once the next file is opened or created.
  const AVInputFormat* InputFormat = nullptr;
  const AVOutputFormat* OutputFormat = nullptr;

  int FrameWidth = 0;  // 0: the input's; the crop setters subtract from these
  int FrameHeight = 0;
  float FrameAspectRatio = 0.0f;  // 0: the input's
  int FramePixelFormat = -1;
  int PadTop = 0, PadBottom = 0, PadLeft = 0, PadRight = 0;
  std::array<int, 3> PadColor{16, 128, 128};  // Y, Cb, Cr
  int CropTop = 0, CropBottom = 0, CropLeft = 0, CropRight = 0;
  // Frames per output stream of each type: video, audio, data, subtitle.
  std::array<int, 4> MaxFrames{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  AVRational FrameRate{0, 0};
  float VideoQScale = 0.0f;
  // 64 coefficients each. The engine owns them; a codec context that frees its matrices
  // itself must be given a copy.
  TAvPtr<uint16_t> IntraMatrix;
  TAvPtr<uint16_t> InterMatrix;
  TAvText VideoRcOverride;
  int VideoDisable = 0;
  int VideoDiscard = 0;
  TAvText VideoCodecName;
  uint32_t VideoCodecTag = 0;  // first character in the low byte
  int SameQuality = 0;
  int Deinterlace = 0;
  int TopFieldFirst = -1;
  int MeThreshold = 0;
  int IntraDcPrecision = 8;
  int LoopInput = 0;
  int LoopOutput = -1;
  int QpHistogram = 0;
  int IntraOnly = 0;
  int AudioSampleRate = 44100;
  float AudioQScale = -99999.0f;
  int AudioDisable = 0;
  int AudioChannels = 2;
  TAvText AudioCodecName;
  uint32_t AudioCodecTag = 0;
  std::string AudioLanguage;
  int SubtitleDisable = 0;
  TAvText SubtitleCodecName;
  std::string SubtitleLanguage;
  float MuxPreload = 0.5f;            // seconds
  float MuxMaxDelay = 0.7f;           // seconds
  int64_t RecordingTime = INT64_MAX;  // microseconds; INT64_MAX: no limit
  // Microseconds from the source's start where the part converted starts: the first input is
  // sought to the key frame before it when opened, and the run drops what comes before it in
  // every input (SourcePart.cpp).
  int64_t StartTime = 0;
  int64_t RecordTimestamp = 0;  // seconds since 1970-01-01
  int64_t InputTsOffset = 0;    // microseconds
  std::string Title, Author, Copyright, Comment, Genre, Album;
  int Year = 0;
  int Track = 0;
  // Per output file, used and cleared when the output is created. The streams it is made of,
  // in order; empty: one of each kind the container takes, their sources chosen by the
  // transcode.
  std::vector<TStreamPick> StreamPicks;
  // The first input's global tags and chapters go into the output (the fields above still
  // win); chapters are moved with the start time and cut at the recording time.
  bool KeepSourceTags = false;
  bool KeepSourceChapters = false;
  // Per output: it takes the source's chapters, which the run copies once it knows where its
  // part starts.
  std::array<bool, MaxFiles> OutputKeepsChapters{};
  // Every output's "encoder" tag; empty: the library's own name.
  std::string WritingApplication;
  // What the caller left out of the outputs because they cannot hold it, in words: reported
  // with the run's warnings.
  std::vector<std::string> LeftOutNotes;
  // The subtitle stream drawn into every video output's pictures.
  TBurnSource BurnSubtitles;
  int HexDump = 0;
  int PacketDump = 0;
  int Psnr = 0;
  int Pass = 0;
  std::string PassLogFileName;
  // Set: the output is made in two passes; the component gives the task its first pass.
  int TwoPass = 0;
  int AudioStreamCopy = 0;
  int VideoStreamCopy = 0;
  int SubtitleStreamCopy = 0;
  int VideoSyncMethod = -1;
  int AudioSyncMethod = 0;
  float AudioDriftThreshold = 0.1f;  // seconds
  bool CopyTimestamps = false;
  int Shortest = 0;
  int VideoGlobalHeader = 0;  // bit 0: global header; bit 1: also repeat headers in the stream
  TAvText VstatsFileName;
  TMyFilePtr VstatsFile;
  int ProgramId = 0;
  int RateEmulation = 0;
  int VideoChannel = 0;
  TAvText VideoStandard;
  int AudioVolume = 256;
  // The integrated loudness the sound is brought to with one gain, measured by a read of its
  // own before the run (Loudness.cpp); 0: unchanged. The gain never lifts the true peak above
  // LoudnessCeilingDbtp.
  double LoudnessTargetLufs = 0;
  bool ReplayGainTags = false;  // the measured gain and peak written as tags; samples unchanged
  bool UsingVideoHooks = false;
  int Verbosity = 1;  // a TEngineLogLevel: what the log handler is given
  // Threads of each decoder and encoder, settled when the codec opens: 0 lets the library
  // choose from the machine's cores, 1 keeps every codec on the task's own thread.
  int ThreadCount = 0;
  int InputSync = 0;
  int64_t LimitFileSize = 0;  // bytes; 0: none
  int PgmyuvCompatibility = 0;
  float DtsDeltaThreshold = 10.0f;  // seconds
  int SwsFlags = 4;                 // bicubic
  // Library options set so far by name, in order; ApplyStoredOptions replays them.
  std::vector<std::string> OptionNames;
  // Name and value of settings that only a particular encoder or muxer knows (the option
  // contexts cannot hold them); each created encoder and muxer takes those it has.
  std::vector<std::pair<std::string, std::string>> PrivateOptions;
  std::array<TCodecContextPtr, CodecOptionContextCount> CodecOptionContexts;
  TFormatContextPtr FormatOptionContext;
  TSwsContextPtr ScalerOptionContext;
  // Per output file and stream; always empty (options that would name filters are refused).
  std::array<std::array<TBsfContextPtr, MaxStreams>, MaxFiles> BitstreamFilters;
  // The hook option texts, cut into arguments; instances may keep pointers into them, so
  // they are declared before the hooks and so outlive them.
  std::vector<TAvText> HookArguments;
  TFrameHookChain FirstHook;
  std::vector<THookTimeRange> HookTimeRanges;  // sorted ascending by End
  int HookRangeCount = 0;
  int HookRangeCursor = 0;
  int64_t TotalOutputDurationMs = -1;
  std::string ErrorMessage;
  TFailureCode ErrorCode = TFailureCode::None;  // what kind of failure ErrorMessage is

  // What opening the inputs and creating the outputs leave for the transcode.
  std::array<TInputDecoders, MaxFiles> InputDecoders;
  std::array<bool, MaxFiles> InputRateEmulation{};
  std::array<std::vector<TOutputStreamSetup>, MaxFiles> OutputStreamSetups;
};

// The steps a stalled task is named by, besides its codecs ("the H.264 encoder").
struct TStallSteps {
  static const std::string Preparing, Reading, Writing, Hook, Finishing;
};

class TCustomFFmpeg : public TEngineOptionState {
 public:
  TCustomFFmpeg();
  // Stops the task and waits for its thread to end before anything is released.
  virtual ~TCustomFFmpeg();
  TCustomFFmpeg(const TCustomFFmpeg&) = delete;
  TCustomFFmpeg& operator=(const TCustomFFmpeg&) = delete;

  // ---- Callbacks -----------------------------------------------------------------------
  TLogHandler LogHandler;
  TProgressHandler ProgressHandler;
  TBeforeHookHandler BeforeHookHandler;
  TCustomHookHandler CustomHookHandler;

  // Passes text at level to the log handler when one is assigned, whatever the Verbosity.
  void Log(TEngineLogLevel level, const std::string& text);
  // The same only when the task's Verbosity reaches shownFrom. The two levels differ: how
  // talkative a task must be to show a message is not how the reader should take it (the
  // drop and dup notes show at All and are information).
  void LogAt(TEngineLogLevel shownFrom, const std::string& text, TEngineLogLevel level = TEngineLogLevel::Info);
  bool VerbosityReaches(TEngineLogLevel level) const { return Verbosity >= static_cast<int>(level); }
  // Whether LogAt(shownFrom, ...) would pass anything on: for messages of several lines.
  bool Logs(TEngineLogLevel shownFrom) const { return LogHandler && VerbosityReaches(shownFrom); }

  // ---- Option state (Options.cpp) --------------------------------------------------------
  // Releases what the configuration holds, restores every default and allocates the option
  // contexts. Does nothing while the codec libraries are not bound.
  void ResetOptions();

  // What goes back to its default once a file or a stream has used it.
  void ResetInputFileOptions();
  void ResetOutputFileOptions();
  void ResetVideoStreamOptions();
  void ResetAudioStreamOptions();
  void ResetSubtitleStreamOptions();

  // Table bounds: each raises FFMpegException when the table is full.
  void CheckStreamMapRoom() const;
  void CheckMetaDataMapRoom() const;
  void CheckInputFileRoom() const;
  void CheckOutputFileRoom() const;

  // ---- Library options by name (LibraryOptions.cpp) --------------------------------------
  bool SetLibraryOption(const std::string& name, const std::string& value);
  bool SetLibraryOptionInt(const std::string& name, int value);
  // Copies the stored options whose flags contain all bits of flags from source to target
  // (objects with an AVClass: codec or format contexts).
  void ApplyStoredOptions(void* target, void* source, int flags);
  // Null name: id 0 and true. Otherwise false with ErrorMessage naming the name given.
  bool CheckCodecName(const char* name, AVMediaType mediaType, bool encoder, AVCodecID& id);

  // ---- The option table (OptionTable.cpp) ------------------------------------------------
  // Applies one named option; names the table does not know go to SetLibraryOption.
  void SetOption(const std::string& name, const std::string& value);

  // ---- Formats and times (FormatOptions.cpp, TimeOptions.cpp) ----------------------------
  void SetFormat(const std::string& name);
  void SetInputFormat(const std::string& name);
  void SetOutputFormat(const std::string& name);
  void SetRecordingTime(const std::string& text);
  void SetRecordingTimeMs(int64_t ms);
  void SetStartTimeUs(int64_t us);
  // The library's time parsing in microseconds; raises InvalidTimeMessage naming the option.
  int64_t ParseTimeOption(const std::string& optionName, const std::string& text, bool isDuration);

  // ---- Picture (PictureOptions.cpp) ------------------------------------------------------
  void SetFrameSize(const std::string& text);
  void SetCropTop(int n);
  void SetCropBottom(int n);
  void SetCropLeft(int n);
  void SetCropRight(int n);
  void SetPadTop(int n);
  void SetPadBottom(int n);
  void SetPadLeft(int n);
  void SetPadRight(int n);
  void SetPadColor(int rgb);  // red in the low byte
  void SetAspectRatio(const std::string& text);
  void SetPixelFormat(const std::string& name);
  void SetFrameRate(const std::string& text);
  void SetVideoQScale(double q);
  void SetIntraMatrix(const std::string& text);
  void SetInterMatrix(const std::string& text);

  // ---- Codecs, tags, bit rates, audio (CodecOptions.cpp) ---------------------------------
  void SetVideoCodec(const std::string& name);
  void SetAudioCodec(const std::string& name);
  void SetSubtitleCodec(const std::string& name);
  void SetVideoTag(const std::string& text);
  void SetAudioTag(const std::string& text);
  void SetBitRate(const std::string& name, const std::string& value);
  void SetAudioSampleRate(int n);
  void SetAudioChannels(int n);

  // ---- Maps and timestamp scales (MapOptions.cpp) ----------------------------------------
  void AddStreamMap(const std::string& text);
  void AddMetaDataMap(const std::string& text);
  void SetInputTsScale(const std::string& text);

  // ---- Everything else the table and the component set (GeneralOptions.cpp) -------------
  void SetPass(int n);
  void EnableVstats();
  void SetVstatsFileName(const std::string& text);
  void SetVerbosity(int n);
  void SetProgramId(int n);
  void SetAudioVolume(int n);
  void SetLoudnessTarget(double lufs);
  void SetReplayGainTags(bool on);
  void SetAudioSyncMethod(int n);
  void SetVideoSyncMethod(int n);
  void SetMuxMaxDelay(double seconds);
  void SetMuxPreload(double seconds);
  void SetTitle(const std::string& text);
  void SetAuthor(const std::string& text);
  void SetCopyright(const std::string& text);
  void SetComment(const std::string& text);
  void SetGenre(const std::string& text);
  void SetAlbum(const std::string& text);
  void SetYear(int n);
  void SetTrack(int n);
  void SetHookTimeRanges(const std::vector<THookTimeRange>& ranges);
  void SetTarget(const std::string& text);
  void AppendVideoStream();
  void AppendAudioStream();
  void AppendSubtitleStream();

  // ---- Video hook modules (VideoHooks.cpp) -----------------------------------------------
  void AddVideoHook(const std::string& text);

  // ---- Input opening (Input.cpp) ---------------------------------------------------------
  // False with ErrorMessage set when the file cannot be opened or analysed; nothing is
  // registered then. The per-file settings are reset whatever the result.
  bool OpenInputFile(const std::string& fileName);

  // ---- Output creation (Output.cpp) ------------------------------------------------------
  // False with ErrorMessage set when the output cannot be created; the outputs registered
  // before stay as they were.
  bool OpenOutputFile(const std::string& fileName);
  // What a Cover pick adds to the output being created (CoverArt.cpp): a picture stream whose
  // one packet the run writes once (MP3, MP4, FLAC), an attachment (Matroska), or the picture
  // in the Vorbis comment and no stream (Ogg). Raises in words, having added nothing, when the
  // pick names no cover picture of an open input or the container cannot hold it as its cover.
  void NewCoverStream(AVFormatContext* output, const TStreamPick& pick);
  void CheckAudioVideoSubInputs(bool& hasVideo, bool& hasAudio, bool& hasSubtitle);
  // Applies a disc preset ("vcd", "svcd", "dvd", "dv", "dv50") for a norm ("pal", "ntsc",
  // "film", anything else: detect) with a fallback norm.
  virtual void ApplyTargetPreset(const std::string& target, const std::string& norm, const std::string& fallbackNorm);
  // Each adds one stream to output (the one being created, or a registered one) with its
  // encoder context; raises FFMpegException on failure.
  void NewVideoStream(AVFormatContext* output);
  void NewAudioStream(AVFormatContext* output);
  void NewSubtitleStream(AVFormatContext* output);
  // Stores (or replaces) a setting of PrivateOptions.
  void SetPrivateOption(const std::string& name, const std::string& value);

  // ---- Transcode (Preparation.cpp, Decoding.cpp, AudioOut.cpp, VideoOut.cpp, Progress.cpp,
  //      Loop.cpp) ---------------------------------------------------------------------------
  // Runs the whole conversion of the opened inputs into the created outputs; raises
  // FFMpegException on failure, leaving only what CloseOpenCodecs still has to close.
  void Transcode();
  // The first half of Transcode: the tables, the codecs and the headers. Public so that the
  // stages of a run can be driven one at a time.
  void PrepareTranscode();
  void CloseOpenCodecs();
  // Gives an encoder that took no picture a blank one and its end of stream, dropping what
  // comes out, so that its close finds the end it waits for (CloseWaitsForAPicture).
  void EndWithBlankPicture(TOutputStreamState& ost);
  void ReleaseTranscodeState();
  int FindProgramStream(AVMediaType type);
  // The only way from any output path to the muxer; packet times are in the stream's time base.
  void WritePacket(TOutputStreamState& ost, AVPacket* packet);
  void ReportProgress(bool last);
  void WriteVideoStats(TOutputStreamState& ost, int frameSize);
  // Returns 0, or -1 when decoding failed or the stream's type cannot be decoded.
  int ProcessPacket(TInputStreamState& ist, int istIndex, const AVPacket* packet);
  void OutputAudio(TOutputStreamState& ost, TInputStreamState& ist, const uint8_t* samples, int bytes, int decRate,
                   int decChannels);
  // Returns the size of the last encoded frame written (0 when none).
  // planesReplaced: the picture's planes point into the engine's working copy, not the
  // decoder's buffer.
  int OutputVideo(TOutputStreamState& ost, TInputStreamState& ist, AVFrame* picture, bool planesReplaced);
  // Deinterlacing and hooks; true when the picture's planes now point into the working copy.
  bool PreprocessVideoFrame(TInputStreamState& ist, AVFrame* picture);
  void OutputSubtitle(TOutputStreamState& ost, TInputStreamState& ist, const AVSubtitle& subtitle, int64_t pts);

  // ---- Subtitles drawn into the pictures (SubtitleBurnSteps.cpp) ------------------------
  // Why BurnSubtitles cannot be carried out with the inputs and outputs as they are, in
  // words (no such stream, not subtitles, a copied video, a picture format it cannot draw
  // into); empty when it can, or when nothing is to be drawn. Transcode refuses before
  // anything else; the component asks when the output is assigned.
  std::string SubtitleBurnRefusal() const;

  // ---- Life cycle (Lifecycle.cpp) ---------------------------------------------------------
  // Refuses a running or terminated task (none). Without files the task ends at once with
  // the reason reported. onThread false runs the conversion in the caller's thread;
  // otherwise the returned thread is still suspended and the caller resumes it.
  TFFmpegThread* Start(bool onThread, TConvertPriority priority);
  void Run();
  // Reports the end exactly once; nothing of the engine is touched after the handler.
  void DoTerminate();
  void Stop();
  // Stops the task and waits for its threads to end. A class derived from this one calls it
  // first in its own destructor, so the thread never reports through a half-destroyed task.
  void StopAndWait();
  // Stops a running task; a task that never ran is reported ended from a thread of its own.
  void Halt();
  // Releases everything the engine holds; a part file not published is removed.
  void Cleanup();

  std::function<void(TCustomFFmpeg* sender)> TerminateHandler;
  // Set on the caller's thread by Start, cleared on the task's thread by DoTerminate, read by
  // Pause from any thread.
  std::atomic<TFFmpegThread*> WorkerThread{nullptr};
  std::atomic<bool> Running{false};
  std::atomic<bool> Terminated{false};
  bool ExceptionRaised = false;
  std::string ExceptionMessage;
  // What kind of failure ExceptionMessage is (FailureCode.h); None while none was raised. The
  // same in plain words when the message is in the library's terms, else empty.
  TFailureCode ExceptionCode = TFailureCode::None;
  std::string ExceptionWords;
  // What the run did with the source, for the end report; set while the run is prepared and
  // read once it has ended.
  struct TRunSummary {
    bool VideoCopied = false;  // a picture stream of the output is the source's packets as they are
    bool AudioCopied = false;
    int64_t AskedStartUs = 0;  // where the part was asked to start, from the source's start
    // Where the output really starts in the source: the asked start, or the key frame before
    // it when the pictures are copied.
    int64_t CutStartUs = 0;
    bool LoudnessMeasured = false;     // the sound's loudness was measured before the run
    TLoudness Loudness;                // as measured, in the source
    bool LoudnessEvened = false;       // a target was asked: the gain below was applied
    double LoudnessGainDb = 0;         // the gain that evened it out; 0 without a target
    bool LoudnessPeakLimited = false;  // the true-peak ceiling held the gain below the target
    std::string TagsLeftOut;           // why the loudness tags asked for were not written
  };
  TRunSummary Summary;
  // The part of the inputs the run converts, decided while it is prepared (SourcePart.cpp), on
  // the inputs' clock (from the source's start). What comes before PartStartUs is dropped
  // (INT64_MIN: nothing is); PartClockShiftUs is taken from the inputs' clock to make the
  // outputs' (the part's start; 0 when timestamps are copied); PartLengthUs ends the outputs
  // (INT64_MAX: the inputs' end): the recording time, from the key frame when pictures are copied.
  int64_t PartStartUs = INT64_MIN;
  int64_t PartClockShiftUs = 0;
  int64_t PartLengthUs = INT64_MAX;
  // The length of the part in milliseconds as far as the open inputs and the recording time tell
  // (the longest input from startUs on, at most lengthUs); -1 when neither is known.
  int64_t PartDurationMs(int64_t startUs, int64_t lengthUs) const;
  // A run that succeeded but found something the user should know of (a damaged source, a
  // source shorter than it says); empty when there is nothing to tell.
  std::string WarningMessage;

  // ---- Publishing outputs and checking results (Publishing.cpp, ResultCheck.cpp) --------
  // An output that writes a file is written to a hidden part file beside its final name
  // (".NAME.PID.part", created only when the run writes its header) and renamed over that
  // name once its trailer is written and the file read back holds what was converted; until
  // then the final name, and any older file of that name, is untouched.
  // Per output: the part file this run still owns (empty: none, or published).
  std::array<std::string, MaxFiles> OutputPartNames;
  // Time the last run spent reading its outputs back, and what the run found on the way.
  int64_t ResultCheckUs = 0;
  int DecodeErrorCount = 0;
  std::vector<int64_t> InputReadEndUs;  // per input: end of the last packet read, from its start
  // Test seam: called with each part file after the trailer, before its check.
  std::function<void(int file, const std::string& partName)> BeforeResultCheck;
  // Closes, checks and renames every part file; raises with the reason when one fails. A
  // stopped run's part files are kept under names of their own (StoppedOutputName), never
  // over a file, or dropped; true when the run was taken as stopped.
  bool PublishOutputs();
  // Closes and removes the part files not published.
  void DiscardOutputParts();
  // Opens every output's part file (before the headers); the failure's text, or empty.
  std::string CreateOutputPartFiles();
  // The run's warnings in words (decode errors, a source shorter than it declares); read
  // before the run's tables are released.
  std::string RunWarnings() const;
  // What a stopped run kept, in words, for the end report: "stopped at 0:00:05, kept as
  // '/out/clip (stopped at 0-00-05).mp4'", or "..., nothing was kept"; empty after a run that
  // was not stopped.
  std::string StopOutcome;
  void AddStopOutcome(const std::string& text);
  // The same for the front ends' own words, of the first output: the file kept (empty when
  // nothing was) and the media time it reaches (-1 after a run that was not stopped).
  std::string StopKeptFile;
  int64_t StoppedAtMs = -1;
  // The length the source declares for what feeds ost, in seconds (see TPlannedStream).
  double SourceSecondsOf(const TOutputStreamState& ost) const;
  // How long one picture of the source that feeds ost lasts (0 for sound): a slide show's
  // last picture may end its output that much before the length the source declares.
  double SourceFrameSecondsOf(const TOutputStreamState& ost) const;
  // The source stream that feeds ost gave no packet while others of its file did.
  bool EmptyInSource(const TOutputStreamState& ost) const;
  // Outputs whose length is far from their source's, in words; set by PublishOutputs.
  std::string LengthWarnings;

  // ---- Two passes (TwoPass.cpp) ----------------------------------------------------------
  // The first of two passes: the same input and encoder settings into no file, with the
  // statistics written to PassLogFileName for this engine's own run, the second. Given by
  // the component after the output is created; Transcode runs it first.
  void SetFirstPass(std::unique_ptr<TCustomFFmpeg> firstPass);
  // The folder that holds both passes' statistics; removed with its contents at Cleanup,
  // whatever the outcome. Empty: none.
  std::string PassFolder;
  // Per output stream, in the order of the run's tables: the pictures its encoder took (-1: no
  // video encoder), of the last run that ended normally, and of the first pass before the
  // second. The second pass refuses a picture beyond the first's count: the encoder's
  // statistics describe that many, and one more makes it fail or crash.
  std::vector<int64_t> PicturesEncoded;
  std::vector<int64_t> FirstPassPictures;

  // ---- Stalls (Stalls.cpp) ---------------------------------------------------------------
  // A task shows that it moves by reading or writing a packet or by beginning a step; the
  // watch of its thread (TFFmpegThread) gives it up when it has not for StallLimitMs (0: never).
  // Progress counts packets in as well as out, so an encoder's delay before its first packet
  // is no stall. Measured on two cores at 1080p with the modern profiles' settings: the first
  // packet after 0.2-0.8 s, the longest wait between two encoded pictures 0.6-1.1 s (x264,
  // x265, VP9, AV1), so a minute leaves room for 4K, a busy machine and a slow disk.
  std::atomic<int64_t> StallLimitMs{60000};
  // Marks progress now; raises when the task has been given up meanwhile, so that a thread
  // that comes back from a stall unwinds without going on.
  void MarkProgress();
  // The same, naming what the task does next (an encoder's call, reading the source, ...);
  // step outlives the call or is left with LeaveSteps before it goes.
  void EnterStep(const std::string& step);
  // The same without the check, for the ways out (closing codecs), which must not raise.
  void NameStep(const std::string& step);
  void StampProgress();
  void LeaveSteps();
  int64_t MsSinceProgress() const;
  // The task's thread claims its own end report; false when the task was given up.
  bool ClaimEnd();
  // Stops the task and waits for its thread to end or its watch to give it up: true when given
  // up (the task then belongs to its thread and is never freed), false when it may go.
  bool StopAndWaitOrGiveUp();
  // From the watch: gives up a task that has not claimed its end. The part files are removed
  // by name, the end is reported (a failure naming the step, or a stop when one was asked
  // for) and the task and its thread belong to that thread from now on. False when the task
  // had already claimed its end.
  bool GiveUp();
  bool GivenUp() const { return EndState.load() == EndGivenUp; }
  // The engine whose watch sees this one's progress: a first pass reports into its task.
  TCustomFFmpeg* StallOwner = nullptr;

  // Pausing takes effect between packets (and between repeated pictures), never inside a lock.
  void Pause();
  void Resume();
  bool Paused() const { return PauseRequested.load(); }

  // Transcode state: the tables of one run and the counters the report reads.
  std::vector<TInputFileState> InputFileStates;
  std::vector<std::unique_ptr<TInputStreamState>> InputStreams;
  std::vector<std::unique_ptr<TOutputStreamState>> OutputStreams;
  int64_t VideoBytes = 0;
  int64_t AudioBytes = 0;
  int64_t HeaderBytes = 0;
  int DuplicatedFrames = 0;
  int DroppedFrames = 0;
  int64_t TranscodeStartTime = 0;   // microseconds, monotonic clock
  int64_t ReportInterval = 500000;  // microseconds
  std::atomic<bool> StopRequested{false};
  bool FinishedNormally = false;
  std::vector<TOutputStreamState*> OpenEncoders;
  std::vector<TInputStreamState*> OpenDecoders;
  std::array<int, 52> QpCounts{};

  // Pre-processing state, kept from picture to picture.
  int HookFrameCounter = 0;
  THookAction HookAction = haContinue;

 protected:
  // Raises when an operation needs the codec libraries and they are not bound.
  static void RequireCodecLibraries();

 private:
  std::vector<TOutputStreamSetup>& SetupsOf(AVFormatContext* output);
  // What every stream creator starts with: the encoder of the stream's type (by name, or the
  // container's own) and its context, of that type and with the forced tag. Raises when the
  // name is refused or the context cannot be made; adds nothing to output.
  struct TStreamStart {
    TOutputStreamSetup Setup;
    const AVCodec* Codec = nullptr;
    AVCodecID Id = AV_CODEC_ID_NONE;
  };
  TStreamStart StartStream(AVFormatContext* output, AVMediaType type, const TAvText& codecName, bool streamCopy,
                           uint32_t codecTag);
  // Adds the stream and its setup together; raises "Could not alloc stream" having added neither.
  static AVStream* AddStream(AVFormatContext* output, std::vector<TOutputStreamSetup>& setups,
                             TOutputStreamSetup&& setup);
  static void ParseRcOverride(AVCodecContext* enc, const char* text);
  // The streams of an output without picks: one of each kind the container and the inputs
  // have (StreamPicks.cpp has the other way). False with ErrorMessage set.
  bool AddStreamsOfEachKind(AVFormatContext* output);
  // One stream per pick; raises in words when a pick names no stream or one of a kind an
  // output cannot take.
  void AddPickedStreams(AVFormatContext* output);
  const AVStream* PickedSource(const TStreamPick& pick) const;
  // The first input's tags and chapters into output (SourceMetadata.cpp); raise when memory
  // runs out. The chapters are the run's part's: moved by its start, cut at its length.
  void CopySourceTags(AVFormatContext* output);
  void CopySourceChapters(AVFormatContext* output);
  void NameWritingApplication(AVFormatContext* output) const;
  void ApplyPrivateOptions(void* privateData) const;
  // The output being created and its streams' setups, until it is registered.
  AVFormatContext* PendingOutput = nullptr;
  std::vector<TOutputStreamSetup> PendingSetups;

  [[noreturn]] void FailPreparation(const std::string& message, TFailureCode code = TFailureCode::Internal,
                                    std::string words = {});
  // The steps of PrepareTranscode, in order; each fails through FailPreparation.
  void BuildInputTables();
  // Every output has streams, and the maps (when given) name one existing source for each.
  void CheckStreamMaps();
  void BuildOutputTables();
  // The input stream (index in InputStreams) that feeds ost, the globalIndex-th output stream.
  int ChooseSource(const TOutputStreamState& ost, int globalIndex);
  // The run's part (SourcePart.cpp): the asked start, or, when a picture stream of the source
  // is copied, the key frame at or before it; the source sought to read its pictures from that
  // key frame; the summary, the total length the progress reports, the chapters of the outputs
  // that keep them.
  void DecidePart();
  // Microseconds from the source's start of the last key frame of ist (a stream of the first
  // input) at or before startUs, read from the packets; startUs when it has none there.
  // readFromUs: where a seek (backwards, on ist) reaches the source before that key frame.
  int64_t KeyFrameAtOrBefore(const TInputStreamState& ist, int64_t startUs, int64_t& readFromUs);
  // Whether a time of the inputs' clock falls before the part, or at or after its end.
  bool BeforePart(int64_t inputUs) const { return inputUs < PartStartUs; }
  bool AfterPart(int64_t inputUs) const;
  void SetStreamParameters(TOutputStreamState& ost, int globalIndex);
  void SetCopiedStreamParameters(TOutputStreamState& ost, const TInputStreamState& ist);
  void PrepareEncodedStream(TOutputStreamState& ost, TInputStreamState& ist, int globalIndex);
  void LogStreamMapping();
  // The encoders, then the decoders that are still closed.
  void OpenCodecs();
  void LendSubtitleHeader(TOutputStreamState& ost);
  // Opens the decoder of an input stream once.
  void OpenDecoder(TInputStreamState& ist);
  void ApplyMetaDataMaps();
  void WriteHeaders();
  // The cover pictures' packets, once, right after the headers (CoverArt.cpp).
  void WriteCovers();
  // The session description of outputs that are all rtp.
  void LogSessionDescription();
  // The main loop, the drain, the trailers and the last report.
  void RunTranscodeLoop();
  // The samples' format through the audio path of an output stream, and its encoder's.
  void PrepareAudioSamples(TOutputStreamState& ost, const TInputStreamState& ist);
  void PrepareVideoGeometry(TOutputStreamState& ost, const TInputStreamState& ist);
  // The primaries, transfer, matrix and range the encoded pictures state (VideoColour.h).
  static void DescribeVideoColour(AVCodecContext& enc, const AVCodecParameters& source);
  void PreparePassLogFile(TOutputStreamState& ost, int globalIndex);
  void OpenEncoder(TOutputStreamState& ost);
  int64_t OutputFileSize(int file) const;
  void ApplyVolume(uint8_t* data, int bytes, AVSampleFormat format) const;
  // A decoded frame as interleaved samples of format (S16 or S32) in DecodedAudioBuffer: their
  // bytes, or -1.
  int ConvertAudio(TInputStreamState& ist, const AVFrame* frame, AVSampleFormat format);
  void EmulateRate(TInputStreamState& ist);
  void DispatchAudio(TInputStreamState& ist, int istIndex, const AVFrame* frame);
  void DispatchVideo(TInputStreamState& ist, int istIndex, AVFrame* frame);
  void CopyPacket(TInputStreamState& ist, int istIndex, const AVPacket& packet);
  // The same for a packet of the run's part only.
  void CopyPacketOfPart(TInputStreamState& ist, int istIndex, const AVPacket& packet);
  void DrainEncoders(int istIndex);
  void FlushEncoder(TOutputStreamState& ost);
  // Raises in words when ost's encoder, in a second pass, is about to take a picture beyond the
  // count of the first pass (TwoPass.cpp).
  void CheckFirstPassCount(const TOutputStreamState& ost) const;
  int ReceivePackets(TOutputStreamState& ost);
  // Replaces an encoded picture's decoding time that cannot be right (after its showing time,
  // or before any reordering of the pictures taken could put it) by the next after the last.
  void MendDecodingTime(TOutputStreamState& ost, AVPacket& packet);
  // Samples of the stream's working format at the encoder's rate and channels: whole frames
  // through the fifo, or the whole block for encoders that take any number of samples.
  void EncodeAudioBlock(TOutputStreamState& ost, const uint8_t* samples, int bytes);
  // What the resampler still holds at the end of the input goes to the encoder too.
  void FlushResampler(TOutputStreamState& ost);
  void EncodeAudioFrame(TOutputStreamState& ost, const uint8_t* samples, int count);
  void EncodeAudioFrame(TOutputStreamState& ost, const uint8_t* samples, int count, int64_t pts);
  void WaitWhilePaused();
  bool MatchScaleSource(TOutputStreamState& ost, const TInputStreamState& ist, const AVFrame* picture);
  void RunCustomHook(uint8_t* const work[4], const int workLinesize[4], AVPixelFormat fmt, int w, int h, int64_t pts);
  // The subtitles drawn into the pictures: the burner of the run, made after the codecs (the
  // preparation fails in words when it cannot be), and released with the run's tables.
  void PrepareSubtitleBurn();
  // The file of the subtitles drawn is read for them alone: no output stream comes from it.
  bool ReadsForBurnOnly(int file) const;
  void FeedSubtitleBurn(const AVPacket& packet);
  // Draws into target, ost's picture at the encoder's size made from decoded.
  void DrawSubtitles(const TOutputStreamState& ost, AVFrame* target, const AVFrame* decoded, int64_t timeUs);
  std::unique_ptr<TSubtitleBurner> Burner;
  bool BurnFileFeedsOutputs = false;

  TRunBuffers RunBuffers;

  // Runs the first pass on the task's thread, its progress shown as the first half of the
  // task's; raises with the reason when it fails. Returns false when the task was stopped.
  bool RunFirstPass();
  void ReleaseFirstPass();
  std::unique_ptr<TCustomFFmpeg> FirstPass;
  // Guards FirstPass against Stop, Pause and Resume from other threads while it goes.
  std::mutex FirstPassLock;
  // Where the second pass's progress starts: the first pass took the first half. -1: one pass.
  int64_t FirstPassDurationMs = -1;
  // ---- Evening out loudness (Loudness.cpp) ----------------------------------------------
  static constexpr double LoudnessCeilingDbtp = -1.0;
  // The share of the task's progress the measuring read takes; 0 when there is none.
  double MeasureShare = 0;
  // The volume the sound is scaled by, in 1/65536: the volume option and the loudness gain.
  int64_t VolumeQ16 = 65536;
  bool MeasureStopped = false;  // the measuring read was stopped: the run ends there
  // Measures the first sound output's source over the part when a loudness target or tags are
  // asked, and sets the gain and the tags; false when stopped meanwhile.
  bool MeasureLoudnessAsked();
  void WriteReplayGainTags(const TOutputStreamState& sound, const TLoudness& measured, double gainDb);
  // The task's progress in milliseconds of the part for convertedMs of the run's conversion:
  // the first of two passes and the measuring read go before it.
  double TaskProgressMs(double convertedMs) const;

  std::unique_ptr<TFFmpegThread> WorkerThreadOwner;
  std::vector<std::unique_ptr<TDoTerminateThread>> Reporters;
  std::atomic<bool> TerminateReported{false};
  std::atomic<bool> PauseRequested{false};

  // The stall watch's view (Stalls.cpp).
  TCustomFFmpeg& ProgressOwner();
  enum { EndRunning, EndClaimed, EndGivenUp };
  std::atomic<int> EndState{EndRunning};
  std::atomic<int64_t> ProgressAtMs{0};  // steady clock; 0 before the run
  std::mutex StepLock;                   // Step, as the watch reads it
  const std::string* Step = nullptr;
  std::mutex PauseLock;
  std::condition_variable PauseChanged;

  void AllocateOptionContexts();
  void SetCrop(int n, int& crop, int& size, const char* side, bool vertical);
  void SetPad(int n, int& pad, const char* side);
  void SetMatrix(const std::string& text, TAvPtr<uint16_t>& matrix);
  void SetCodecName(const std::string& name, TAvText& codecName, int& streamCopy);
  uint32_t ParseTag(const std::string& text, const char* kind);
};

}  // namespace mf
