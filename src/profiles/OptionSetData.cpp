// The option sets, as data. The shared caption lists are written once; each profile's set
// names its lists, its selections (by caption, so a reordered list cannot silently change what
// is preselected) and the boxes it empties or keeps. Families that differ in a few cells
// (iPod touch, iPod, iPhone, Archos and its sharers, AVI kinds, MPEG 1/2) are written out as
// the resulting sets, so each row can be checked on its own.
#include <algorithm>
#include <iterator>

#include "profiles/OptionSets.h"

namespace mf {

namespace {

using C = std::string_view;
using namespace OptionSetCells;

// ---- Shared caption lists ----

constexpr C VB_A[] = {"512 Kbps", "800 Kbps", "1200 Kbps", "1500 Kbps", "2500 Kbps"};
// VB_A's rates plus 2000, 4000 and 7000 Kbps. AppleTVH264 preselects 2000 Kbps from it.
constexpr C VB_B[] = {"512 Kbps",  "800 Kbps",  "1200 Kbps", "1500 Kbps",
                      "2000 Kbps", "2500 Kbps", "4000 Kbps", "7000 Kbps"};
// Shared by MOV (and MP4), MPEG1, MPEG2, WMV, ArchosAV500 and CreativeZenVision. MPEG1 preselects
// 1600 and MPEG2 preselects 2000 from it.
constexpr C VB_C[] = {"192 Kbps",  "200 Kbps",  "216 Kbps",  "384 Kbps",  "512 Kbps",  "640 Kbps", "768 Kbps",
                      "1000 Kbps", "1200 Kbps", "1500 Kbps", "1600 Kbps", "2000 Kbps", "2500 Kbps"};
// VB-C without "1600 Kbps" and "2000 Kbps".
constexpr C VB_D[] = {"192 Kbps", "200 Kbps",  "216 Kbps",  "384 Kbps",  "512 Kbps", "640 Kbps",
                      "768 Kbps", "1000 Kbps", "1200 Kbps", "1500 Kbps", "2500 Kbps"};
// Used only by ArchosAV700, with 2000 Kbps preselected.
constexpr C VB_E[] = {"1000 Kbps", "1200 Kbps", "1500 Kbps", "2000 Kbps", "2500 Kbps"};
// PS3's video rates, with 1200 Kbps preselected.
constexpr C VB_F[] = {"1200 Kbps", "1500 Kbps", "2000 Kbps", "2500 Kbps", "3000 Kbps"};
// The low rates shared by 3GP and 3G2, with 128 Kbps preselected.
constexpr C VB_G[] = {"48 Kbps", "64 Kbps", "96 Kbps", "128 Kbps", "256 Kbps", "512 Kbps"};
// Shared by BlackBerryMPEG4 and BlackBerryAVI, both preselecting 300 Kbps.
constexpr C VB_H[] = {"80 Kbps", "120 Kbps", "200 Kbps", "256 Kbps", "300 Kbps", "512 Kbps"};
// VB_G with 120 Kbps added, which BlackBerry3GP preselects.
constexpr C VB_I[] = {"48 Kbps", "64 Kbps", "96 Kbps", "120 Kbps", "128 Kbps", "256 Kbps", "512 Kbps"};

// The audio rates most sets offer, from 32 to 320 Kbps; each set names its own preselection among
// them.
constexpr C AB_A[] = {"32 Kbps",  "40 Kbps",  "48 Kbps",  "64 Kbps",  "80 Kbps",  "96 Kbps", "112 Kbps",
                      "128 Kbps", "160 Kbps", "192 Kbps", "224 Kbps", "256 Kbps", "320 Kbps"};
// PSP's audio rates, with 64 Kbps preselected.
constexpr C AB_B[] = {"32 Kbps", "48 Kbps", "64 Kbps", "96 Kbps", "128 Kbps", "160 Kbps"};
// The audio rates of BlackBerryMPEG4 and BlackBerryAVI, with 80 Kbps preselected.
constexpr C AB_C[] = {"40 Kbps", "48 Kbps", "64 Kbps", "80 Kbps", "96 Kbps", "112 Kbps"};
// Rates in bps, paired with amr_nb in the 3GP, 3G2 and BlackBerry3GP sets.
constexpr C AB_D[] = {"4750 bps", "5150 bps", "5900 bps", "6700 bps", "7400 bps", "7950 bps", "10200 bps", "12200 bps"};

// The sample rates most sets share. A preselection must match a caption character for character,
// blanks included.
constexpr C SR_A[] = {"8000 Hz", "16000 Hz", "22050 Hz", "32000 Hz", "44100 Hz", "48000 Hz", "54000 Hz", "96000 Hz"};
// SR-A with two blanks in the first caption.
constexpr C SR_B[] = {"8000  Hz", "16000 Hz", "22050 Hz", "32000 Hz", "44100 Hz", "48000 Hz", "54000 Hz", "96000 Hz"};
// Read by 3GP and 3G2; their preselection repeats the two blanks of the first caption.
constexpr C SR_C[] = {"8000  bps", "16000 bps"};
// BlackBerry3GP's two sample rates; its preselection also carries the two blanks.
constexpr C SR_D[] = {"8000  Hz", "16000 Hz"};

// Starts with "Auto". Every set using this list preselects "Auto" except AppleTVH264 (29.97 fps)
// and MPEG1 and MPEG2 (25.0 fps).
constexpr C FR_A[] = {"Auto", "14.985 fps", "15.0 fps", "23.975 fps", "25.0 fps", "29.97 fps", "30.0 fps"};
// The 3GP and 3G2 frame rates, with "Auto" preselected.
constexpr C FR_B[] = {"Auto", "11 fps", "14.985 fps", "15 fps"};
// Has no "Auto"; BlackBerryMPEG4 and BlackBerryAVI preselect 24 fps.
constexpr C FR_C[] = {"11 fps", "15 fps", "20 fps", "24 fps", "25 fps"};
// FR_C with "Auto" in front, for BlackBerry3GP, which preselects 15 fps.
constexpr C FR_D[] = {"Auto", "11 fps", "15 fps", "20 fps", "24 fps", "25 fps"};

// The free sizes of AVI, MOV, MP4, MPEG1, MPEG2 and WMV, with "Original Video Size" first.
constexpr C SZ_A[] = {"Original Video Size", "128 x 96 (SQCIF)", "160 x 120 (QVGA)", "176 x 120", "176 x 144 (QCIF)",
                      "192 x 144",           "208 x 176",        "220 x 176",        "240 x 180", "320 x 200",
                      "320 x 240 (VGA)",     "352 x 240",        "352 x 288 (CIF)",  "480 x 272", "480 x 360",
                      "480 x 480",           "480 x 576",        "624 x 352",        "640 x 352", "640 x 480",
                      "704 x 576 (4CIF)",    "720 x 480",        "720 x 576"};
// The 3GP and 3G2 sizes, with QCIF preselected.
constexpr C SZ_B[] = {"128 x 96 (SQCIF)", "160 x 120 (QVGA)", "176 x 144 (QCIF)", "208 x 176",
                      "220 x 176",        "320 x 240 (VGA)",  "352 x 288 (CIF)"};
// Shared by the Archos group; each set preselects its own size.
constexpr C SZ_C[] = {"Auto", "160 x 120", "320 x 240", "480 x 272", "720 x 480", "640 x 480"};
// The sizes of BlackBerryMPEG4 and BlackBerry3GP.
constexpr C SZ_D[] = {"176 x 144", "240 x 180", "320 x 240"};

// ---- Lists of one or two profiles ----

constexpr C Mpeg4_H264[] = {"MPEG4", "H264"};
// BlackBerry3GP's video codecs.
constexpr C Mpeg4_H263[] = {"MPEG4", "H263"};
// The video codecs of 3GP and 3G2.
constexpr C Mpeg4_H263_H264[] = {"MPEG4", "H263", "H264"};
// MP4's list. It differs from the next list only in the case of its last caption, and captions are
// compared exactly as written.
constexpr C Mpeg4_H264_XVid[] = {"MPEG4", "H264", "XVid"};
// PSP's list; the XVID spelling here is also the one AVIXviD fixes.
constexpr C Mpeg4_H264_XVID[] = {"MPEG4", "H264", "XVID"};

// AMR first; 3GP, 3G2 and BlackBerry3GP all preselect amr_nb.
constexpr C AmrNb_Aac[] = {"amr_nb", "mpeg4aac"};
// AVI's audio codecs, with pcm_s16le preselected. AVIDivX and AVIXviD replace this list with a
// single mp3.
constexpr C Pcm_Mp3_Mp2_Ac3[] = {"pcm_s16le", "mp3", "mp2", "ac3"};
// MPEG2's audio codecs, with mp2 preselected.
constexpr C Mp2_Ac3[] = {"mp2", "ac3"};
// The Archos group's audio codecs, with mp3 preselected.
constexpr C Mp3_Mp2[] = {"mp3", "mp2"};
// BlackBerryAVI's audio codecs, with mp3 preselected.
constexpr C Mp3_Pcm[] = {"mp3", "pcm_s16le"};

// Sizes only PSP offers; 368 x 208 is preselected.
constexpr C PspSizes[] = {"160 x 112", "320 x 240", "368 x 208", "480 x 272"};
// PSP's two frame rates; the set preselects 29.97 fps.
constexpr C PspFrameRates[] = {"14.985 fps", "29.97 fps"};
// Sizes only PS3 offers; 720 x 480 is preselected.
constexpr C Ps3Sizes[] = {"640 x 480", "720 x 480", "720 x 576"};

// ---- The option sets ----
// Columns: video codec, size, video bit rate, frame rate, audio codec, audio bit rate,
// sample rate, channels, aspect.

constexpr TOptionSet IPhone = {List(Mpeg4_H264, "MPEG4"),
                               Only("480 x 320"),
                               List(VB_A, "1200 Kbps"),
                               List(FR_A, "Auto"),
                               Only("mpeg4aac"),
                               List(AB_A, "80 Kbps"),
                               List(SR_A, "44100 Hz"),
                               Stereo,
                               Original};
// Differs from IPhone only in the fixed 640 x 480 size, the 1500 Kbps video rate and the 128 Kbps
// audio rate.
constexpr TOptionSet IPhoneExtra = {List(Mpeg4_H264, "MPEG4"),
                                    Only("640 x 480"),
                                    List(VB_A, "1500 Kbps"),
                                    List(FR_A, "Auto"),
                                    Only("mpeg4aac"),
                                    List(AB_A, "128 Kbps"),
                                    List(SR_A, "44100 Hz"),
                                    Stereo,
                                    Original};
// IPhoneExtra with a fixed 720 x 480 size.
constexpr TOptionSet IPhoneWideScreen = {List(Mpeg4_H264, "MPEG4"),
                                         Only("720 x 480"),
                                         List(VB_A, "1500 Kbps"),
                                         List(FR_A, "Auto"),
                                         Only("mpeg4aac"),
                                         List(AB_A, "128 Kbps"),
                                         List(SR_A, "44100 Hz"),
                                         Stereo,
                                         Original};

// Keeps the channel and aspect boxes (Kept) instead of selecting Stereo and the original aspect;
// 512 Kbps and 64 Kbps are preselected.
constexpr TOptionSet IPod = {List(Mpeg4_H264, "MPEG4"),
                             Only("320 x 240"),
                             List(VB_A, "512 Kbps"),
                             List(FR_A, "Auto"),
                             Only("mpeg4aac"),
                             List(AB_A, "64 Kbps"),
                             List(SR_A, "44100 Hz"),
                             Kept,
                             Kept};
// Also "iPod Video For TV".
constexpr TOptionSet IPodExtra = {List(Mpeg4_H264, "MPEG4"),
                                  Only("640 x 480"),
                                  List(VB_A, "1500 Kbps"),
                                  List(FR_A, "Auto"),
                                  Only("mpeg4aac"),
                                  List(AB_A, "64 Kbps"),
                                  List(SR_A, "44100 Hz"),
                                  Kept,
                                  Kept};

// The IPhone set with the channel and aspect boxes kept.
constexpr TOptionSet IPodTouch = {List(Mpeg4_H264, "MPEG4"),
                                  Only("480 x 320"),
                                  List(VB_A, "1200 Kbps"),
                                  List(FR_A, "Auto"),
                                  Only("mpeg4aac"),
                                  List(AB_A, "80 Kbps"),
                                  List(SR_A, "44100 Hz"),
                                  Kept,
                                  Kept};
// IPodTouch with a 640 x 480 size and 1500 Kbps video.
constexpr TOptionSet IPodTouchExtra = {List(Mpeg4_H264, "MPEG4"),
                                       Only("640 x 480"),
                                       List(VB_A, "1500 Kbps"),
                                       List(FR_A, "Auto"),
                                       Only("mpeg4aac"),
                                       List(AB_A, "80 Kbps"),
                                       List(SR_A, "44100 Hz"),
                                       Kept,
                                       Kept};
// Unlike the other iPod sets it selects Stereo and the original aspect; its fixed size is 720 x
// 406.
constexpr TOptionSet IPodTouchWideScreen = {List(Mpeg4_H264, "MPEG4"),
                                            Only("720 x 406"),
                                            List(VB_A, "1500 Kbps"),
                                            List(FR_A, "Auto"),
                                            Only("mpeg4aac"),
                                            List(AB_A, "128 Kbps"),
                                            List(SR_A, "44100 Hz"),
                                            Stereo,
                                            Original};

// One codec caption and one size caption, each offered as a single item.
constexpr TOptionSet AppleTV = {Only("MPEG4"),    Only("640 x 480"),      List(VB_A, "1500 Kbps"), List(FR_A, "Auto"),
                                Only("mpeg4aac"), List(AB_A, "128 Kbps"), List(SR_A, "44100 Hz"),  Stereo,
                                Original};
// Differs from AppleTV in the H264 codec, the longer VB_B list, 29.97 fps, 64 Kbps audio and a
// 48000 Hz preselection.
constexpr TOptionSet AppleTVH264 = {
    Only("H264"),     Only("640 x 480"),     List(VB_B, "2000 Kbps"), List(FR_A, "29.97 fps"),
    Only("mpeg4aac"), List(AB_A, "64 Kbps"), List(SR_A, "48000 Hz"),  Stereo,
    Original};

// Audio only: the four video boxes are emptied.
constexpr TOptionSet M4A = {
    Emptied, Emptied, Emptied, Emptied, Only("mpeg4aac"), List(AB_A, "128 Kbps"), List(SR_A, "48000 Hz"),
    Stereo,  Original};
// Like M4A, the four emptied picture boxes make this an audio-only set, which
// VideoBoxesFollowTheMedia requires of an audio-only catalogue row.
constexpr TOptionSet MP3 = {
    Emptied, Emptied, Emptied, Emptied, Only("mp3"), List(AB_A, "192 Kbps"), List(SR_A, "48000 Hz"), Stereo, Original};
// Reads SR_B, so its 44100 Hz preselection must be one of SR_B's captions.
constexpr TOptionSet WAV = {
    Emptied, Emptied, Emptied, Emptied, Only("pcm_s16le"), List(AB_A, "128 Kbps"), List(SR_B, "44100 Hz"),
    Stereo,  Original};
// The wmav2 codec with SR_B, with 48000 Hz preselected.
constexpr TOptionSet WMA = {
    Emptied, Emptied, Emptied, Emptied, Only("wmav2"), List(AB_A, "128 Kbps"), List(SR_B, "48000 Hz"),
    Stereo,  Original};

// Also "3G2"; selects "Mono" and leaves the aspect box alone.
constexpr TOptionSet ThreeGP = {List(Mpeg4_H263_H264, "MPEG4"),
                                List(SZ_B, "176 x 144 (QCIF)"),
                                List(VB_G, "128 Kbps"),
                                List(FR_B, "Auto"),
                                List(AmrNb_Aac, "amr_nb"),
                                List(AB_D, "7400 bps"),
                                List(SR_C, "8000  bps"),
                                Mono,
                                Kept};

// The AVI kinds share everything but the codec lists.
constexpr TOptionSet AVI = {List(Mpeg4_H264, "MPEG4"),
                            List(SZ_A, "Original Video Size"),
                            List(VB_D, "1200 Kbps"),
                            List(FR_A, "Auto"),
                            List(Pcm_Mp3_Mp2_Ac3, "pcm_s16le"),
                            List(AB_A, "128 Kbps"),
                            List(SR_A, "48000 Hz"),
                            Stereo,
                            Original};

// Copies the set by value and replaces both codec boxes. Being constexpr, every derived set is
// built at compile time.
constexpr TOptionSet WithCodecs(TOptionSet set, TBoxContent videoCodec, TBoxContent audioCodec) {
  set.VideoCodec = videoCodec;
  set.AudioCodec = audioCodec;
  return set;
}

// AVI with both codec boxes fixed to a single caption.
constexpr TOptionSet AVIDivX = WithCodecs(AVI, Only("MPEG4"), Only("mp3"));
// Fixes the video codec as XVID, spelled as in the PSP list.
constexpr TOptionSet AVIXviD = WithCodecs(AVI, Only("XVID"), Only("mp3"));

// MOV and MP4 differ only in the video codec box.
constexpr TOptionSet MOV = {Only("MPEG4"),
                            List(SZ_A, "Original Video Size"),
                            List(VB_C, "1200 Kbps"),
                            List(FR_A, "Auto"),
                            Only("mpeg4aac"),
                            List(AB_A, "128 Kbps"),
                            List(SR_A, "44100 Hz"),
                            Stereo,
                            Original};
// MP4's audio box is restated as Only("mpeg4aac"), the same as MOV's.
constexpr TOptionSet MP4 = WithCodecs(MOV, List(Mpeg4_H264_XVid, "MPEG4"), Only("mpeg4aac"));

// MPEG1 and MPEG2 both preselect 320 x 240 and 25.0 fps.
constexpr TOptionSet MPEG1 = {Only("MPEG1VIDEO"),
                              List(SZ_A, "320 x 240 (VGA)"),
                              List(VB_C, "1600 Kbps"),
                              List(FR_A, "25.0 fps"),
                              Only("mp2"),
                              List(AB_A, "192 Kbps"),
                              List(SR_A, "44100 Hz"),
                              Stereo,
                              Original};
// Differs from MPEG1 in the codec, the 2000 Kbps preselection and the choice of mp2 or ac3.
constexpr TOptionSet MPEG2 = {Only("MPEG2VIDEO"),
                              List(SZ_A, "320 x 240 (VGA)"),
                              List(VB_C, "2000 Kbps"),
                              List(FR_A, "25.0 fps"),
                              List(Mp2_Ac3, "mp2"),
                              List(AB_A, "192 Kbps"),
                              List(SR_A, "44100 Hz"),
                              Stereo,
                              Original};

// WMV2 video with wmav2 audio, free sizes, and "Auto" frame rate preselected.
constexpr TOptionSet WMV = {Only("WMV2"),  List(SZ_A, "320 x 240 (VGA)"), List(VB_C, "1200 Kbps"), List(FR_A, "Auto"),
                            Only("wmav2"), List(AB_A, "128 Kbps"),        List(SR_A, "48000 Hz"),  Stereo,
                            Original};

// Archos AV700, Creative Zen Vision and iRiver PMP100 are the AV500 set with another size
// selected (and, for the AV700, another video bit-rate list).
constexpr TOptionSet ArchosAV500 = {Only("MPEG4"),
                                    List(SZ_C, "480 x 272"),
                                    List(VB_C, "1200 Kbps"),
                                    List(FR_A, "Auto"),
                                    List(Mp3_Mp2, "mp3"),
                                    List(AB_A, "128 Kbps"),
                                    List(SR_A, "48000 Hz"),
                                    Kept,
                                    Kept};

// Copies the set and replaces its size and video bit-rate boxes.
constexpr TOptionSet WithVideo(TOptionSet set, TBoxContent size, TBoxContent videoBitrate) {
  set.VideoSize = size;
  set.VideoBitrate = videoBitrate;
  return set;
}

// The AV700 gets its own size selection and the VB_E list.
constexpr TOptionSet ArchosAV700 = WithVideo(ArchosAV500, List(SZ_C, "720 x 480"), List(VB_E, "2000 Kbps"));
// Also "iRiver PMP100".
constexpr TOptionSet CreativeZenVision = WithVideo(ArchosAV500, List(SZ_C, "640 x 480"), ArchosAV500.VideoBitrate);

// The BlackBerry sets keep the channel and aspect boxes.
constexpr TOptionSet BlackBerryMPEG4 = {Only("MPEG4"),
                                        List(SZ_D, "320 x 240"),
                                        List(VB_H, "300 Kbps"),
                                        List(FR_C, "24 fps"),
                                        Only("mpeg4aac"),
                                        List(AB_C, "80 Kbps"),
                                        List(SR_A, "44100 Hz"),
                                        Kept,
                                        Kept};
// Offers a single size caption instead of SZ_D, and H263 as its only video codec.
constexpr TOptionSet BlackBerryAVI = {Only("H263"),
                                      Only("176 x 144"),
                                      List(VB_H, "300 Kbps"),
                                      List(FR_C, "24 fps"),
                                      List(Mp3_Pcm, "mp3"),
                                      List(AB_C, "80 Kbps"),
                                      List(SR_A, "44100 Hz"),
                                      Kept,
                                      Kept};
// The AMR set for BlackBerry, with its lowest audio rate, 4750 bps, preselected.
constexpr TOptionSet BlackBerry3GP = {List(Mpeg4_H263, "MPEG4"),
                                      List(SZ_D, "176 x 144"),
                                      List(VB_I, "120 Kbps"),
                                      List(FR_D, "15 fps"),
                                      List(AmrNb_Aac, "amr_nb"),
                                      List(AB_D, "4750 bps"),
                                      List(SR_D, "8000  Hz"),
                                      Kept,
                                      Kept};

// Offers a single 768 Kbps video rate and a single 24000 Hz sample rate.
constexpr TOptionSet PSP = {List(Mpeg4_H264_XVID, "MPEG4"),
                            List(PspSizes, "368 x 208"),
                            Only("768 Kbps"),
                            List(PspFrameRates, "29.97 fps"),
                            Only("mpeg4aac"),
                            List(AB_B, "64 Kbps"),
                            Only("24000 Hz"),
                            Stereo,
                            Original};
// Only the frame rate and the codecs are single captions; sizes and rates come from PS3's own
// lists.
constexpr TOptionSet PS3 = {Only("H264"),     List(Ps3Sizes, "720 x 480"), List(VB_F, "1200 Kbps"), Only("29.97 fps"),
                            Only("mpeg4aac"), List(AB_A, "96 Kbps"),       List(SR_B, "44100 Hz"),  Stereo,
                            Original};

// ---- Today's devices and the web ----
// The captions the modern group's assembly reads are its own vocabulary (ModernJob.h): the
// quality steps, the size limits and the file-size targets are named, not numbers.

constexpr C ModernQualities[] = {"Quality: High", "Quality: Good", "Quality: Small file", "1000 Kbps",
                                 "2500 Kbps",     "5000 Kbps",     "8000 Kbps",           "12000 Kbps"};
// Shared by the H.264, HEVC, VP9, AV1 and file-size sets, each preselecting "1080p at most".
constexpr C ModernSizes[] = {"Original", "2160p at most", "1080p at most", "720p at most", "480p at most"};
// The modern frame rates with "Auto" first; under "Auto" a faster source is limited later, per
// file.
constexpr C ModernFrameRates[] = {"Auto",      "23.976 fps", "24 fps", "25.0 fps",
                                  "29.97 fps", "30.0 fps",   "50 fps", "60 fps"};
// File-size targets offered in place of bit rates in Mp4FitFileSize's video bit-rate box.
constexpr C FileSizeTargets[] = {"5 MB file",  "8 MB file",  "10 MB file", "16 MB file",
                                 "25 MB file", "50 MB file", "100 MB file"};
// AAC rates for H264Everywhere and HevcHalfSize, with 160 Kbps preselected.
constexpr C AacRates[] = {"96 Kbps", "128 Kbps", "160 Kbps", "192 Kbps", "256 Kbps"};
// Opus rates for WebmVp9 and MkvAv1, with 128 Kbps preselected.
constexpr C OpusRates[] = {"64 Kbps", "96 Kbps", "128 Kbps", "160 Kbps", "192 Kbps"};
// OpusRates without 64 Kbps, for the audio-only Opus set.
constexpr C OpusAudioRates[] = {"96 Kbps", "128 Kbps", "160 Kbps", "192 Kbps"};
// The two AAC sample rates offered on the modern AAC sets, with 48000 Hz preselected.
constexpr C AacSampleRates[] = {"44100 Hz", "48000 Hz"};

// The modern sets name their codecs "H264" and "AAC", and their bit-rate box lists quality steps
// and fixed rates together.
constexpr TOptionSet H264Everywhere = {Only("H264"),
                                       List(ModernSizes, "1080p at most"),
                                       List(ModernQualities, "Quality: Good"),
                                       List(ModernFrameRates, "Auto"),
                                       Only("AAC"),
                                       List(AacRates, "160 Kbps"),
                                       List(AacSampleRates, "48000 Hz"),
                                       Stereo,
                                       Original};
// H264Everywhere with the HEVC codec; the audio box is restated unchanged.
constexpr TOptionSet HevcHalfSize = WithCodecs(H264Everywhere, Only("HEVC"), Only("AAC"));
// Opus is offered with a single 48000 Hz rate.
constexpr TOptionSet WebmVp9 = {Only("VP9"),
                                List(ModernSizes, "1080p at most"),
                                List(ModernQualities, "Quality: Good"),
                                List(ModernFrameRates, "Auto"),
                                Only("Opus"),
                                List(OpusRates, "128 Kbps"),
                                Only("48000 Hz"),
                                Stereo,
                                Original};
// WebmVp9 with the AV1 codec.
constexpr TOptionSet MkvAv1 = WithCodecs(WebmVp9, Only("AV1"), Only("Opus"));
// Opus codes 48 kHz; the encoder takes no 44.1 kHz.
constexpr TOptionSet OpusAudio = {Emptied,          Emptied,      Emptied,
                                  Emptied,          Only("Opus"), List(OpusAudioRates, "128 Kbps"),
                                  Only("48000 Hz"), Stereo,       Original};
// Lossless: no bit rate to choose, and the source's own rate and depth are kept.
constexpr TOptionSet FlacLossless = {Emptied, Emptied,          Emptied, Emptied, Only("FLAC"),
                                     Emptied, Only("Original"), Kept,    Original};
// The bit-rate box lists file sizes, and the audio rate is a single 128 Kbps.
constexpr TOptionSet Mp4FitFileSize = {Only("H264"),
                                       List(ModernSizes, "1080p at most"),
                                       List(FileSizeTargets, "25 MB file"),
                                       List(ModernFrameRates, "Auto"),
                                       Only("AAC"),
                                       Only("128 Kbps"),
                                       List(AacSampleRates, "48000 Hz"),
                                       Stereo,
                                       Original};

// The streams are kept as they are: nothing to choose. What the container cannot take is
// encoded with the settings of AssembleKeptStreamsJob.
constexpr TOptionSet KeptStreams = {Emptied, Emptied, Emptied, Emptied, Emptied, Emptied, Emptied, Kept, Original};

// ---- Profile id to option set ----

struct TOptionSetOfProfile {
  // A catalogue profile id, matched by FindProfileRow.
  int ProfileId;
  // Points to one of the constexpr sets above; several ids can share one set.
  const TOptionSet* Set;
};

// Some ids share a set: iPod Video For TV uses IPodExtra, 3G2 uses ThreeGP, iRiver PMP100 uses
// CreativeZenVision, and both stream-keeping profiles use KeptStreams.
constexpr TOptionSetOfProfile OptionSetTable[] = {
    {ProfileIds::IPhone, &IPhone},
    {ProfileIds::IPhoneExtra, &IPhoneExtra},
    {ProfileIds::IPhoneWideScreen, &IPhoneWideScreen},
    {ProfileIds::IPod, &IPod},
    {ProfileIds::IPodExtra, &IPodExtra},
    {ProfileIds::IPodVideoForTV, &IPodExtra},
    {ProfileIds::IPodTouch, &IPodTouch},
    {ProfileIds::IPodTouchExtra, &IPodTouchExtra},
    {ProfileIds::IPodTouchWideScreen, &IPodTouchWideScreen},
    {ProfileIds::AppleTV, &AppleTV},
    {ProfileIds::AppleTVH264, &AppleTVH264},
    {ProfileIds::M4A, &M4A},
    {ProfileIds::MP3, &MP3},
    {ProfileIds::WAV, &WAV},
    {ProfileIds::WMA, &WMA},
    {ProfileIds::ThreeGP, &ThreeGP},
    {ProfileIds::ThreeG2, &ThreeGP},
    {ProfileIds::AVI, &AVI},
    {ProfileIds::AVIDivX, &AVIDivX},
    {ProfileIds::AVIXviD, &AVIXviD},
    {ProfileIds::MOV, &MOV},
    {ProfileIds::MP4, &MP4},
    {ProfileIds::MPEG1, &MPEG1},
    {ProfileIds::MPEG2, &MPEG2},
    {ProfileIds::WMV, &WMV},
    {ProfileIds::ArchosAV500, &ArchosAV500},
    {ProfileIds::ArchosAV700, &ArchosAV700},
    {ProfileIds::CreativeZenVision, &CreativeZenVision},
    {ProfileIds::IRiverPMP100, &CreativeZenVision},
    {ProfileIds::BlackBerryMPEG4, &BlackBerryMPEG4},
    {ProfileIds::BlackBerryAVI, &BlackBerryAVI},
    {ProfileIds::BlackBerry3GP, &BlackBerry3GP},
    {ProfileIds::PSP, &PSP},
    {ProfileIds::PS3, &PS3},
    {ProfileIds::H264Everywhere, &H264Everywhere},
    {ProfileIds::HevcHalfSize, &HevcHalfSize},
    {ProfileIds::WebmVp9, &WebmVp9},
    {ProfileIds::MkvAv1, &MkvAv1},
    {ProfileIds::OpusAudio, &OpusAudio},
    {ProfileIds::FlacLossless, &FlacLossless},
    {ProfileIds::Mp4FitFileSize, &Mp4FitFileSize},
    {ProfileIds::MkvKeepStreams, &KeptStreams},
    {ProfileIds::Mp4KeepStreams, &KeptStreams},
};

// Null when the id has no row. Being constexpr, it can be called by the compile-time checks below.
constexpr const TOptionSet* OptionSetOf(int profileId) {
  const TOptionSetOfProfile* row = FindProfileRow(OptionSetTable, profileId);
  return row != nullptr ? row->Set : nullptr;
}

// ---- Checks of the data, at compile time ----

constexpr bool SelectionListed(const TBoxContent& box) {
  // Empty needs no items and no selection; Single needs no items and one selection; Fill needs the
  // selection to equal an item exactly. For example, "8000 Hz" would fail against SR_B.
  switch (box.Kind) {
    case TBoxContent::Empty: return box.Items.empty() && box.Selected.empty();
    case TBoxContent::Single: return box.Items.empty() && !box.Selected.empty();
    case TBoxContent::Fill: return std::find(box.Items.begin(), box.Items.end(), box.Selected) != box.Items.end();
  }
  // Reached only for a kind outside the three, which counts as inconsistent.
  return false;
}

// All seven boxes must pass, and the channel and aspect indexes must be Kept or within their
// caption arrays.
constexpr bool SetConsistent(const TOptionSet& set) {
  return SelectionListed(set.VideoCodec) && SelectionListed(set.VideoSize) && SelectionListed(set.VideoBitrate) &&
         SelectionListed(set.VideoFramerate) && SelectionListed(set.AudioCodec) && SelectionListed(set.AudioBitrate) &&
         SelectionListed(set.SamplingRate) &&
         (set.AudioChannelsIndex == Kept ||
          (set.AudioChannelsIndex >= 0 && set.AudioChannelsIndex < int(AudioChannelCaptions.size()))) &&
         (set.AspectRatioIndex == Kept ||
          (set.AspectRatioIndex >= 0 && set.AspectRatioIndex < int(AspectRatioCaptions.size())));
}

constexpr bool EveryProfileHasAConsistentSet() {
  // Checks the table's shape first, then each row's set, so a set shared by several ids is checked
  // once per row.
  if (!OneRowPerProfile(OptionSetTable)) return false;
  for (const TOptionSetOfProfile& row : OptionSetTable)
    if (!SetConsistent(*row.Set)) return false;
  return true;
}

// The build stops when the table or any row's set fails.
static_assert(EveryProfileHasAConsistentSet(),
              "every catalogue profile has one option set whose selections are among its items");

// An audio-only profile offers no picture choices, one that keeps the streams no choice at all,
// and every other one offers a video codec.
constexpr bool VideoBoxesFollowTheMedia() {
  // Walks every catalogue row and compares the boxes of its set with the row's kind of media.
  for (const TProfileRow& entry : OutputFormatTable) {
    const TOptionSet& set = *OptionSetOf(entry.ProfileId);
    const bool noPictures = set.VideoCodec.Kind == TBoxContent::Empty && set.VideoSize.Kind == TBoxContent::Empty &&
                            set.VideoBitrate.Kind == TBoxContent::Empty &&
                            set.VideoFramerate.Kind == TBoxContent::Empty;
    // Sound counts as absent only when all three sound boxes are empty. FlacLossless, with an
    // emptied bit rate but a FLAC codec caption, still has sound.
    const bool noSound = set.AudioCodec.Kind == TBoxContent::Empty && set.AudioBitrate.Kind == TBoxContent::Empty &&
                         set.SamplingRate.Kind == TBoxContent::Empty;
    // A stream-keeping profile must empty all seven boxes, as the KeptStreams set does.
    if (entry.KeepsStreams()) {
      if (!noPictures || !noSound) return false;
    } else if (noPictures != entry.AudioOnly() || noSound ||
               (!entry.AudioOnly() && set.VideoCodec.Kind == TBoxContent::Empty)) {
      // Otherwise the picture boxes must be empty exactly for an audio-only row, sound must be
      // offered, and a video row needs a video codec box that is not empty.
      return false;
    }
  }
  return true;
}
static_assert(VideoBoxesFollowTheMedia(),
              "the audio-only profiles empty the picture's boxes, those that keep the streams every box, no others");

}  // namespace

// The lookup outside this file; null for an id without a set.
const TOptionSet* FindOptionSet(int profileId) { return OptionSetOf(profileId); }

}  // namespace mf
