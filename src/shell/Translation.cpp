/*
 * Shows the program's English texts in the user's language. Captions, failure reasons and
 * track-summary parts are listed with QT_TRANSLATE_NOOP so the translation tools collect them. At
 * run time, ShownCaption and AddCaptionItem translate captions in the "Captions" context.
 * ShownReason and ShownTrackSummary split a composed English text at its separator, match each
 * part against patterns built once from those lists, and rebuild it from the translated sentence
 * with the captured values put back. Until TTranslators installs a translator, every lookup
 * returns the English source; combo items keep that source under SourceTextRole, so stored choices
 * do not depend on the shown language.
 */
#include "shell/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>

#include <vector>

#include "binding/ProgramFolders.h"

namespace mf {

namespace {

// The captions of the profiles that hold words, for the translation tools to find: the list's
// headings and formats, and the box items that are not plain names, codecs or numbers. A caption
// missing here is shown as it is.
[[maybe_unused]] constexpr const char* ProfileCaptions[] = {
    QT_TRANSLATE_NOOP("Captions", "Today's Video"),
    QT_TRANSLATE_NOOP("Captions", "Audio"),
    QT_TRANSLATE_NOOP("Captions", "Older Formats"),
    QT_TRANSLATE_NOOP("Captions", "Devices"),
    QT_TRANSLATE_NOOP("Captions", "iPhone (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPhone Extra (640 x 480) (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPhone Wide Screen (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPod (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPod Extra (640 x 480) (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPod Video For TV (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPod Touch (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPod Touch Extra (640 x 480) (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "iPod Touch Wide Screen (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "Apple TV (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "Apple TV H264 (640 x 480) (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "M4A - Mpeg4 Audio File (*.m4a)"),
    QT_TRANSLATE_NOOP("Captions", "MP3 - Mpeg Layer3 Audio (*.mp3)"),
    QT_TRANSLATE_NOOP("Captions", "WAV - Waveform Audio (*.wav)"),
    QT_TRANSLATE_NOOP("Captions", "WMA - Windows Media Audio (*.wma)"),
    QT_TRANSLATE_NOOP("Captions", "3GP - Mobile Video Format (*.3gp)"),
    QT_TRANSLATE_NOOP("Captions", "3G2 - Mobile Video Format (*.3g2)"),
    QT_TRANSLATE_NOOP("Captions", "AVI - Audio Video Interleave (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "AVI - DivX Video (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "AVI - XviD Video (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "MOV - QuickTime Video (*.mov)"),
    QT_TRANSLATE_NOOP("Captions", "MP4 - MPEG4 Video (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "MPEG-1 Movie (*.mpg)"),
    QT_TRANSLATE_NOOP("Captions", "MPEG-2 Movie (*.mpg)"),
    QT_TRANSLATE_NOOP("Captions", "WMV - Windows Media Video (*.wmv)"),
    QT_TRANSLATE_NOOP("Captions", "Archos AV500/GMini402 (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "Archos AV700 (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "BlackBerry MPEG-4 Video (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "BlackBerry AVI Video (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "BlackBerry 3GP Video (*.3gp)"),
    QT_TRANSLATE_NOOP("Captions", "Creative Zen Vision (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "iRiver PMP100 (*.avi)"),
    QT_TRANSLATE_NOOP("Captions", "PSP Video (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "PS3 Video (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "WebM - VP9 + Opus (*.webm)"),
    QT_TRANSLATE_NOOP("Captions", "MKV - AV1 + Opus (*.mkv)"),
    QT_TRANSLATE_NOOP("Captions", "Opus Audio (*.opus)"),
    QT_TRANSLATE_NOOP("Captions", "FLAC - Lossless Audio (*.flac)"),
    QT_TRANSLATE_NOOP("Captions", "MP4 - Fit to a File Size (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "MKV - Keep Streams, Change Container (*.mkv)"),
    QT_TRANSLATE_NOOP("Captions", "MP4 - Keep Streams, Change Container (*.mp4)"),
    QT_TRANSLATE_NOOP("Captions", "Original Video Size"),
    QT_TRANSLATE_NOOP("Captions", "Auto"),
    QT_TRANSLATE_NOOP("Captions", "Original"),
    QT_TRANSLATE_NOOP("Captions", "4:3 (Standard"),
    QT_TRANSLATE_NOOP("Captions", "16:9 (Wide Screen)"),
    QT_TRANSLATE_NOOP("Captions", "Stereo"),
    QT_TRANSLATE_NOOP("Captions", "Mono"),
    QT_TRANSLATE_NOOP("Captions", "Quality: High"),
    QT_TRANSLATE_NOOP("Captions", "Quality: Good"),
    QT_TRANSLATE_NOOP("Captions", "Quality: Small file"),
    QT_TRANSLATE_NOOP("Captions", "5 MB file"),
    QT_TRANSLATE_NOOP("Captions", "8 MB file"),
    QT_TRANSLATE_NOOP("Captions", "10 MB file"),
    QT_TRANSLATE_NOOP("Captions", "16 MB file"),
    QT_TRANSLATE_NOOP("Captions", "25 MB file"),
    QT_TRANSLATE_NOOP("Captions", "50 MB file"),
    QT_TRANSLATE_NOOP("Captions", "100 MB file"),
    QT_TRANSLATE_NOOP("Captions", "480p at most"),
    QT_TRANSLATE_NOOP("Captions", "720p at most"),
    QT_TRANSLATE_NOOP("Captions", "1080p at most"),
    QT_TRANSLATE_NOOP("Captions", "2160p at most"),
    // The kinds of files the add-files dialog offers.
    QT_TRANSLATE_NOOP("Captions", "All Supported Files"),
    QT_TRANSLATE_NOOP("Captions", "3GPP Files"),
    QT_TRANSLATE_NOOP("Captions", "3GPP2 Files"),
    QT_TRANSLATE_NOOP("Captions", "AAC Files"),
    QT_TRANSLATE_NOOP("Captions", "AC3 Files"),
    QT_TRANSLATE_NOOP("Captions", "AIFF Files"),
    QT_TRANSLATE_NOOP("Captions", "AMR Audio Files"),
    QT_TRANSLATE_NOOP("Captions", "Audio CD Files"),
    QT_TRANSLATE_NOOP("Captions", "AVI Files"),
    QT_TRANSLATE_NOOP("Captions", "Core Audio Files"),
    QT_TRANSLATE_NOOP("Captions", "DTS Files"),
    QT_TRANSLATE_NOOP("Captions", "DV Video Files"),
    QT_TRANSLATE_NOOP("Captions", "DVD VOB Files"),
    QT_TRANSLATE_NOOP("Captions", "FLAC Files"),
    QT_TRANSLATE_NOOP("Captions", "Flash Files"),
    QT_TRANSLATE_NOOP("Captions", "GIF Animated Files"),
    QT_TRANSLATE_NOOP("Captions", "Matroska Files"),
    QT_TRANSLATE_NOOP("Captions", "Monkey Audio Files"),
    QT_TRANSLATE_NOOP("Captions", "MJpeg Video Files"),
    QT_TRANSLATE_NOOP("Captions", "MP2 Files"),
    QT_TRANSLATE_NOOP("Captions", "MP3 Files"),
    QT_TRANSLATE_NOOP("Captions", "MPEG Files"),
    QT_TRANSLATE_NOOP("Captions", "MPEG-4 Files"),
    QT_TRANSLATE_NOOP("Captions", "MPEG-4 Audio Files"),
    QT_TRANSLATE_NOOP("Captions", "MPEG Transport Streams"),
    QT_TRANSLATE_NOOP("Captions", "MXF Files"),
    QT_TRANSLATE_NOOP("Captions", "Ogg Files"),
    QT_TRANSLATE_NOOP("Captions", "Opus Files"),
    QT_TRANSLATE_NOOP("Captions", "RealMedia Files"),
    QT_TRANSLATE_NOOP("Captions", "QuickTime Files"),
    QT_TRANSLATE_NOOP("Captions", "VCD DAT Files"),
    QT_TRANSLATE_NOOP("Captions", "WAV Files"),
    QT_TRANSLATE_NOOP("Captions", "WavPack Files"),
    QT_TRANSLATE_NOOP("Captions", "WebM Files"),
    QT_TRANSLATE_NOOP("Captions", "Windows Media Files"),
};

// The sentences of the lower layers' reasons, with their names, times and numbers as %1, %2,
// ... in the order they come; ShownReason matches a reason against them, the more particular
// before the more general. A sentence changed down there without its twin here is shown in
// English (the window's tests translate some of each kind).
constexpr const char* ReasonSentences[] = {
    QT_TRANSLATE_NOOP("Reasons", "A time cannot be negative: '%1'"),
    QT_TRANSLATE_NOOP("Reasons", "'%1' is not a time: write seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)"),
    QT_TRANSLATE_NOOP("Reasons", "The start (%1) is before the file's beginning"),
    QT_TRANSLATE_NOOP("Reasons", "The start (%1) is past the end of the file (%2)"),
    QT_TRANSLATE_NOOP("Reasons", "The end (%1) is not after the start (%2)"),
    QT_TRANSLATE_NOOP("Reasons", "no language given; a language code such as eng or en is needed"),
    QT_TRANSLATE_NOOP("Reasons", "an empty item in \"%1\"; languages are separated by single commas"),
    QT_TRANSLATE_NOOP("Reasons", "\"%1\" is not a language code such as eng or en"),
    QT_TRANSLATE_NOOP("Reasons",
                      "The source does not tell its duration, so no bit rate can be worked out for a %1 MB file"),
    QT_TRANSLATE_NOOP("Reasons",
                      "A %1 MB file cannot hold %2 at an acceptable picture quality (at least %3 Kbps of video): "
                      "choose %4 MB or more"),
    QT_TRANSLATE_NOOP("Reasons",
                      "The %1 encoder of this profile takes a video bit rate, not a quality step or a file size"),
    QT_TRANSLATE_NOOP("Reasons", "No output format is chosen"),
    QT_TRANSLATE_NOOP("Reasons", "No encoder is chosen for the video codec '%1'"),
    QT_TRANSLATE_NOOP("Reasons", "No encoder is chosen for the audio codec '%1'"),
    QT_TRANSLATE_NOOP("Reasons",
                      "the source has no audio track in the languages asked for; its default track was kept"),
    QT_TRANSLATE_NOOP("Reasons", "the source has no audio track in %1"),
    QT_TRANSLATE_NOOP("Reasons", "1 subtitle track cannot go into %1 and was left out"),
    QT_TRANSLATE_NOOP("Reasons", "%1 subtitle tracks cannot go into %2 and were left out"),
    QT_TRANSLATE_NOOP("Reasons", "1 picture subtitle track cannot go into %1 and was left out"),
    QT_TRANSLATE_NOOP("Reasons", "%1 picture subtitle tracks cannot go into %2 and were left out"),
    QT_TRANSLATE_NOOP("Reasons", "1 subtitle track of a kind this program cannot convert was left out"),
    QT_TRANSLATE_NOOP("Reasons", "%1 subtitle tracks of a kind this program cannot convert were left out"),
    QT_TRANSLATE_NOOP("Reasons", "the cover picture cannot go into %1 and was left out"),
    QT_TRANSLATE_NOOP("Reasons", "1 chapter cannot go into %1 and was left out"),
    QT_TRANSLATE_NOOP("Reasons", "%1 chapters cannot go into %2 and were left out"),
    QT_TRANSLATE_NOOP("Reasons", "the sound track %1 cannot be decoded and was left out (the library says: %2)"),
    QT_TRANSLATE_NOOP("Reasons", "the subtitle track %1 cannot be decoded and was left out (the library says: %2)"),
    QT_TRANSLATE_NOOP("Reasons", "the subtitle file %1 cannot be decoded and was left out (the library says: %2)"),
    QT_TRANSLATE_NOOP("Reasons", "Nothing in the file can be converted"),
    QT_TRANSLATE_NOOP("Reasons", "The %1 profile needs a video stream and a sound stream: this file has neither"),
    QT_TRANSLATE_NOOP("Reasons", "The %1 profile needs a video stream: this file has only sound"),
    QT_TRANSLATE_NOOP("Reasons", "The %1 profile needs a sound stream: this file has only pictures"),
    QT_TRANSLATE_NOOP("Reasons", "The %1 profile needs a sound stream: this file has none that can be decoded"),
    QT_TRANSLATE_NOOP("Reasons", "the source ends at %1 of %2"),
    QT_TRANSLATE_NOOP("Reasons", "the output holds no sound of the source's %1"),
    QT_TRANSLATE_NOOP("Reasons", "the output holds no pictures of the source's %1"),
    QT_TRANSLATE_NOOP("Reasons", "the output holds no sound"),
    QT_TRANSLATE_NOOP("Reasons", "the output holds no pictures"),
    QT_TRANSLATE_NOOP("Reasons", "the output holds %1 s of the %2 s converted"),
    QT_TRANSLATE_NOOP("Reasons", "the output holds %1 of the source's %2"),
    QT_TRANSLATE_NOOP("Reasons", "ReplayGain tags cannot go into MP4 and were left out"),
    QT_TRANSLATE_NOOP("Reasons", "stopped while measuring the loudness, nothing was kept"),
    QT_TRANSLATE_NOOP("Reasons", "The loudness cannot be measured: the loudness meter (%1) is not installed"),
    QT_TRANSLATE_NOOP("Reasons", "The file has no such sound stream to measure"),
    QT_TRANSLATE_NOOP("Reasons", "The sound cannot be decoded to measure its loudness"),
    QT_TRANSLATE_NOOP("Reasons", "No sound could be decoded in the part to measure its loudness"),
    QT_TRANSLATE_NOOP("Reasons", "The loudness of sound at %1 Hz in 1 channel cannot be measured"),
    QT_TRANSLATE_NOOP("Reasons", "The loudness of sound at %1 Hz in %2 channels cannot be measured"),
    QT_TRANSLATE_NOOP("Reasons", "The sound cannot be converted for the loudness meter"),
    QT_TRANSLATE_NOOP("Reasons", "The loudness meter cannot start a thread: %1"),
    QT_TRANSLATE_NOOP("Reasons", "Not enough memory to measure the loudness"),
    QT_TRANSLATE_NOOP("Reasons", "the file is no longer there"),
    QT_TRANSLATE_NOOP("Reasons", "the file is empty"),
    QT_TRANSLATE_NOOP("Reasons", "the file is incomplete: its index is missing"),
    QT_TRANSLATE_NOOP("Reasons", "not a media file"),
    QT_TRANSLATE_NOOP("Reasons", "the file is damaged: its header cannot be read"),
    QT_TRANSLATE_NOOP("Reasons", "the file is damaged: %1"),
    QT_TRANSLATE_NOOP("Reasons", "the file is incomplete or damaged: it cannot be read to its end"),
    QT_TRANSLATE_NOOP("Reasons", "the file may not be read (no permission)"),
    QT_TRANSLATE_NOOP("Reasons",
                      "the %1 decoder cannot read stream #%2.%3: the stream is damaged or of a kind it does not take"),
    QT_TRANSLATE_NOOP("Reasons", "the %1 encoder refused the settings for this file"),
    QT_TRANSLATE_NOOP("Reasons", "the subtitles of stream %1 cannot be read"),
    QT_TRANSLATE_NOOP("Reasons", "the output's disk is full"),
    QT_TRANSLATE_NOOP("Reasons", "the output may not be written there (no permission)"),
    QT_TRANSLATE_NOOP("Reasons",
                      "The subtitles of stream %1 are of a kind this program cannot read, so they cannot be drawn "
                      "into the pictures"),
};

// What a file holds as the row's tooltip says it (profiles/TrackSummary.h), part by part.
constexpr const char* TrackSentences[] = {
    QT_TRANSLATE_NOOP("Tracks", "1 video (%1)"),    QT_TRANSLATE_NOOP("Tracks", "%1 video (%2)"),
    QT_TRANSLATE_NOOP("Tracks", "1 audio (%1)"),    QT_TRANSLATE_NOOP("Tracks", "%1 audio (%2)"),
    QT_TRANSLATE_NOOP("Tracks", "1 audio"),         QT_TRANSLATE_NOOP("Tracks", "%1 audio"),
    QT_TRANSLATE_NOOP("Tracks", "1 subtitle (%1)"), QT_TRANSLATE_NOOP("Tracks", "%1 subtitles (%2)"),
    QT_TRANSLATE_NOOP("Tracks", "1 subtitle"),      QT_TRANSLATE_NOOP("Tracks", "%1 subtitles"),
    QT_TRANSLATE_NOOP("Tracks", "1 chapter"),       QT_TRANSLATE_NOOP("Tracks", "%1 chapters"),
    QT_TRANSLATE_NOOP("Tracks", "cover"),           QT_TRANSLATE_NOOP("Tracks", "%1 covers"),
};

// Pairs the English sentence with the pattern that recognises a filled-in copy of it. Source is
// the key QCoreApplication::translate looks up in its context, and it points into the constant
// sentence lists, so it lives as long as the program.
struct TSentence {
  const char* Source;
  // Built by SentencePatterns and only ever matched anchored at a position, never searched for
  // further along the text.
  QRegularExpression Match;
};

// Sentences as patterns: a placeholder that starts a sentence is a count, the others any text;
// a sentence ends where the text does or where its next part begins.
template <std::size_t N>
std::vector<TSentence> SentencePatterns(const char* const (&sentences)[N], const QString& separator) {
  std::vector<TSentence> made;
  // escape() writes "%1" as "\%1".
  static const QRegularExpression count(QStringLiteral("^\\\\%[1-9]"));
  // Every placeholder left after the leading one has been replaced; only single digits 1 to 9 are
  // recognised.
  static const QRegularExpression placeholder(QStringLiteral("\\\\%[1-9]"));
  // One pattern per sentence, in list order, which is the order TranslateSentences tries them in.
  for (const char* source : sentences) {
    // Escaping first makes the sentence's quotes, brackets, dots and spaces match literally: the
    // "(%1)" of a reason must match bracket characters, not open a group.
    QString expression = QRegularExpression::escape(QString::fromUtf8(source));
    // Runs before the general replacement, which would otherwise turn the leading placeholder into
    // (.+?) too. A leading run of digits keeps a sentence like "%1 chapters cannot go into %2 ..."
    // from matching a part that begins with words.
    expression.replace(count, QStringLiteral("(\\d+)"));
    // Lazy, so a value stops at the first place the rest of the sentence fits: in "The start (%1)
    // is past the end of the file (%2)" the first value ends at the first ") is past".
    expression.replace(placeholder, QStringLiteral("(.+?)"));
    // The lookahead makes a sentence cover its whole part. Without it, the lazy group of "the file
    // is damaged: %1" would take one character and leave the rest as unknown text. It does not
    // consume the separator, which TranslateSentences copies itself.
    made.push_back({source, QRegularExpression(expression +
                                               QStringLiteral("(?=%1|$)").arg(QRegularExpression::escape(separator)))});
  }
  return made;
}

// text with each of its parts that is a known sentence translated in context, its placeholders'
// text as it was; the other parts as they are.
QString TranslateSentences(const QString& text, const char* context, const std::vector<TSentence>& sentences,
                           const QString& separator) {
  QString shown;
  // The position where the next part begins; the text is walked once from the left.
  qsizetype at = 0;
  // Each round handles one part and then the separator after it, if any. Each round moves at
  // forward, because every pattern needs at least one character and an unknown part ends at a
  // separator that is then skipped; an empty text gives an empty result.
  while (at < text.size()) {
    bool known = false;
    // The first match wins, so list order decides. "the output holds no sound of the source's
    // 2:00" also fits "the output holds %1 of the source's %2"; only its earlier, more particular
    // twin keeps it from being shown with "no sound" as a value.
    for (const TSentence& sentence : sentences) {
      // Anchored at at: a sentence must begin exactly where the part does, not anywhere later in
      // the text.
      const QRegularExpressionMatch match = sentence.Match.match(text, at, QRegularExpression::NormalMatch,
                                                                 QRegularExpression::AnchorAtOffsetMatchOption);
      if (!match.hasMatch()) continue;
      // With no installed translation, or no entry for this sentence, the English source comes
      // back and the values are put back into it unchanged.
      const QString translated = QCoreApplication::translate(context, sentence.Source);
      // All parts at once: a file's name may itself hold "%2".
      QStringList parts;
      // Captures come in placeholder order %1, %2, ..., since each sentence numbers its
      // placeholders in the order they appear; a translation may place them anywhere in its own
      // wording.
      for (int part = 1; part <= match.lastCapturedIndex(); ++part) parts << match.captured(part);
      // No sentence in the lists holds more than four placeholders (the file-size reason reaches
      // %4), so the default case is the four-value one.
      switch (parts.size()) {
        case 0: shown += translated; break;
        case 1: shown += translated.arg(parts[0]); break;
        case 2: shown += translated.arg(parts[0], parts[1]); break;
        case 3: shown += translated.arg(parts[0], parts[1], parts[2]); break;
        default: shown += translated.arg(parts[0], parts[1], parts[2], parts[3]); break;
      }
      // Continues right after the sentence, which the lookahead guarantees is either a separator
      // or the end of the text.
      at = match.capturedEnd(0);
      known = true;
      break;
    }
    // An unknown part, for example one worded differently by a lower layer, is copied unchanged up
    // to the next separator, so the known parts around it are still translated.
    if (!known) {
      qsizetype next = text.indexOf(separator, at);
      if (next < 0) next = text.size();
      shown += text.mid(at, next - at);
      at = next;
    }
    // Copies one separator between parts: in "the file is empty; not a media file" the first part
    // is translated, "; " is copied, and matching starts again at "not".
    if (text.mid(at, separator.size()) == separator) {
      shown += separator;
      at += separator.size();
    }
  }
  return shown;
}

}  // namespace

// Translates a failure reason made of sentences joined by "; ". For example, "The end (0:10) is
// not after the start (0:20)" is matched with %1 = "0:10" and %2 = "0:20", then shown in the
// installed language with both times as they were.
QString ShownReason(const QString& reason) {
  static const QString separator = QStringLiteral("; ");
  // Built once, on the first call, from the English list alone; the installed language does not
  // enter the patterns, so a translator installed later still applies.
  static const std::vector<TSentence> sentences = SentencePatterns(ReasonSentences, separator);
  return TranslateSentences(reason, "Reasons", sentences, separator);
}

// Does the same for a file's track summary, whose parts are joined by ", " and looked up in the
// "Tracks" context; the std::string is read as UTF-8.
QString ShownTrackSummary(const std::string& summary) {
  // ", " can also occur inside a bracket, as in a part such as "2 audio (eng, fra)". The literal
  // ")" in "%1 audio (%2)" lets the lazy value run past that comma until the bracket closes before
  // ", " or the end.
  static const QString separator = QStringLiteral(", ");
  static const std::vector<TSentence> sentences = SentencePatterns(TrackSentences, separator);
  return TranslateSentences(QString::fromStdString(summary), "Tracks", sentences, separator);
}

// The folder the .qm files are looked for in, worked out by ProgramFilePath from the executable's
// folder and the two relative places given.
QString TranslationFolder(const QString& executableFolder) {
  return QString::fromStdString(
      ProgramFilePath(executableFolder.toStdString(), "translations", "../share/marrowfin/translations"));
}

// Takes the first language, in the user's order, that has a program translation. A later language
// is tried only when no file matched the earlier ones; when none matches, nothing is installed and
// every text stays in English.
TTranslators::TTranslators(const QString& executableFolder, const QLocale& locale) {
  const QString folder = TranslationFolder(executableFolder);
  for (const QString& uiLanguage : locale.uiLanguages()) {
    const QLocale wanted(uiLanguage);
    // English is the source language: a user who puts it before another gets the window in it.
    if (wanted.language() == QLocale::English || wanted.language() == QLocale::C) return;
    // "fr-Latn-CA" takes marrowfin_fr_CA, else marrowfin_fr.
    const QString language = QLocale::languageToCode(wanted.language());
    // Each load looks in the folder for the name with a .qm ending; a failed load leaves Program
    // unloaded, and the next name is tried.
    for (const QString& name : {wanted.name(), language}) {
      if (!Program.load(QStringLiteral("marrowfin_") + name, folder)) continue;
      // Installed only once a load has succeeded.
      QCoreApplication::installTranslator(&Program);
      // The file's own language: "fr_CA" may have found marrowfin_fr.
      Language = Program.language();
      // Qt's own texts (the standard buttons, the file dialog) in the same language.
      const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
      // Qt's own file is optional: without it, Qt's texts stay in English while the program's are
      // translated. QTranslator::load also drops trailing "_" parts, so "qtbase_fr_CA" can fall
      // back to qtbase_fr.
      if (QtOwn.load(QStringLiteral("qtbase_") + name, qtFolder)) QCoreApplication::installTranslator(&QtOwn);
      // Stops at the first language found, so Program and QtOwn are each loaded at most once.
      return;
    }
  }
}

// Takes both translators out of the application before they are destroyed, so later translate()
// calls no longer reach them and return the English source. Removing one that was never installed
// only returns false and changes nothing.
TTranslators::~TTranslators() {
  QCoreApplication::removeTranslator(&QtOwn);
  QCoreApplication::removeTranslator(&Program);
}

// Copies into a QByteArray because translate() wants a NUL-terminated key and a string_view need
// not end in one; a caption with no translation comes back in English.
QString ShownCaption(std::string_view caption) {
  const QByteArray source(caption.data(), static_cast<qsizetype>(caption.size()));
  return QCoreApplication::translate("Captions", source.constData());
}

// Adds an item that shows the translated caption but keeps its English source under
// SourceTextRole, which SourceCaption and FindSourceCaption read. A choice stored by
// SaveProfileChoices is therefore found again whatever the window's language.
void AddCaptionItem(QComboBox& box, const QString& source, const QVariant& data, int role) {
  box.addItem(QCoreApplication::translate("Captions", source.toUtf8().constData()));
  // The item just added is the last one.
  const int index = box.count() - 1;
  box.setItemData(index, source, SourceTextRole);
  // An invalid data leaves role unset, so the extra data is optional.
  if (data.isValid()) box.setItemData(index, data, role);
}

// Falls back to the shown text for items added without AddCaptionItem, which carry no source.
QString SourceCaption(const QComboBox& box, int index) {
  const QVariant source = box.itemData(index, SourceTextRole);
  return source.isValid() ? source.toString() : box.itemText(index);
}

// Empty when the box has no current item (index -1).
QString CurrentSourceCaption(const QComboBox& box) {
  return box.currentIndex() < 0 ? QString() : SourceCaption(box, box.currentIndex());
}

// A linear search that returns the first item whose source caption equals caption exactly, or -1
// when none does; among duplicate captions, only the first is ever returned.
int FindSourceCaption(const QComboBox& box, const QString& caption) {
  for (int index = 0; index < box.count(); ++index)
    if (SourceCaption(box, index) == caption) return index;
  return -1;
}

}  // namespace mf
