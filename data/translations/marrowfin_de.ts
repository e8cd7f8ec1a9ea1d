<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Captions</name>
    <message>
        <source>Today&apos;s Video</source>
        <translation>Aktuelle Videoformate</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Older Formats</source>
        <translation>Ältere Formate</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>iPhone (*.mp4)</source>
        <translation>iPhone (*.mp4)</translation>
    </message>
    <message>
        <source>iPhone Extra (640 x 480) (*.mp4)</source>
        <translation>iPhone Extra (640 x 480) (*.mp4)</translation>
    </message>
    <message>
        <source>iPhone Wide Screen (*.mp4)</source>
        <translation>iPhone Breitbild (*.mp4)</translation>
    </message>
    <message>
        <source>iPod (*.mp4)</source>
        <translation>iPod (*.mp4)</translation>
    </message>
    <message>
        <source>iPod Extra (640 x 480) (*.mp4)</source>
        <translation>iPod Extra (640 x 480) (*.mp4)</translation>
    </message>
    <message>
        <source>iPod Video For TV (*.mp4)</source>
        <translation>iPod-Video für TV (*.mp4)</translation>
    </message>
    <message>
        <source>iPod Touch (*.mp4)</source>
        <translation>iPod Touch (*.mp4)</translation>
    </message>
    <message>
        <source>iPod Touch Extra (640 x 480) (*.mp4)</source>
        <translation>iPod Touch Extra (640 x 480) (*.mp4)</translation>
    </message>
    <message>
        <source>iPod Touch Wide Screen (*.mp4)</source>
        <translation>iPod Touch Breitbild (*.mp4)</translation>
    </message>
    <message>
        <source>Apple TV (*.mp4)</source>
        <translation>Apple TV (*.mp4)</translation>
    </message>
    <message>
        <source>Apple TV H264 (640 x 480) (*.mp4)</source>
        <translation>Apple TV H264 (640 x 480) (*.mp4)</translation>
    </message>
    <message>
        <source>M4A - Mpeg4 Audio File (*.m4a)</source>
        <translation>M4A - MPEG-4-Audiodatei (*.m4a)</translation>
    </message>
    <message>
        <source>MP3 - Mpeg Layer3 Audio (*.mp3)</source>
        <translation>MP3 - MPEG-Layer-3-Audio (*.mp3)</translation>
    </message>
    <message>
        <source>WAV - Waveform Audio (*.wav)</source>
        <translation>WAV - Waveform-Audio (*.wav)</translation>
    </message>
    <message>
        <source>WMA - Windows Media Audio (*.wma)</source>
        <translation>WMA - Windows Media Audio (*.wma)</translation>
    </message>
    <message>
        <source>3GP - Mobile Video Format (*.3gp)</source>
        <translation>3GP - Videoformat für Mobilgeräte (*.3gp)</translation>
    </message>
    <message>
        <source>3G2 - Mobile Video Format (*.3g2)</source>
        <translation>3G2 - Videoformat für Mobilgeräte (*.3g2)</translation>
    </message>
    <message>
        <source>AVI - Audio Video Interleave (*.avi)</source>
        <translation>AVI - Audio Video Interleave (*.avi)</translation>
    </message>
    <message>
        <source>AVI - DivX Video (*.avi)</source>
        <translation>AVI - DivX-Video (*.avi)</translation>
    </message>
    <message>
        <source>AVI - XviD Video (*.avi)</source>
        <translation>AVI - XviD-Video (*.avi)</translation>
    </message>
    <message>
        <source>MOV - QuickTime Video (*.mov)</source>
        <translation>MOV - QuickTime-Video (*.mov)</translation>
    </message>
    <message>
        <source>MP4 - MPEG4 Video (*.mp4)</source>
        <translation>MP4 - MPEG4-Video (*.mp4)</translation>
    </message>
    <message>
        <source>MPEG-1 Movie (*.mpg)</source>
        <translation>MPEG-1-Film (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG-2 Movie (*.mpg)</source>
        <translation>MPEG-2-Film (*.mpg)</translation>
    </message>
    <message>
        <source>WMV - Windows Media Video (*.wmv)</source>
        <translation>WMV - Windows Media Video (*.wmv)</translation>
    </message>
    <message>
        <source>Archos AV500/GMini402 (*.avi)</source>
        <translation>Archos AV500/GMini402 (*.avi)</translation>
    </message>
    <message>
        <source>Archos AV700 (*.avi)</source>
        <translation>Archos AV700 (*.avi)</translation>
    </message>
    <message>
        <source>BlackBerry MPEG-4 Video (*.mp4)</source>
        <translation>BlackBerry MPEG-4-Video (*.mp4)</translation>
    </message>
    <message>
        <source>BlackBerry AVI Video (*.avi)</source>
        <translation>BlackBerry AVI-Video (*.avi)</translation>
    </message>
    <message>
        <source>BlackBerry 3GP Video (*.3gp)</source>
        <translation>BlackBerry 3GP-Video (*.3gp)</translation>
    </message>
    <message>
        <source>Creative Zen Vision (*.avi)</source>
        <translation>Creative Zen Vision (*.avi)</translation>
    </message>
    <message>
        <source>iRiver PMP100 (*.avi)</source>
        <translation>iRiver PMP100 (*.avi)</translation>
    </message>
    <message>
        <source>PSP Video (*.mp4)</source>
        <translation>PSP-Video (*.mp4)</translation>
    </message>
    <message>
        <source>PS3 Video (*.mp4)</source>
        <translation>PS3-Video (*.mp4)</translation>
    </message>
    <message>
        <source>MP4 - H.264 + AAC, Plays Everywhere (*.mp4)</source>
        <translation>MP4 - H.264 + AAC, läuft überall (*.mp4)</translation>
    </message>
    <message>
        <source>MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)</source>
        <translation>MP4 - H.265/HEVC + AAC, halbe Größe (*.mp4)</translation>
    </message>
    <message>
        <source>WebM - VP9 + Opus (*.webm)</source>
        <translation>WebM - VP9 + Opus (*.webm)</translation>
    </message>
    <message>
        <source>MKV - AV1 + Opus (*.mkv)</source>
        <translation>MKV - AV1 + Opus (*.mkv)</translation>
    </message>
    <message>
        <source>Opus Audio (*.opus)</source>
        <translation>Opus-Audio (*.opus)</translation>
    </message>
    <message>
        <source>FLAC - Lossless Audio (*.flac)</source>
        <translation>FLAC - Verlustfreies Audio (*.flac)</translation>
    </message>
    <message>
        <source>MP4 - Fit to a File Size (*.mp4)</source>
        <translation>MP4 - Auf eine Dateigröße bringen (*.mp4)</translation>
    </message>
    <message>
        <source>MKV - Keep Streams, Change Container (*.mkv)</source>
        <translation>MKV - Streams behalten, Container wechseln (*.mkv)</translation>
    </message>
    <message>
        <source>MP4 - Keep Streams, Change Container (*.mp4)</source>
        <translation>MP4 - Streams behalten, Container wechseln (*.mp4)</translation>
    </message>
    <message>
        <source>Original Video Size</source>
        <translation>Originale Videogröße</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>4:3 (Standard</source>
        <translation>4:3 (Standard</translation>
    </message>
    <message>
        <source>16:9 (Wide Screen)</source>
        <translation>16:9 (Breitbild)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Quality: High</source>
        <translation>Qualität: Hoch</translation>
    </message>
    <message>
        <source>Quality: Good</source>
        <translation>Qualität: Gut</translation>
    </message>
    <message>
        <source>Quality: Small file</source>
        <translation>Qualität: Kleine Datei</translation>
    </message>
    <message>
        <source>5 MB file</source>
        <translation>5-MB-Datei</translation>
    </message>
    <message>
        <source>8 MB file</source>
        <translation>8-MB-Datei</translation>
    </message>
    <message>
        <source>10 MB file</source>
        <translation>10-MB-Datei</translation>
    </message>
    <message>
        <source>16 MB file</source>
        <translation>16-MB-Datei</translation>
    </message>
    <message>
        <source>25 MB file</source>
        <translation>25-MB-Datei</translation>
    </message>
    <message>
        <source>50 MB file</source>
        <translation>50-MB-Datei</translation>
    </message>
    <message>
        <source>100 MB file</source>
        <translation>100-MB-Datei</translation>
    </message>
    <message>
        <source>480p at most</source>
        <translation>Höchstens 480p</translation>
    </message>
    <message>
        <source>720p at most</source>
        <translation>Höchstens 720p</translation>
    </message>
    <message>
        <source>1080p at most</source>
        <translation>Höchstens 1080p</translation>
    </message>
    <message>
        <source>2160p at most</source>
        <translation>Höchstens 2160p</translation>
    </message>
    <message>
        <source>All Supported Files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
    <message>
        <source>3GPP Files</source>
        <translation>3GPP-Dateien</translation>
    </message>
    <message>
        <source>3GPP2 Files</source>
        <translation>3GPP2-Dateien</translation>
    </message>
    <message>
        <source>AAC Files</source>
        <translation>AAC-Dateien</translation>
    </message>
    <message>
        <source>AC3 Files</source>
        <translation>AC3-Dateien</translation>
    </message>
    <message>
        <source>AIFF Files</source>
        <translation>AIFF-Dateien</translation>
    </message>
    <message>
        <source>AMR Audio Files</source>
        <translation>AMR-Audiodateien</translation>
    </message>
    <message>
        <source>Audio CD Files</source>
        <translation>Audio-CD-Dateien</translation>
    </message>
    <message>
        <source>AVI Files</source>
        <translation>AVI-Dateien</translation>
    </message>
    <message>
        <source>Core Audio Files</source>
        <translation>Core-Audio-Dateien</translation>
    </message>
    <message>
        <source>DTS Files</source>
        <translation>DTS-Dateien</translation>
    </message>
    <message>
        <source>DV Video Files</source>
        <translation>DV-Videodateien</translation>
    </message>
    <message>
        <source>DVD VOB Files</source>
        <translation>DVD-VOB-Dateien</translation>
    </message>
    <message>
        <source>FLAC Files</source>
        <translation>FLAC-Dateien</translation>
    </message>
    <message>
        <source>Flash Files</source>
        <translation>Flash-Dateien</translation>
    </message>
    <message>
        <source>GIF Animated Files</source>
        <translation>Animierte GIF-Dateien</translation>
    </message>
    <message>
        <source>Matroska Files</source>
        <translation>Matroska-Dateien</translation>
    </message>
    <message>
        <source>Monkey Audio Files</source>
        <translation>Monkey-Audio-Dateien</translation>
    </message>
    <message>
        <source>MJpeg Video Files</source>
        <translation>MJPEG-Videodateien</translation>
    </message>
    <message>
        <source>MP2 Files</source>
        <translation>MP2-Dateien</translation>
    </message>
    <message>
        <source>MP3 Files</source>
        <translation>MP3-Dateien</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>MPEG-Dateien</translation>
    </message>
    <message>
        <source>MPEG-4 Files</source>
        <translation>MPEG-4-Dateien</translation>
    </message>
    <message>
        <source>MPEG-4 Audio Files</source>
        <translation>MPEG-4-Audiodateien</translation>
    </message>
    <message>
        <source>MPEG Transport Streams</source>
        <translation>MPEG-Transportströme</translation>
    </message>
    <message>
        <source>MXF Files</source>
        <translation>MXF-Dateien</translation>
    </message>
    <message>
        <source>Ogg Files</source>
        <translation>Ogg-Dateien</translation>
    </message>
    <message>
        <source>Opus Files</source>
        <translation>Opus-Dateien</translation>
    </message>
    <message>
        <source>RealMedia Files</source>
        <translation>RealMedia-Dateien</translation>
    </message>
    <message>
        <source>QuickTime Files</source>
        <translation>QuickTime-Dateien</translation>
    </message>
    <message>
        <source>VCD DAT Files</source>
        <translation>VCD-DAT-Dateien</translation>
    </message>
    <message>
        <source>WAV Files</source>
        <translation>WAV-Dateien</translation>
    </message>
    <message>
        <source>WavPack Files</source>
        <translation>WavPack-Dateien</translation>
    </message>
    <message>
        <source>WebM Files</source>
        <translation>WebM-Dateien</translation>
    </message>
    <message>
        <source>Windows Media Files</source>
        <translation>Windows-Media-Dateien</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>A time cannot be negative: &apos;%1&apos;</source>
        <translation>Eine Zeit kann nicht negativ sein: „%1“</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a time: write seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)</source>
        <translation>„%1“ ist keine Zeit: schreiben Sie Sekunden (90), m:ss (1:30) oder h:mm:ss.fff (0:01:30.5)</translation>
    </message>
    <message>
        <source>The start (%1) is before the file&apos;s beginning</source>
        <translation>Der Anfang (%1) liegt vor dem Beginn der Datei</translation>
    </message>
    <message>
        <source>The start (%1) is past the end of the file (%2)</source>
        <translation>Der Anfang (%1) liegt hinter dem Ende der Datei (%2)</translation>
    </message>
    <message>
        <source>The end (%1) is not after the start (%2)</source>
        <translation>Das Ende (%1) liegt nicht nach dem Anfang (%2)</translation>
    </message>
    <message>
        <source>no language given; a language code such as eng or en is needed</source>
        <translation>keine Sprache angegeben; ein Sprachcode wie eng oder en wird gebraucht</translation>
    </message>
    <message>
        <source>an empty item in &quot;%1&quot;; languages are separated by single commas</source>
        <translation>ein leerer Eintrag in „%1“; Sprachen werden durch einzelne Kommas getrennt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language code such as eng or en</source>
        <translation>„%1“ ist kein Sprachcode wie eng oder en</translation>
    </message>
    <message>
        <source>The source does not tell its duration, so no bit rate can be worked out for a %1 MB file</source>
        <translation>Die Quelle nennt ihre Dauer nicht, daher lässt sich keine Bitrate für eine %1-MB-Datei berechnen</translation>
    </message>
    <message>
        <source>A %1 MB file cannot hold %2 at an acceptable picture quality (at least %3 Kbps of video): choose %4 MB or more</source>
        <translation>Eine %1-MB-Datei fasst %2 nicht in annehmbarer Bildqualität (mindestens %3 Kbps Video): wählen Sie %4 MB oder mehr</translation>
    </message>
    <message>
        <source>The %1 encoder of this profile takes a video bit rate, not a quality step or a file size</source>
        <translation>Der %1-Encoder dieses Profils nimmt eine Video-Bitrate, keine Qualitätsstufe und keine Dateigröße</translation>
    </message>
    <message>
        <source>No output format is chosen</source>
        <translation>Kein Ausgabeformat gewählt</translation>
    </message>
    <message>
        <source>No encoder is chosen for the video codec &apos;%1&apos;</source>
        <translation>Für den Videocodec „%1“ ist kein Encoder gewählt</translation>
    </message>
    <message>
        <source>No encoder is chosen for the audio codec &apos;%1&apos;</source>
        <translation>Für den Audiocodec „%1“ ist kein Encoder gewählt</translation>
    </message>
    <message>
        <source>the source has no audio track in the languages asked for; its default track was kept</source>
        <translation>die Quelle hat keine Tonspur in den gewünschten Sprachen; ihre Standardspur wurde behalten</translation>
    </message>
    <message>
        <source>the source has no audio track in %1</source>
        <translation>die Quelle hat keine Tonspur in %1</translation>
    </message>
    <message>
        <source>1 subtitle track cannot go into %1 and was left out</source>
        <translation>1 Untertitelspur passt nicht in %1 und wurde weggelassen</translation>
    </message>
    <message>
        <source>%1 subtitle tracks cannot go into %2 and were left out</source>
        <translation>%1 Untertitelspuren passen nicht in %2 und wurden weggelassen</translation>
    </message>
    <message>
        <source>1 picture subtitle track cannot go into %1 and was left out</source>
        <translation>1 Bilduntertitelspur passt nicht in %1 und wurde weggelassen</translation>
    </message>
    <message>
        <source>%1 picture subtitle tracks cannot go into %2 and were left out</source>
        <translation>%1 Bilduntertitelspuren passen nicht in %2 und wurden weggelassen</translation>
    </message>
    <message>
        <source>1 subtitle track of a kind this program cannot convert was left out</source>
        <translation>1 Untertitelspur einer Art, die dieses Programm nicht umwandeln kann, wurde weggelassen</translation>
    </message>
    <message>
        <source>%1 subtitle tracks of a kind this program cannot convert were left out</source>
        <translation>%1 Untertitelspuren einer Art, die dieses Programm nicht umwandeln kann, wurden weggelassen</translation>
    </message>
    <message>
        <source>the cover picture cannot go into %1 and was left out</source>
        <translation>das Titelbild passt nicht in %1 und wurde weggelassen</translation>
    </message>
    <message>
        <source>1 chapter cannot go into %1 and was left out</source>
        <translation>1 Kapitel passt nicht in %1 und wurde weggelassen</translation>
    </message>
    <message>
        <source>%1 chapters cannot go into %2 and were left out</source>
        <translation>%1 Kapitel passen nicht in %2 und wurden weggelassen</translation>
    </message>
    <message>
        <source>the source ends at %1 of %2</source>
        <translation>die Quelle endet bei %1 von %2</translation>
    </message>
    <message>
        <source>the output holds no sound of the source&apos;s %1</source>
        <translation>die Ausgabe enthält nichts vom Ton der Quelle (%1)</translation>
    </message>
    <message>
        <source>the output holds no pictures of the source&apos;s %1</source>
        <translation>die Ausgabe enthält keines der Bilder der Quelle (%1)</translation>
    </message>
    <message>
        <source>the output holds no sound</source>
        <translation>die Ausgabe enthält keinen Ton</translation>
    </message>
    <message>
        <source>the output holds no pictures</source>
        <translation>die Ausgabe enthält keine Bilder</translation>
    </message>
    <message>
        <source>the output holds %1 s of the %2 s converted</source>
        <translation>die Ausgabe enthält %1 s der %2 s umgewandelten</translation>
    </message>
    <message>
        <source>the output holds %1 of the source&apos;s %2</source>
        <translation>die Ausgabe enthält %1 der %2 der Quelle</translation>
    </message>
    <message>
        <source>the file is no longer there</source>
        <translation>die Datei ist nicht mehr da</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file is incomplete: its index is missing</source>
        <translation>die Datei ist unvollständig: ihr Index fehlt</translation>
    </message>
    <message>
        <source>not a media file</source>
        <translation>keine Mediendatei</translation>
    </message>
    <message>
        <source>ReplayGain tags cannot go into MP4 and were left out</source>
        <translation>ReplayGain-Tags passen nicht in MP4 und wurden weggelassen</translation>
    </message>
    <message>
        <source>stopped while measuring the loudness, nothing was kept</source>
        <translation>beim Messen der Lautheit angehalten, nichts wurde behalten</translation>
    </message>
    <message>
        <source>The loudness cannot be measured: the loudness meter (%1) is not installed</source>
        <translation>Die Lautheit kann nicht gemessen werden: der Lautheitsmesser (%1) ist nicht installiert</translation>
    </message>
    <message>
        <source>The file has no such sound stream to measure</source>
        <translation>Die Datei hat keinen solchen Tonstrom zum Messen</translation>
    </message>
    <message>
        <source>The sound cannot be decoded to measure its loudness</source>
        <translation>Der Ton kann nicht dekodiert werden, um seine Lautheit zu messen</translation>
    </message>
    <message>
        <source>No sound could be decoded in the part to measure its loudness</source>
        <translation>Im Abschnitt konnte kein Ton dekodiert werden, um seine Lautheit zu messen</translation>
    </message>
    <message>
        <source>The loudness of sound at %1 Hz in 1 channel cannot be measured</source>
        <translation>Die Lautheit von Ton mit %1 Hz auf 1 Kanal kann nicht gemessen werden</translation>
    </message>
    <message>
        <source>The loudness of sound at %1 Hz in %2 channels cannot be measured</source>
        <translation>Die Lautheit von Ton mit %1 Hz auf %2 Kanälen kann nicht gemessen werden</translation>
    </message>
    <message>
        <source>The sound cannot be converted for the loudness meter</source>
        <translation>Der Ton kann nicht für den Lautheitsmesser umgewandelt werden</translation>
    </message>
    <message>
        <source>The loudness meter cannot start a thread: %1</source>
        <translation>Der Lautheitsmesser kann keinen Thread starten: %1</translation>
    </message>
    <message>
        <source>Not enough memory to measure the loudness</source>
        <translation>Nicht genug Speicher, um die Lautheit zu messen</translation>
    </message>
    <message>
        <source>the file is damaged: its header cannot be read</source>
        <translation>die Datei ist beschädigt: ihr Kopf kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the file is damaged: %1</source>
        <translation>die Datei ist beschädigt: %1</translation>
    </message>
    <message>
        <source>the file is incomplete or damaged: it cannot be read to its end</source>
        <translation>die Datei ist unvollständig oder beschädigt: sie kann nicht bis zum Ende gelesen werden</translation>
    </message>
    <message>
        <source>the file may not be read (no permission)</source>
        <translation>die Datei darf nicht gelesen werden (keine Berechtigung)</translation>
    </message>
    <message>
        <source>the %1 decoder cannot read stream #%2.%3: the stream is damaged or of a kind it does not take</source>
        <translation>der %1-Decoder kann Stream #%2.%3 nicht lesen: der Stream ist beschädigt oder von einer Art, die er nicht annimmt</translation>
    </message>
    <message>
        <source>the %1 encoder refused the settings for this file</source>
        <translation>der %1-Encoder hat die Einstellungen für diese Datei abgelehnt</translation>
    </message>
    <message>
        <source>the subtitles of stream %1 cannot be read</source>
        <translation>die Untertitel von Stream %1 können nicht gelesen werden</translation>
    </message>
    <message>
        <source>The subtitles of stream %1 are of a kind this program cannot read, so they cannot be drawn into the pictures</source>
        <translation>Die Untertitel von Stream %1 sind von einer Art, die dieses Programm nicht lesen kann, und können daher nicht ins Bild gezeichnet werden</translation>
    </message>
    <message>
        <source>the output&apos;s disk is full</source>
        <translation>der Datenträger der Ausgabe ist voll</translation>
    </message>
    <message>
        <source>the output may not be written there (no permission)</source>
        <translation>die Ausgabe darf dort nicht geschrieben werden (keine Berechtigung)</translation>
    </message>
    <message>
        <source>the sound track %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>die Tonspur %1 lässt sich nicht decodieren und wurde weggelassen (die Bibliothek sagt: %2)</translation>
    </message>
    <message>
        <source>the subtitle track %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>die Untertitelspur %1 lässt sich nicht decodieren und wurde weggelassen (die Bibliothek sagt: %2)</translation>
    </message>
    <message>
        <source>the subtitle file %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>die Untertiteldatei %1 lässt sich nicht decodieren und wurde weggelassen (die Bibliothek sagt: %2)</translation>
    </message>
    <message>
        <source>Nothing in the file can be converted</source>
        <translation>Nichts in der Datei lässt sich umwandeln</translation>
    </message>
    <message>
        <source>The %1 profile needs a video stream and a sound stream: this file has neither</source>
        <translation>Das Profil %1 braucht einen Videostrom und einen Tonstrom: diese Datei hat keinen von beiden</translation>
    </message>
    <message>
        <source>The %1 profile needs a video stream: this file has only sound</source>
        <translation>Das Profil %1 braucht einen Videostrom: diese Datei hat nur Ton</translation>
    </message>
    <message>
        <source>The %1 profile needs a sound stream: this file has only pictures</source>
        <translation>Das Profil %1 braucht einen Tonstrom: diese Datei hat nur Bilder</translation>
    </message>
    <message>
        <source>The %1 profile needs a sound stream: this file has none that can be decoded</source>
        <translation>Das Profil %1 braucht einen Tonstrom: diese Datei hat keinen, der sich decodieren lässt</translation>
    </message>
</context>
<context>
    <name>Tracks</name>
    <message>
        <source>1 video (%1)</source>
        <translation>1 Video (%1)</translation>
    </message>
    <message>
        <source>%1 video (%2)</source>
        <translation>%1 Videos (%2)</translation>
    </message>
    <message>
        <source>1 audio (%1)</source>
        <translation>1 Tonspur (%1)</translation>
    </message>
    <message>
        <source>%1 audio (%2)</source>
        <translation>%1 Tonspuren (%2)</translation>
    </message>
    <message>
        <source>1 audio</source>
        <translation>1 Tonspur</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>%1 Tonspuren</translation>
    </message>
    <message>
        <source>1 subtitle (%1)</source>
        <translation>1 Untertitel (%1)</translation>
    </message>
    <message>
        <source>%1 subtitles (%2)</source>
        <translation>%1 Untertitel (%2)</translation>
    </message>
    <message>
        <source>1 subtitle</source>
        <translation>1 Untertitel</translation>
    </message>
    <message>
        <source>%1 subtitles</source>
        <translation>%1 Untertitel</translation>
    </message>
    <message>
        <source>1 chapter</source>
        <translation>1 Kapitel</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 Kapitel</translation>
    </message>
    <message>
        <source>cover</source>
        <translation>Titelbild</translation>
    </message>
    <message>
        <source>%1 covers</source>
        <translation>%1 Titelbilder</translation>
    </message>
</context>
<context>
    <name>mf::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Visit Kestrovo Website  for More Softwares </source>
        <translation>Die Kestrovo-Website besuchen: weitere Programme</translation>
    </message>
    <message>
        <source>Contact Support Department</source>
        <translation>Kundendienst kontaktieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>mf::TDesktopSession</name>
    <message>
        <source>The computer cannot be suspended: %1</source>
        <translation>Der Computer kann nicht in den Ruhezustand versetzt werden: %1</translation>
    </message>
    <message>
        <source>The computer cannot be powered off: %1</source>
        <translation>Der Computer kann nicht ausgeschaltet werden: %1</translation>
    </message>
    <message>
        <source>the system&apos;s login manager cannot be reached.</source>
        <translation>Die Sitzungsverwaltung des Systems ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>the system&apos;s login manager did not answer (%1).</source>
        <translation>Die Sitzungsverwaltung des Systems hat nicht geantwortet (%1).</translation>
    </message>
    <message>
        <source>the system does not allow it (the login manager says &quot;%1&quot;).</source>
        <translation>Das System erlaubt es nicht (die Sitzungsverwaltung sagt „%1“).</translation>
    </message>
    <message>
        <source>the system refused (%1).</source>
        <translation>Das System hat abgelehnt (%1).</translation>
    </message>
</context>
<context>
    <name>mf::TDialogPrompt</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>mf::TFailureLog</name>
    <message>
        <source>Files that cannot be read or converted are listed here, with the reason.</source>
        <translation>Dateien, die nicht gelesen oder umgewandelt werden können, stehen hier mit dem Grund.</translation>
    </message>
    <message>
        <source>details: %1</source>
        <translation>Details: %1</translation>
    </message>
</context>
<context>
    <name>mf::TFileListView</name>
    <message>
        <source>Add Files to Convert</source>
        <translation>Dateien zum Umwandeln hinzufügen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Video Size</source>
        <translation>Videogröße</translation>
    </message>
    <message>
        <source>FrameRate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Est. Size</source>
        <translation>Geschätzt</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Restzeit</translation>
    </message>
</context>
<context>
    <name>mf::TMainWindow</name>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>Written : %1</source>
        <translation>Geschrieben: %1</translation>
    </message>
    <message>
        <source>Total Size : %1</source>
        <translation>Gesamtgröße: %1</translation>
    </message>
    <message>
        <source>%1 converting, %2 of %3 done</source>
        <translation>%1 in Arbeit, %2 von %3 fertig</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>Datei %1 von %2</translation>
    </message>
    <message>
        <source>, %1 left</source>
        <translation>, noch %1</translation>
    </message>
    <message>
        <source>Stopped at %1 of %2, nothing was kept</source>
        <translation>Bei %1 von %2 gestoppt, nichts wurde behalten</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 kept in %3</source>
        <translation>Gestoppt: %1 von %2 in %3 behalten</translation>
    </message>
    <message>
        <source>Stopped at %1, nothing was kept</source>
        <translation>Bei %1 gestoppt, nichts wurde behalten</translation>
    </message>
    <message>
        <source>Stopped: %1 kept in %2</source>
        <translation>Gestoppt: %1 in %2 behalten</translation>
    </message>
    <message>
        <source>video and audio copied</source>
        <translation>Video und Ton kopiert</translation>
    </message>
    <message>
        <source>video copied</source>
        <translation>Video kopiert</translation>
    </message>
    <message>
        <source>audio copied</source>
        <translation>Ton kopiert</translation>
    </message>
    <message>
        <source>cut at %1, the keyframe before %2</source>
        <translation>geschnitten bei %1, dem Schlüsselbild vor %2</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 Datei umgewandelt</translation>
    </message>
    <message>
        <source>%1 files converted</source>
        <translation>%1 Dateien umgewandelt</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>, %1 stopped</source>
        <translation>, %1 gestoppt</translation>
    </message>
    <message>
        <source>All Conversions Completed</source>
        <translation>Alle Umwandlungen abgeschlossen</translation>
    </message>
    <message>
        <source>1 failure</source>
        <translation>1 Fehler</translation>
    </message>
    <message>
        <source>%1 failures</source>
        <translation>%1 Fehlern</translation>
    </message>
    <message>
        <source>1 file stopped</source>
        <translation>1 gestoppten Datei</translation>
    </message>
    <message>
        <source>%1 files stopped</source>
        <translation>%1 gestoppten Dateien</translation>
    </message>
    <message>
        <source>Finished with %1 and %2</source>
        <translation>Beendet mit %1 und %2</translation>
    </message>
    <message>
        <source>Finished with %1</source>
        <translation>Beendet mit %1</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot;
<byte value="xd"/>does not exist or has been deleted!
<byte value="xd"/>Please choose a new output folder.</source>
        <translation>Der Ausgabeordner „%1“
<byte value="xd"/>existiert nicht oder wurde gelöscht!
<byte value="xd"/>Bitte wählen Sie einen neuen Ausgabeordner.</translation>
    </message>
    <message>
        <source>Please Add Files To Convert!</source>
        <translation>Bitte fügen Sie Dateien zum Umwandeln hinzu!</translation>
    </message>
    <message>
        <source>No files are checked.</source>
        <translation>Keine Datei ist angehakt.</translation>
    </message>
    <message>
        <source>Please select an output folder!</source>
        <translation>Bitte wählen Sie einen Ausgabeordner!</translation>
    </message>
    <message>
        <source>Converting video and audio files</source>
        <translation>Video- und Audiodateien werden umgewandelt</translation>
    </message>
    <message>
        <source>Converted to %1: %2 in %3</source>
        <translation>Umgewandelt in %1: %2 in %3</translation>
    </message>
    <message>
        <source>Converted to %1: %2</source>
        <translation>Umgewandelt in %1: %2</translation>
    </message>
    <message>
        <source>Fail to add file to list!</source>
        <translation>Die Datei konnte nicht zur Liste hinzugefügt werden!</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Stop all conversions?</source>
        <translation>Alle Umwandlungen stoppen?</translation>
    </message>
    <message>
        <source>1 file was already in the list</source>
        <translation>1 Datei war schon in der Liste</translation>
    </message>
    <message>
        <source>%1 files were already in the list</source>
        <translation>%1 Dateien waren schon in der Liste</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>No video or audio files were found</source>
        <translation>Keine Video- oder Audiodateien gefunden</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Choose the required output directory below :</source>
        <translation>Wählen Sie unten den gewünschten Ausgabeordner:</translation>
    </message>
    <message>
        <source>Some files are missing. Please re-install this software</source>
        <translation>Einige Dateien fehlen. Bitte installieren Sie das Programm neu.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>LetterBox</source>
        <translation>Balken</translation>
    </message>
    <message>
        <source>Files are being converted. Stop the conversion first, then close the window.</source>
        <translation>Es werden Dateien umgewandelt. Stoppen Sie zuerst die Umwandlung und schließen Sie dann das Fenster.</translation>
    </message>
    <message>
        <source>The help file is missing: %1</source>
        <translation>Die Hilfedatei fehlt: %1</translation>
    </message>
    <message>
        <source>No program is set up to open web pages. The help is the file %1, which any web browser opens.</source>
        <translation>Kein Programm ist zum Öffnen von Webseiten eingerichtet. Die Hilfe ist die Datei %1, die jeder Webbrowser öffnet.</translation>
    </message>
    <message>
        <source>No file manager is set up to open folders. The converted files are in %1</source>
        <translation>Keine Dateiverwaltung ist zum Öffnen von Ordnern eingerichtet. Die umgewandelten Dateien liegen in %1</translation>
    </message>
    <message>
        <source>The converted file is no longer there: %1</source>
        <translation>Die umgewandelte Datei ist nicht mehr da: %1</translation>
    </message>
    <message>
        <source>No program is set up to open %1</source>
        <translation>Kein Programm ist zum Öffnen eingerichtet: %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Ordner hinzufügen…</translation>
    </message>
    <message>
        <source>Open Output Folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Set Additional Options</source>
        <translation>Weitere Optionen einstellen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open Help File</source>
        <translation>Hilfe öffnen</translation>
    </message>
    <message>
        <source>Visit Kestrovo Website</source>
        <translation>Kestrovo-Website besuchen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Check All Items</source>
        <translation>Alle anhaken</translation>
    </message>
    <message>
        <source>Uncheck All Items</source>
        <translation>Alle Haken entfernen</translation>
    </message>
    <message>
        <source>Remove Selected Item</source>
        <translation>Ausgewählten Eintrag entfernen</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Alle Einträge entfernen</translation>
    </message>
    <message>
        <source>Start and End…</source>
        <translation>Anfang und Ende…</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>Dateien &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add Files to Convert</source>
        <translation>Dateien zum Umwandeln hinzufügen</translation>
    </message>
    <message>
        <source>Add Fol&amp;der</source>
        <translation>&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add The Video And Audio Files Of A Folder</source>
        <translation>Die Video- und Audiodateien eines Ordners hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove A Single File From List</source>
        <translation>Eine einzelne Datei aus der Liste entfernen</translation>
    </message>
    <message>
        <source>&amp;Clear All </source>
        <translation>&amp;Alle entfernen</translation>
    </message>
    <message>
        <source>Clear All Files Listed</source>
        <translation>Alle aufgeführten Dateien entfernen</translation>
    </message>
    <message>
        <source>&amp;Stop Convert</source>
        <translation>Umwandlung &amp;stoppen</translation>
    </message>
    <message>
        <source>Stop Conversion</source>
        <translation>Umwandlung stoppen</translation>
    </message>
    <message>
        <source>Convert &amp;Now !</source>
        <translation>&amp;Jetzt umwandeln!</translation>
    </message>
    <message>
        <source>Start Conversion</source>
        <translation>Umwandlung starten</translation>
    </message>
    <message>
        <source>Sho&amp;w Details</source>
        <translation>Detai&amp;ls anzeigen</translation>
    </message>
    <message>
        <source>Why Files Could Not Be Read Or Converted</source>
        <translation>Warum Dateien nicht gelesen oder umgewandelt werden konnten</translation>
    </message>
    <message>
        <source>Output For&amp;mat : </source>
        <translation>Ausgabe&amp;format:</translation>
    </message>
    <message>
        <source>O&amp;utput Folder : </source>
        <translation>A&amp;usgabeordner:</translation>
    </message>
    <message>
        <source>No folder chosen yet</source>
        <translation>Noch kein Ordner gewählt</translation>
    </message>
    <message>
        <source>Browse For Folder</source>
        <translation>Ordner suchen</translation>
    </message>
    <message>
        <source>&amp;Beside sources</source>
        <translation>&amp;Neben den Quellen</translation>
    </message>
    <message>
        <source>Save each converted file in the folder of its source instead of the output folder</source>
        <translation>Jede umgewandelte Datei im Ordner ihrer Quelle statt im Ausgabeordner speichern</translation>
    </message>
    <message>
        <source> Video Settings </source>
        <translation> Videoeinstellungen </translation>
    </message>
    <message>
        <source>&amp;Video Codec : </source>
        <translation>&amp;Videocodec:</translation>
    </message>
    <message>
        <source>Video Si&amp;ze : </source>
        <translation>Videogr&amp;öße:</translation>
    </message>
    <message>
        <source>Video Framerat&amp;e : </source>
        <translation>&amp;Bildrate:</translation>
    </message>
    <message>
        <source> Audio Settings </source>
        <translation> Audioeinstellungen </translation>
    </message>
    <message>
        <source>Aud&amp;io Codec : </source>
        <translation>Aud&amp;iocodec:</translation>
    </message>
    <message>
        <source>Audio &amp;Bitrate :</source>
        <translation>Audio-Bit&amp;rate:</translation>
    </message>
    <message>
        <source>Audio Channe&amp;ls :</source>
        <translation>Audio&amp;kanäle:</translation>
    </message>
    <message>
        <source>Sam&amp;pling Rate : </source>
        <translation>A&amp;btastrate:</translation>
    </message>
    <message>
        <source> General Settings </source>
        <translation> Allgemeine Einstellungen </translation>
    </message>
    <message>
        <source>Video Zoo&amp;m : </source>
        <translation>Video&amp;zoom:</translation>
    </message>
    <message>
        <source>Add a letterbox to keep video aspect ratio</source>
        <translation>Schwarze Balken hinzufügen, damit das Seitenverhältnis des Videos erhalten bleibt</translation>
    </message>
    <message>
        <source>As&amp;pect Ratio : </source>
        <translation>&amp;Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Vol&amp;ume :</source>
        <translation>Lautst&amp;ärke:</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>Will be written to %1</source>
        <translation>Wird geschrieben nach %1</translation>
    </message>
    <message>
        <source>&amp;Quality / Bitrate : </source>
        <translation>&amp;Qualität / Bitrate:</translation>
    </message>
    <message>
        <source>Tar&amp;get Size : </source>
        <translation>&amp;Zielgröße:</translation>
    </message>
    <message>
        <source>Choose a folder of files to add :</source>
        <translation>Wählen Sie einen Ordner mit Dateien zum Hinzufügen:</translation>
    </message>
    <message>
        <source>Files to convert</source>
        <translation>Umzuwandelnde Dateien</translation>
    </message>
    <message>
        <source>Checked files are converted; Enter opens a converted file, the context menu has more commands</source>
        <translation>Angehakte Dateien werden umgewandelt; die Eingabetaste öffnet eine umgewandelte Datei, das Kontextmenü hat weitere Befehle</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Fortschritt der Umwandlung</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>reached %1: the peak allowed no more</source>
        <translation>%1 erreicht: mehr ließ der Spitzenpegel nicht zu</translation>
    </message>
    <message>
        <source>Loudness: silent</source>
        <translation>Lautheit: still</translation>
    </message>
    <message>
        <source>Loudness: %1 LUFS, range %2 LU, true peak %3 dBTP</source>
        <translation>Lautheit: %1 LUFS, Bereich %2 LU, True Peak %3 dBTP</translation>
    </message>
    <message>
        <source>; evened out to %1 LUFS</source>
        <translation>; angeglichen auf %1 LUFS</translation>
    </message>
    <message>
        <source>The computer will be suspended in %1 s.</source>
        <translation>Der Computer wird in %1 s in den Ruhezustand versetzt.</translation>
    </message>
    <message>
        <source>The computer will be powered off in %1 s.</source>
        <translation>Der Computer wird in %1 s ausgeschaltet.</translation>
    </message>
    <message>
        <source>When Done</source>
        <translation>Nach Abschluss</translation>
    </message>
    <message>
        <source>The list cannot be kept for the next start: %1</source>
        <translation>Die Liste kann nicht für den nächsten Start aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>Restore the file from last time?</source>
        <translation>Die Datei vom letzten Mal wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore the %1 files from last time?</source>
        <translation>Die %1 Dateien vom letzten Mal wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore List</source>
        <translation>Liste wiederherstellen</translation>
    </message>
    <message>
        <source>The loudness target in the Additional Options sets the volume</source>
        <translation>Das Lautheitsziel in den weiteren Optionen bestimmt die Lautstärke</translation>
    </message>
</context>
<context>
    <name>mf::TOptionsDialog</name>
    <message>
        <source>Additional Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source> Additional Options </source>
        <translation> Weitere Optionen </translation>
    </message>
    <message>
        <source>Overwrite Existing File With The Same Name</source>
        <translation>Vorhandene Datei gleichen Namens überschreiben</translation>
    </message>
    <message>
        <source> Drop Down Items in Output Format List</source>
        <translation> Zeilen der aufgeklappten Ausgabeformatliste</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source> Simultaneous conversions</source>
        <translation> Gleichzeitige Umwandlungen</translation>
    </message>
    <message>
        <source>Audio tracks:</source>
        <translation>Tonspuren:</translation>
    </message>
    <message>
        <source>As the profile chooses</source>
        <translation>Wie das Profil wählt</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>The default one</source>
        <translation>Die Standardspur</translation>
    </message>
    <message>
        <source>These languages:</source>
        <translation>Diese Sprachen:</translation>
    </message>
    <message>
        <source>Copy streams that already fit</source>
        <translation>Passende Streams kopieren</translation>
    </message>
    <message>
        <source>Today&apos;s profiles take a video or sound stream that already is what they make as it is, instead of encoding it again: much faster, and nothing is lost</source>
        <translation>Die aktuellen Profile übernehmen einen Video- oder Tonstream, der schon so ist, wie sie ihn erzeugen würden, unverändert, statt ihn neu zu kodieren: viel schneller, und nichts geht verloren</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Audio tracks: %1</source>
        <translation>Tonspuren: %1</translation>
    </message>
    <message>
        <source>Audio languages</source>
        <translation>Sprachen der Tonspuren</translation>
    </message>
    <message>
        <source>Language codes separated by commas, such as eng,fra</source>
        <translation>Sprachcodes durch Kommas getrennt, etwa eng,fra</translation>
    </message>
    <message>
        <source>&amp;Loudness:</source>
        <translation>&amp;Lautheit:</translation>
    </message>
    <message>
        <source>Measures each file&apos;s loudness first and brings it to the target with one gain, the dynamics kept; the volume slider rests meanwhile</source>
        <translation>Misst zuerst die Lautheit jeder Datei und bringt sie mit einer einzigen Verstärkung auf das Ziel, die Dynamik bleibt erhalten; der Lautstärkeregler ruht so lange</translation>
    </message>
    <message>
        <source>Write &amp;ReplayGain tags</source>
        <translation>&amp;ReplayGain-Tags schreiben</translation>
    </message>
    <message>
        <source>Measures each file&apos;s loudness and writes it as tags players even out by; the sound stays as it is</source>
        <translation>Misst die Lautheit jeder Datei und schreibt sie als Tags, nach denen Player angleichen; der Ton bleibt unverändert</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>Broadcast −23 LUFS</source>
        <translation>Rundfunk −23 LUFS</translation>
    </message>
    <message>
        <source>Podcast −16 LUFS</source>
        <translation>Podcast −16 LUFS</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>Nach Abschluss:</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nichts</translation>
    </message>
    <message>
        <source>Close the program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>What happens when a batch has converted every file it was given; never after Stop. Suspend and power off wait 30 seconds for a Cancel first.</source>
        <translation>Was geschieht, wenn ein Durchlauf jede ihm gegebene Datei umgewandelt hat; nie nach Stopp. Ruhezustand und Ausschalten warten zuerst 30 Sekunden auf ein Abbrechen.</translation>
    </message>
    <message>
        <source>Streaming −14 LUFS</source>
        <translation>Streaming −14 LUFS</translation>
    </message>
</context>
<context>
    <name>mf::TPartEditor</name>
    <message>
        <source>Part: %1 to the end, cut exactly</source>
        <translation>Teil: %1 bis zum Ende, genau geschnitten</translation>
    </message>
    <message>
        <source>Part: %1 to the end</source>
        <translation>Teil: %1 bis zum Ende</translation>
    </message>
    <message>
        <source>Part: %1 to %2, cut exactly</source>
        <translation>Teil: %1 bis %2, genau geschnitten</translation>
    </message>
    <message>
        <source>Part: %1 to %2</source>
        <translation>Teil: %1 bis %2</translation>
    </message>
    <message>
        <source>Start and End</source>
        <translation>Anfang und Ende</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Dauer: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Anfang:</translation>
    </message>
    <message>
        <source>&amp;End:</source>
        <translation>&amp;Ende:</translation>
    </message>
    <message>
        <source>the end</source>
        <translation>das Ende</translation>
    </message>
    <message>
        <source>Seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)</source>
        <translation>Sekunden (90), m:ss (1:30) oder h:mm:ss.fff (0:01:30.5)</translation>
    </message>
    <message>
        <source>Cut e&amp;xactly (pictures that could be copied are encoded)</source>
        <translation>&amp;Genau schneiden (kopierbare Bilder werden neu kodiert)</translation>
    </message>
    <message>
        <source>&amp;Whole File</source>
        <translation>&amp;Ganze Datei</translation>
    </message>
    <message>
        <source>Picture at the start</source>
        <translation>Bild am Anfang</translation>
    </message>
    <message>
        <source>Picture at the end</source>
        <translation>Bild am Ende</translation>
    </message>
</context>
</TS>
