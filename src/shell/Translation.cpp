#include "shell/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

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
};

}  // namespace

QString TranslationFolder(const QString& executableFolder) {
  return QString::fromStdString(
      ProgramFilePath(executableFolder.toStdString(), "translations", "../share/marrowfin/translations"));
}

TTranslators::TTranslators(const QString& executableFolder, const QLocale& locale) {
  const QString folder = TranslationFolder(executableFolder);
  for (const QString& uiLanguage : locale.uiLanguages()) {
    const QLocale wanted(uiLanguage);
    // English is the source language: a user who puts it before another gets the window in it.
    if (wanted.language() == QLocale::English || wanted.language() == QLocale::C) return;
    // "fr-Latn-CA" takes marrowfin_fr_CA, else marrowfin_fr.
    const QString language = QLocale::languageToCode(wanted.language());
    for (const QString& name : {wanted.name(), language}) {
      if (!Program.load(QStringLiteral("marrowfin_") + name, folder)) continue;
      QCoreApplication::installTranslator(&Program);
      // The file's own language: "fr_CA" may have found marrowfin_fr.
      Language = Program.language();
      // Qt's own texts (the standard buttons, the file dialog) in the same language.
      const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
      if (QtOwn.load(QStringLiteral("qtbase_") + name, qtFolder)) QCoreApplication::installTranslator(&QtOwn);
      return;
    }
  }
}

TTranslators::~TTranslators() {
  QCoreApplication::removeTranslator(&QtOwn);
  QCoreApplication::removeTranslator(&Program);
}

QString ShownCaption(std::string_view caption) {
  const QByteArray source(caption.data(), static_cast<qsizetype>(caption.size()));
  return QCoreApplication::translate("Captions", source.constData());
}

void AddCaptionItem(QComboBox& box, const QString& source, const QVariant& data, int role) {
  box.addItem(QCoreApplication::translate("Captions", source.toUtf8().constData()));
  const int index = box.count() - 1;
  box.setItemData(index, source, SourceTextRole);
  if (data.isValid()) box.setItemData(index, data, role);
}

QString SourceCaption(const QComboBox& box, int index) {
  const QVariant source = box.itemData(index, SourceTextRole);
  return source.isValid() ? source.toString() : box.itemText(index);
}

QString CurrentSourceCaption(const QComboBox& box) {
  return box.currentIndex() < 0 ? QString() : SourceCaption(box, box.currentIndex());
}

int FindSourceCaption(const QComboBox& box, const QString& caption) {
  for (int index = 0; index < box.count(); ++index)
    if (SourceCaption(box, index) == caption) return index;
  return -1;
}

}  // namespace mf
