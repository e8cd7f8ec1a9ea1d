<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Captions</name>
    <message>
        <source>Today&apos;s Video</source>
        <translation>Formats vidéo actuels</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Older Formats</source>
        <translation>Anciens formats</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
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
        <translation>iPhone écran large (*.mp4)</translation>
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
        <translation>iPod vidéo pour TV (*.mp4)</translation>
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
        <translation>iPod Touch écran large (*.mp4)</translation>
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
        <translation>M4A - Fichier audio MPEG-4 (*.m4a)</translation>
    </message>
    <message>
        <source>MP3 - Mpeg Layer3 Audio (*.mp3)</source>
        <translation>MP3 - Audio MPEG Layer 3 (*.mp3)</translation>
    </message>
    <message>
        <source>WAV - Waveform Audio (*.wav)</source>
        <translation>WAV - Audio Waveform (*.wav)</translation>
    </message>
    <message>
        <source>WMA - Windows Media Audio (*.wma)</source>
        <translation>WMA - Windows Media Audio (*.wma)</translation>
    </message>
    <message>
        <source>3GP - Mobile Video Format (*.3gp)</source>
        <translation>3GP - Format vidéo mobile (*.3gp)</translation>
    </message>
    <message>
        <source>3G2 - Mobile Video Format (*.3g2)</source>
        <translation>3G2 - Format vidéo mobile (*.3g2)</translation>
    </message>
    <message>
        <source>AVI - Audio Video Interleave (*.avi)</source>
        <translation>AVI - Audio Video Interleave (*.avi)</translation>
    </message>
    <message>
        <source>AVI - DivX Video (*.avi)</source>
        <translation>AVI - Vidéo DivX (*.avi)</translation>
    </message>
    <message>
        <source>AVI - XviD Video (*.avi)</source>
        <translation>AVI - Vidéo XviD (*.avi)</translation>
    </message>
    <message>
        <source>MOV - QuickTime Video (*.mov)</source>
        <translation>MOV - Vidéo QuickTime (*.mov)</translation>
    </message>
    <message>
        <source>MP4 - MPEG4 Video (*.mp4)</source>
        <translation>MP4 - Vidéo MPEG4 (*.mp4)</translation>
    </message>
    <message>
        <source>MPEG-1 Movie (*.mpg)</source>
        <translation>Film MPEG-1 (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG-2 Movie (*.mpg)</source>
        <translation>Film MPEG-2 (*.mpg)</translation>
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
        <translation>BlackBerry vidéo MPEG-4 (*.mp4)</translation>
    </message>
    <message>
        <source>BlackBerry AVI Video (*.avi)</source>
        <translation>BlackBerry vidéo AVI (*.avi)</translation>
    </message>
    <message>
        <source>BlackBerry 3GP Video (*.3gp)</source>
        <translation>BlackBerry vidéo 3GP (*.3gp)</translation>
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
        <translation>PSP vidéo (*.mp4)</translation>
    </message>
    <message>
        <source>PS3 Video (*.mp4)</source>
        <translation>PS3 vidéo (*.mp4)</translation>
    </message>
    <message>
        <source>MP4 - H.264 + AAC, Plays Everywhere (*.mp4)</source>
        <translation>MP4 - H.264 + AAC, lisible partout (*.mp4)</translation>
    </message>
    <message>
        <source>MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)</source>
        <translation>MP4 - H.265/HEVC + AAC, moitié moins lourd (*.mp4)</translation>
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
        <translation>Audio Opus (*.opus)</translation>
    </message>
    <message>
        <source>FLAC - Lossless Audio (*.flac)</source>
        <translation>FLAC - Audio sans perte (*.flac)</translation>
    </message>
    <message>
        <source>MP4 - Fit to a File Size (*.mp4)</source>
        <translation>MP4 - Adapter à une taille de fichier (*.mp4)</translation>
    </message>
    <message>
        <source>MKV - Keep Streams, Change Container (*.mkv)</source>
        <translation>MKV - Garder les flux, changer de conteneur (*.mkv)</translation>
    </message>
    <message>
        <source>MP4 - Keep Streams, Change Container (*.mp4)</source>
        <translation>MP4 - Garder les flux, changer de conteneur (*.mp4)</translation>
    </message>
    <message>
        <source>Original Video Size</source>
        <translation>Taille vidéo d&apos;origine</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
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
        <translation>16:9 (Écran large)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Quality: High</source>
        <translation>Qualité : haute</translation>
    </message>
    <message>
        <source>Quality: Good</source>
        <translation>Qualité : bonne</translation>
    </message>
    <message>
        <source>Quality: Small file</source>
        <translation>Qualité : petit fichier</translation>
    </message>
    <message>
        <source>5 MB file</source>
        <translation>Fichier de 5 Mo</translation>
    </message>
    <message>
        <source>8 MB file</source>
        <translation>Fichier de 8 Mo</translation>
    </message>
    <message>
        <source>10 MB file</source>
        <translation>Fichier de 10 Mo</translation>
    </message>
    <message>
        <source>16 MB file</source>
        <translation>Fichier de 16 Mo</translation>
    </message>
    <message>
        <source>25 MB file</source>
        <translation>Fichier de 25 Mo</translation>
    </message>
    <message>
        <source>50 MB file</source>
        <translation>Fichier de 50 Mo</translation>
    </message>
    <message>
        <source>100 MB file</source>
        <translation>Fichier de 100 Mo</translation>
    </message>
    <message>
        <source>480p at most</source>
        <translation>480p au plus</translation>
    </message>
    <message>
        <source>720p at most</source>
        <translation>720p au plus</translation>
    </message>
    <message>
        <source>1080p at most</source>
        <translation>1080p au plus</translation>
    </message>
    <message>
        <source>2160p at most</source>
        <translation>2160p au plus</translation>
    </message>
    <message>
        <source>All Supported Files</source>
        <translation>Tous les fichiers pris en charge</translation>
    </message>
    <message>
        <source>3GPP Files</source>
        <translation>Fichiers 3GPP</translation>
    </message>
    <message>
        <source>3GPP2 Files</source>
        <translation>Fichiers 3GPP2</translation>
    </message>
    <message>
        <source>AAC Files</source>
        <translation>Fichiers AAC</translation>
    </message>
    <message>
        <source>AC3 Files</source>
        <translation>Fichiers AC3</translation>
    </message>
    <message>
        <source>AIFF Files</source>
        <translation>Fichiers AIFF</translation>
    </message>
    <message>
        <source>AMR Audio Files</source>
        <translation>Fichiers audio AMR</translation>
    </message>
    <message>
        <source>Audio CD Files</source>
        <translation>Fichiers de CD audio</translation>
    </message>
    <message>
        <source>AVI Files</source>
        <translation>Fichiers AVI</translation>
    </message>
    <message>
        <source>Core Audio Files</source>
        <translation>Fichiers Core Audio</translation>
    </message>
    <message>
        <source>DTS Files</source>
        <translation>Fichiers DTS</translation>
    </message>
    <message>
        <source>DV Video Files</source>
        <translation>Fichiers vidéo DV</translation>
    </message>
    <message>
        <source>DVD VOB Files</source>
        <translation>Fichiers VOB de DVD</translation>
    </message>
    <message>
        <source>FLAC Files</source>
        <translation>Fichiers FLAC</translation>
    </message>
    <message>
        <source>Flash Files</source>
        <translation>Fichiers Flash</translation>
    </message>
    <message>
        <source>GIF Animated Files</source>
        <translation>Fichiers GIF animés</translation>
    </message>
    <message>
        <source>Matroska Files</source>
        <translation>Fichiers Matroska</translation>
    </message>
    <message>
        <source>Monkey Audio Files</source>
        <translation>Fichiers Monkey Audio</translation>
    </message>
    <message>
        <source>MJpeg Video Files</source>
        <translation>Fichiers vidéo MJPEG</translation>
    </message>
    <message>
        <source>MP2 Files</source>
        <translation>Fichiers MP2</translation>
    </message>
    <message>
        <source>MP3 Files</source>
        <translation>Fichiers MP3</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>Fichiers MPEG</translation>
    </message>
    <message>
        <source>MPEG-4 Files</source>
        <translation>Fichiers MPEG-4</translation>
    </message>
    <message>
        <source>MPEG-4 Audio Files</source>
        <translation>Fichiers audio MPEG-4</translation>
    </message>
    <message>
        <source>MPEG Transport Streams</source>
        <translation>Flux de transport MPEG</translation>
    </message>
    <message>
        <source>MXF Files</source>
        <translation>Fichiers MXF</translation>
    </message>
    <message>
        <source>Ogg Files</source>
        <translation>Fichiers Ogg</translation>
    </message>
    <message>
        <source>Opus Files</source>
        <translation>Fichiers Opus</translation>
    </message>
    <message>
        <source>RealMedia Files</source>
        <translation>Fichiers RealMedia</translation>
    </message>
    <message>
        <source>QuickTime Files</source>
        <translation>Fichiers QuickTime</translation>
    </message>
    <message>
        <source>VCD DAT Files</source>
        <translation>Fichiers DAT de VCD</translation>
    </message>
    <message>
        <source>WAV Files</source>
        <translation>Fichiers WAV</translation>
    </message>
    <message>
        <source>WavPack Files</source>
        <translation>Fichiers WavPack</translation>
    </message>
    <message>
        <source>WebM Files</source>
        <translation>Fichiers WebM</translation>
    </message>
    <message>
        <source>Windows Media Files</source>
        <translation>Fichiers Windows Media</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>A time cannot be negative: &apos;%1&apos;</source>
        <translation>Un temps ne peut pas être négatif : « %1 »</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a time: write seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)</source>
        <translation>« %1 » n&apos;est pas un temps : écrivez des secondes (90), m:ss (1:30) ou h:mm:ss.fff (0:01:30.5)</translation>
    </message>
    <message>
        <source>The start (%1) is before the file&apos;s beginning</source>
        <translation>Le début (%1) est avant le commencement du fichier</translation>
    </message>
    <message>
        <source>The start (%1) is past the end of the file (%2)</source>
        <translation>Le début (%1) est après la fin du fichier (%2)</translation>
    </message>
    <message>
        <source>The end (%1) is not after the start (%2)</source>
        <translation>La fin (%1) n&apos;est pas après le début (%2)</translation>
    </message>
    <message>
        <source>no language given; a language code such as eng or en is needed</source>
        <translation>aucune langue indiquée ; il faut un code de langue comme eng ou en</translation>
    </message>
    <message>
        <source>an empty item in &quot;%1&quot;; languages are separated by single commas</source>
        <translation>un élément vide dans « %1 » ; les langues sont séparées par une seule virgule</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language code such as eng or en</source>
        <translation>« %1 » n&apos;est pas un code de langue comme eng ou en</translation>
    </message>
    <message>
        <source>The source does not tell its duration, so no bit rate can be worked out for a %1 MB file</source>
        <translation>La source n&apos;indique pas sa durée : aucun débit ne peut être calculé pour un fichier de %1 Mo</translation>
    </message>
    <message>
        <source>A %1 MB file cannot hold %2 at an acceptable picture quality (at least %3 Kbps of video): choose %4 MB or more</source>
        <translation>Un fichier de %1 Mo ne peut pas contenir %2 avec une qualité d&apos;image acceptable (au moins %3 Kbps de vidéo) : choisissez %4 Mo ou plus</translation>
    </message>
    <message>
        <source>The %1 encoder of this profile takes a video bit rate, not a quality step or a file size</source>
        <translation>L&apos;encodeur %1 de ce profil prend un débit vidéo, pas un niveau de qualité ni une taille de fichier</translation>
    </message>
    <message>
        <source>No output format is chosen</source>
        <translation>Aucun format de sortie n&apos;est choisi</translation>
    </message>
    <message>
        <source>No encoder is chosen for the video codec &apos;%1&apos;</source>
        <translation>Aucun encodeur n&apos;est choisi pour le codec vidéo « %1 »</translation>
    </message>
    <message>
        <source>No encoder is chosen for the audio codec &apos;%1&apos;</source>
        <translation>Aucun encodeur n&apos;est choisi pour le codec audio « %1 »</translation>
    </message>
    <message>
        <source>the source has no audio track in the languages asked for; its default track was kept</source>
        <translation>la source n&apos;a pas de piste audio dans les langues demandées ; sa piste par défaut a été gardée</translation>
    </message>
    <message>
        <source>the source has no audio track in %1</source>
        <translation>la source n&apos;a pas de piste audio en %1</translation>
    </message>
    <message>
        <source>1 subtitle track cannot go into %1 and was left out</source>
        <translation>1 piste de sous-titres ne peut pas aller dans %1 et a été omise</translation>
    </message>
    <message>
        <source>%1 subtitle tracks cannot go into %2 and were left out</source>
        <translation>%1 pistes de sous-titres ne peuvent pas aller dans %2 et ont été omises</translation>
    </message>
    <message>
        <source>1 picture subtitle track cannot go into %1 and was left out</source>
        <translation>1 piste de sous-titres en images ne peut pas aller dans %1 et a été omise</translation>
    </message>
    <message>
        <source>%1 picture subtitle tracks cannot go into %2 and were left out</source>
        <translation>%1 pistes de sous-titres en images ne peuvent pas aller dans %2 et ont été omises</translation>
    </message>
    <message>
        <source>1 subtitle track of a kind this program cannot convert was left out</source>
        <translation>1 piste de sous-titres d&apos;un type que ce programme ne sait pas convertir a été omise</translation>
    </message>
    <message>
        <source>%1 subtitle tracks of a kind this program cannot convert were left out</source>
        <translation>%1 pistes de sous-titres d&apos;un type que ce programme ne sait pas convertir ont été omises</translation>
    </message>
    <message>
        <source>the cover picture cannot go into %1 and was left out</source>
        <translation>l&apos;image de couverture ne peut pas aller dans %1 et a été omise</translation>
    </message>
    <message>
        <source>1 chapter cannot go into %1 and was left out</source>
        <translation>1 chapitre ne peut pas aller dans %1 et a été omis</translation>
    </message>
    <message>
        <source>%1 chapters cannot go into %2 and were left out</source>
        <translation>%1 chapitres ne peuvent pas aller dans %2 et ont été omis</translation>
    </message>
    <message>
        <source>the source ends at %1 of %2</source>
        <translation>la source s&apos;arrête à %1 sur %2</translation>
    </message>
    <message>
        <source>the output holds no sound of the source&apos;s %1</source>
        <translation>la sortie ne contient aucun son des %1 de la source</translation>
    </message>
    <message>
        <source>the output holds no pictures of the source&apos;s %1</source>
        <translation>la sortie ne contient aucune image des %1 de la source</translation>
    </message>
    <message>
        <source>the output holds no sound</source>
        <translation>la sortie ne contient aucun son</translation>
    </message>
    <message>
        <source>the output holds no pictures</source>
        <translation>la sortie ne contient aucune image</translation>
    </message>
    <message>
        <source>the output holds %1 s of the %2 s converted</source>
        <translation>la sortie contient %1 s des %2 s convertis</translation>
    </message>
    <message>
        <source>the output holds %1 of the source&apos;s %2</source>
        <translation>la sortie contient %1 des %2 de la source</translation>
    </message>
    <message>
        <source>the file is no longer there</source>
        <translation>le fichier n&apos;existe plus</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>the file is incomplete: its index is missing</source>
        <translation>le fichier est incomplet : son index manque</translation>
    </message>
    <message>
        <source>not a media file</source>
        <translation>pas un fichier multimédia</translation>
    </message>
    <message>
        <source>ReplayGain tags cannot go into MP4 and were left out</source>
        <translation>Les étiquettes ReplayGain ne peuvent pas aller dans MP4 et ont été omises</translation>
    </message>
    <message>
        <source>stopped while measuring the loudness, nothing was kept</source>
        <translation>arrêté pendant la mesure de la sonie, rien n&apos;a été gardé</translation>
    </message>
    <message>
        <source>The loudness cannot be measured: the loudness meter (%1) is not installed</source>
        <translation>La sonie ne peut pas être mesurée : le sonomètre (%1) n&apos;est pas installé</translation>
    </message>
    <message>
        <source>The file has no such sound stream to measure</source>
        <translation>Le fichier n&apos;a pas ce flux audio à mesurer</translation>
    </message>
    <message>
        <source>The sound cannot be decoded to measure its loudness</source>
        <translation>Le son ne peut pas être décodé pour mesurer sa sonie</translation>
    </message>
    <message>
        <source>No sound could be decoded in the part to measure its loudness</source>
        <translation>Aucun son n&apos;a pu être décodé dans la partie pour mesurer sa sonie</translation>
    </message>
    <message>
        <source>The loudness of sound at %1 Hz in 1 channel cannot be measured</source>
        <translation>La sonie d&apos;un son à %1 Hz sur 1 canal ne peut pas être mesurée</translation>
    </message>
    <message>
        <source>The loudness of sound at %1 Hz in %2 channels cannot be measured</source>
        <translation>La sonie d&apos;un son à %1 Hz sur %2 canaux ne peut pas être mesurée</translation>
    </message>
    <message>
        <source>The sound cannot be converted for the loudness meter</source>
        <translation>Le son ne peut pas être converti pour le sonomètre</translation>
    </message>
    <message>
        <source>The loudness meter cannot start a thread: %1</source>
        <translation>Le sonomètre ne peut pas démarrer de fil d&apos;exécution : %1</translation>
    </message>
    <message>
        <source>Not enough memory to measure the loudness</source>
        <translation>Pas assez de mémoire pour mesurer la sonie</translation>
    </message>
    <message>
        <source>the file is damaged: its header cannot be read</source>
        <translation>le fichier est endommagé : son en-tête est illisible</translation>
    </message>
    <message>
        <source>the file is damaged: %1</source>
        <translation>le fichier est endommagé : %1</translation>
    </message>
    <message>
        <source>the file is incomplete or damaged: it cannot be read to its end</source>
        <translation>le fichier est incomplet ou endommagé : il ne peut pas être lu jusqu’au bout</translation>
    </message>
    <message>
        <source>the file may not be read (no permission)</source>
        <translation>le fichier ne peut pas être lu (pas d’autorisation)</translation>
    </message>
    <message>
        <source>the %1 decoder cannot read stream #%2.%3: the stream is damaged or of a kind it does not take</source>
        <translation>le décodeur %1 ne peut pas lire le flux #%2.%3 : le flux est endommagé ou d’un type qu’il n’accepte pas</translation>
    </message>
    <message>
        <source>the %1 encoder refused the settings for this file</source>
        <translation>l’encodeur %1 a refusé les réglages pour ce fichier</translation>
    </message>
    <message>
        <source>the subtitles of stream %1 cannot be read</source>
        <translation>les sous-titres du flux %1 sont illisibles</translation>
    </message>
    <message>
        <source>The subtitles of stream %1 are of a kind this program cannot read, so they cannot be drawn into the pictures</source>
        <translation>Les sous-titres du flux %1 sont d’un type que ce programme ne sait pas lire : ils ne peuvent pas être incrustés dans l’image</translation>
    </message>
    <message>
        <source>the output&apos;s disk is full</source>
        <translation>le disque de la sortie est plein</translation>
    </message>
    <message>
        <source>the output may not be written there (no permission)</source>
        <translation>la sortie ne peut pas être écrite à cet endroit (pas d’autorisation)</translation>
    </message>
    <message>
        <source>the sound track %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>la piste son %1 ne peut pas être décodée et a été omise (la bibliothèque dit : %2)</translation>
    </message>
    <message>
        <source>the subtitle track %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>la piste de sous-titres %1 ne peut pas être décodée et a été omise (la bibliothèque dit : %2)</translation>
    </message>
    <message>
        <source>the subtitle file %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>le fichier de sous-titres %1 ne peut pas être décodé et a été omis (la bibliothèque dit : %2)</translation>
    </message>
    <message>
        <source>Nothing in the file can be converted</source>
        <translation>Rien dans le fichier ne peut être converti</translation>
    </message>
    <message>
        <source>The %1 profile needs a video stream and a sound stream: this file has neither</source>
        <translation>Le profil %1 a besoin d&apos;un flux vidéo et d&apos;un flux son : ce fichier n&apos;a ni l&apos;un ni l&apos;autre</translation>
    </message>
    <message>
        <source>The %1 profile needs a video stream: this file has only sound</source>
        <translation>Le profil %1 a besoin d&apos;un flux vidéo : ce fichier n&apos;a que du son</translation>
    </message>
    <message>
        <source>The %1 profile needs a sound stream: this file has only pictures</source>
        <translation>Le profil %1 a besoin d&apos;un flux son : ce fichier n&apos;a que des images</translation>
    </message>
    <message>
        <source>The %1 profile needs a sound stream: this file has none that can be decoded</source>
        <translation>Le profil %1 a besoin d&apos;un flux son : ce fichier n&apos;en a aucun qui puisse être décodé</translation>
    </message>
</context>
<context>
    <name>Tracks</name>
    <message>
        <source>1 video (%1)</source>
        <translation>1 vidéo (%1)</translation>
    </message>
    <message>
        <source>%1 video (%2)</source>
        <translation>%1 vidéos (%2)</translation>
    </message>
    <message>
        <source>1 audio (%1)</source>
        <translation>1 piste audio (%1)</translation>
    </message>
    <message>
        <source>%1 audio (%2)</source>
        <translation>%1 pistes audio (%2)</translation>
    </message>
    <message>
        <source>1 audio</source>
        <translation>1 piste audio</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>%1 pistes audio</translation>
    </message>
    <message>
        <source>1 subtitle (%1)</source>
        <translation>1 sous-titre (%1)</translation>
    </message>
    <message>
        <source>%1 subtitles (%2)</source>
        <translation>%1 sous-titres (%2)</translation>
    </message>
    <message>
        <source>1 subtitle</source>
        <translation>1 sous-titre</translation>
    </message>
    <message>
        <source>%1 subtitles</source>
        <translation>%1 sous-titres</translation>
    </message>
    <message>
        <source>1 chapter</source>
        <translation>1 chapitre</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 chapitres</translation>
    </message>
    <message>
        <source>cover</source>
        <translation>couverture</translation>
    </message>
    <message>
        <source>%1 covers</source>
        <translation>%1 couvertures</translation>
    </message>
</context>
<context>
    <name>mf::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Visit Kestrovo Website  for More Softwares </source>
        <translation>Visiter le site de Kestrovo pour d&apos;autres logiciels</translation>
    </message>
    <message>
        <source>Contact Support Department</source>
        <translation>Contacter le service d&apos;assistance</translation>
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
        <translation>L&apos;ordinateur ne peut pas être mis en veille : %1</translation>
    </message>
    <message>
        <source>The computer cannot be powered off: %1</source>
        <translation>L&apos;ordinateur ne peut pas être éteint : %1</translation>
    </message>
    <message>
        <source>the system&apos;s login manager cannot be reached.</source>
        <translation>le gestionnaire de sessions du système est injoignable.</translation>
    </message>
    <message>
        <source>the system&apos;s login manager did not answer (%1).</source>
        <translation>le gestionnaire de sessions du système n&apos;a pas répondu (%1).</translation>
    </message>
    <message>
        <source>the system does not allow it (the login manager says &quot;%1&quot;).</source>
        <translation>le système ne l&apos;autorise pas (le gestionnaire de sessions répond « %1 »).</translation>
    </message>
    <message>
        <source>the system refused (%1).</source>
        <translation>le système a refusé (%1).</translation>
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
        <translation>Les fichiers illisibles ou impossibles à convertir sont listés ici, avec la raison.</translation>
    </message>
    <message>
        <source>details: %1</source>
        <translation>détails : %1</translation>
    </message>
</context>
<context>
    <name>mf::TFileListView</name>
    <message>
        <source>Add Files to Convert</source>
        <translation>Ajouter des fichiers à convertir</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Video Size</source>
        <translation>Taille vidéo</translation>
    </message>
    <message>
        <source>FrameRate</source>
        <translation>Images/s</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Est. Size</source>
        <translation>Taille est.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Temps restant</translation>
    </message>
</context>
<context>
    <name>mf::TMainWindow</name>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>Written : %1</source>
        <translation>Écrit : %1</translation>
    </message>
    <message>
        <source>Total Size : %1</source>
        <translation>Taille totale : %1</translation>
    </message>
    <message>
        <source>%1 converting, %2 of %3 done</source>
        <translation>%1 en cours, %2 sur %3 terminés</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>Fichier %1 sur %2</translation>
    </message>
    <message>
        <source>, %1 left</source>
        <translation>, %1 restant</translation>
    </message>
    <message>
        <source>Stopped at %1 of %2, nothing was kept</source>
        <translation>Arrêté à %1 sur %2, rien n&apos;a été conservé</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 kept in %3</source>
        <translation>Arrêté : %1 sur %2 conservés dans %3</translation>
    </message>
    <message>
        <source>Stopped at %1, nothing was kept</source>
        <translation>Arrêté à %1, rien n&apos;a été conservé</translation>
    </message>
    <message>
        <source>Stopped: %1 kept in %2</source>
        <translation>Arrêté : %1 conservés dans %2</translation>
    </message>
    <message>
        <source>video and audio copied</source>
        <translation>vidéo et son copiés</translation>
    </message>
    <message>
        <source>video copied</source>
        <translation>vidéo copiée</translation>
    </message>
    <message>
        <source>audio copied</source>
        <translation>son copié</translation>
    </message>
    <message>
        <source>cut at %1, the keyframe before %2</source>
        <translation>coupé à %1, l&apos;image clé avant %2</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 fichier converti</translation>
    </message>
    <message>
        <source>%1 files converted</source>
        <translation>%1 fichiers convertis</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 en échec</translation>
    </message>
    <message>
        <source>, %1 stopped</source>
        <translation>, %1 arrêtés</translation>
    </message>
    <message>
        <source>All Conversions Completed</source>
        <translation>Toutes les conversions sont terminées</translation>
    </message>
    <message>
        <source>1 failure</source>
        <translation>1 échec</translation>
    </message>
    <message>
        <source>%1 failures</source>
        <translation>%1 échecs</translation>
    </message>
    <message>
        <source>1 file stopped</source>
        <translation>1 fichier arrêté</translation>
    </message>
    <message>
        <source>%1 files stopped</source>
        <translation>%1 fichiers arrêtés</translation>
    </message>
    <message>
        <source>Finished with %1 and %2</source>
        <translation>Terminé avec %1 et %2</translation>
    </message>
    <message>
        <source>Finished with %1</source>
        <translation>Terminé avec %1</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot;
<byte value="xd"/>does not exist or has been deleted!
<byte value="xd"/>Please choose a new output folder.</source>
        <translation>Le dossier de sortie « %1 »
<byte value="xd"/>n&apos;existe pas ou a été supprimé !
<byte value="xd"/>Veuillez choisir un nouveau dossier de sortie.</translation>
    </message>
    <message>
        <source>Please Add Files To Convert!</source>
        <translation>Veuillez ajouter des fichiers à convertir !</translation>
    </message>
    <message>
        <source>No files are checked.</source>
        <translation>Aucun fichier n&apos;est coché.</translation>
    </message>
    <message>
        <source>Please select an output folder!</source>
        <translation>Veuillez choisir un dossier de sortie !</translation>
    </message>
    <message>
        <source>Converting video and audio files</source>
        <translation>Conversion de fichiers vidéo et audio</translation>
    </message>
    <message>
        <source>Converted to %1: %2 in %3</source>
        <translation>Converti en %1 : %2 en %3</translation>
    </message>
    <message>
        <source>Converted to %1: %2</source>
        <translation>Converti en %1 : %2</translation>
    </message>
    <message>
        <source>Fail to add file to list!</source>
        <translation>Impossible d&apos;ajouter le fichier à la liste !</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Stop all conversions?</source>
        <translation>Arrêter toutes les conversions ?</translation>
    </message>
    <message>
        <source>1 file was already in the list</source>
        <translation>1 fichier était déjà dans la liste</translation>
    </message>
    <message>
        <source>%1 files were already in the list</source>
        <translation>%1 fichiers étaient déjà dans la liste</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnue</translation>
    </message>
    <message>
        <source>No video or audio files were found</source>
        <translation>Aucun fichier vidéo ou audio n&apos;a été trouvé</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Choose the required output directory below :</source>
        <translation>Choisissez ci-dessous le dossier de sortie voulu :</translation>
    </message>
    <message>
        <source>Some files are missing. Please re-install this software</source>
        <translation>Des fichiers manquent. Veuillez réinstaller ce logiciel.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>LetterBox</source>
        <translation>Bandes noires</translation>
    </message>
    <message>
        <source>Files are being converted. Stop the conversion first, then close the window.</source>
        <translation>Des fichiers sont en cours de conversion. Arrêtez d&apos;abord la conversion, puis fermez la fenêtre.</translation>
    </message>
    <message>
        <source>The help file is missing: %1</source>
        <translation>Le fichier d&apos;aide est introuvable : %1</translation>
    </message>
    <message>
        <source>No program is set up to open web pages. The help is the file %1, which any web browser opens.</source>
        <translation>Aucun programme n&apos;est configuré pour ouvrir les pages web. L&apos;aide est le fichier %1, que tout navigateur web ouvre.</translation>
    </message>
    <message>
        <source>No file manager is set up to open folders. The converted files are in %1</source>
        <translation>Aucun gestionnaire de fichiers n&apos;est configuré pour ouvrir les dossiers. Les fichiers convertis sont dans %1</translation>
    </message>
    <message>
        <source>The converted file is no longer there: %1</source>
        <translation>Le fichier converti n&apos;existe plus : %1</translation>
    </message>
    <message>
        <source>No program is set up to open %1</source>
        <translation>Aucun programme n&apos;est configuré pour ouvrir %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Ajouter un dossier…</translation>
    </message>
    <message>
        <source>Open Output Folder</source>
        <translation>Ouvrir le dossier de sortie</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Set Additional Options</source>
        <translation>Régler les options supplémentaires</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Open Help File</source>
        <translation>Ouvrir l&apos;aide</translation>
    </message>
    <message>
        <source>Visit Kestrovo Website</source>
        <translation>Visiter le site de Kestrovo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Check All Items</source>
        <translation>Tout cocher</translation>
    </message>
    <message>
        <source>Uncheck All Items</source>
        <translation>Tout décocher</translation>
    </message>
    <message>
        <source>Remove Selected Item</source>
        <translation>Retirer l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Start and End…</source>
        <translation>Début et fin…</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>&amp;Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Add Files to Convert</source>
        <translation>Ajouter des fichiers à convertir</translation>
    </message>
    <message>
        <source>Add Fol&amp;der</source>
        <translation>Ajouter un &amp;dossier</translation>
    </message>
    <message>
        <source>Add The Video And Audio Files Of A Folder</source>
        <translation>Ajouter les fichiers vidéo et audio d&apos;un dossier</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Remove A Single File From List</source>
        <translation>Retirer un seul fichier de la liste</translation>
    </message>
    <message>
        <source>&amp;Clear All </source>
        <translation>&amp;Tout vider</translation>
    </message>
    <message>
        <source>Clear All Files Listed</source>
        <translation>Retirer tous les fichiers de la liste</translation>
    </message>
    <message>
        <source>&amp;Stop Convert</source>
        <translation>Arrêter la &amp;conversion</translation>
    </message>
    <message>
        <source>Stop Conversion</source>
        <translation>Arrêter la conversion</translation>
    </message>
    <message>
        <source>Convert &amp;Now !</source>
        <translation>Convertir &amp;maintenant !</translation>
    </message>
    <message>
        <source>Start Conversion</source>
        <translation>Lancer la conversion</translation>
    </message>
    <message>
        <source>Sho&amp;w Details</source>
        <translation>Afficher les détai&amp;ls</translation>
    </message>
    <message>
        <source>Why Files Could Not Be Read Or Converted</source>
        <translation>Pourquoi des fichiers n&apos;ont pas pu être lus ou convertis</translation>
    </message>
    <message>
        <source>Output For&amp;mat : </source>
        <translation>&amp;Format de sortie :</translation>
    </message>
    <message>
        <source>O&amp;utput Folder : </source>
        <translation>Dossier de so&amp;rtie :</translation>
    </message>
    <message>
        <source>No folder chosen yet</source>
        <translation>Aucun dossier choisi</translation>
    </message>
    <message>
        <source>Browse For Folder</source>
        <translation>Parcourir les dossiers</translation>
    </message>
    <message>
        <source>&amp;Beside sources</source>
        <translation>À &amp;côté des sources</translation>
    </message>
    <message>
        <source>Save each converted file in the folder of its source instead of the output folder</source>
        <translation>Enregistrer chaque fichier converti dans le dossier de sa source plutôt que dans le dossier de sortie</translation>
    </message>
    <message>
        <source> Video Settings </source>
        <translation> Réglages vidéo </translation>
    </message>
    <message>
        <source>&amp;Video Codec : </source>
        <translation>Codec &amp;vidéo :</translation>
    </message>
    <message>
        <source>Video Si&amp;ze : </source>
        <translation>&amp;Taille vidéo :</translation>
    </message>
    <message>
        <source>Video Framerat&amp;e : </source>
        <translation>&amp;Images/s :</translation>
    </message>
    <message>
        <source> Audio Settings </source>
        <translation> Réglages audio </translation>
    </message>
    <message>
        <source>Aud&amp;io Codec : </source>
        <translation>Codec a&amp;udio :</translation>
    </message>
    <message>
        <source>Audio &amp;Bitrate :</source>
        <translation>&amp;Débit audio :</translation>
    </message>
    <message>
        <source>Audio Channe&amp;ls :</source>
        <translation>Ca&amp;naux audio :</translation>
    </message>
    <message>
        <source>Sam&amp;pling Rate : </source>
        <translation>Fré&amp;quence d&apos;échantillonnage :</translation>
    </message>
    <message>
        <source> General Settings </source>
        <translation> Réglages généraux </translation>
    </message>
    <message>
        <source>Video Zoo&amp;m : </source>
        <translation>&amp;Zoom vidéo :</translation>
    </message>
    <message>
        <source>Add a letterbox to keep video aspect ratio</source>
        <translation>Ajouter des bandes noires pour garder les proportions de la vidéo</translation>
    </message>
    <message>
        <source>As&amp;pect Ratio : </source>
        <translation>&amp;Proportions :</translation>
    </message>
    <message>
        <source>Vol&amp;ume :</source>
        <translation>Vol&amp;ume :</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Arrê&amp;ter</translation>
    </message>
    <message>
        <source>Will be written to %1</source>
        <translation>Sera écrit dans %1</translation>
    </message>
    <message>
        <source>&amp;Quality / Bitrate : </source>
        <translation>&amp;Qualité / débit :</translation>
    </message>
    <message>
        <source>Tar&amp;get Size : </source>
        <translation>Taille &amp;visée :</translation>
    </message>
    <message>
        <source>Choose a folder of files to add :</source>
        <translation>Choisissez un dossier de fichiers à ajouter :</translation>
    </message>
    <message>
        <source>Files to convert</source>
        <translation>Fichiers à convertir</translation>
    </message>
    <message>
        <source>Checked files are converted; Enter opens a converted file, the context menu has more commands</source>
        <translation>Les fichiers cochés sont convertis ; Entrée ouvre un fichier converti, le menu contextuel propose d&apos;autres commandes</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Progression de la conversion</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>reached %1: the peak allowed no more</source>
        <translation>%1 atteint : la crête n’a pas permis davantage</translation>
    </message>
    <message>
        <source>Loudness: silent</source>
        <translation>Sonie : silence</translation>
    </message>
    <message>
        <source>Loudness: %1 LUFS, range %2 LU, true peak %3 dBTP</source>
        <translation>Sonie : %1 LUFS, plage %2 LU, crête vraie %3 dBTP</translation>
    </message>
    <message>
        <source>; evened out to %1 LUFS</source>
        <translation>; égalisée à %1 LUFS</translation>
    </message>
    <message>
        <source>The computer will be suspended in %1 s.</source>
        <translation>L&apos;ordinateur sera mis en veille dans %1 s.</translation>
    </message>
    <message>
        <source>The computer will be powered off in %1 s.</source>
        <translation>L&apos;ordinateur sera éteint dans %1 s.</translation>
    </message>
    <message>
        <source>When Done</source>
        <translation>Une fois terminé</translation>
    </message>
    <message>
        <source>The list cannot be kept for the next start: %1</source>
        <translation>La liste ne peut pas être gardée pour le prochain démarrage : %1</translation>
    </message>
    <message>
        <source>Restore the file from last time?</source>
        <translation>Restaurer le fichier de la dernière fois ?</translation>
    </message>
    <message>
        <source>Restore the %1 files from last time?</source>
        <translation>Restaurer les %1 fichiers de la dernière fois ?</translation>
    </message>
    <message>
        <source>Restore List</source>
        <translation>Restaurer la liste</translation>
    </message>
    <message>
        <source>The loudness target in the Additional Options sets the volume</source>
        <translation>La cible de sonie des options supplémentaires règle le volume</translation>
    </message>
</context>
<context>
    <name>mf::TOptionsDialog</name>
    <message>
        <source>Additional Options</source>
        <translation>Options supplémentaires</translation>
    </message>
    <message>
        <source> Additional Options </source>
        <translation> Options supplémentaires </translation>
    </message>
    <message>
        <source>Overwrite Existing File With The Same Name</source>
        <translation>Remplacer un fichier existant de même nom</translation>
    </message>
    <message>
        <source> Drop Down Items in Output Format List</source>
        <translation> Lignes de la liste déroulante des formats de sortie</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source> Simultaneous conversions</source>
        <translation> Conversions simultanées</translation>
    </message>
    <message>
        <source>Audio tracks:</source>
        <translation>Pistes audio :</translation>
    </message>
    <message>
        <source>As the profile chooses</source>
        <translation>Selon le profil</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>The default one</source>
        <translation>Celle par défaut</translation>
    </message>
    <message>
        <source>These languages:</source>
        <translation>Ces langues :</translation>
    </message>
    <message>
        <source>Copy streams that already fit</source>
        <translation>Copier les flux qui conviennent déjà</translation>
    </message>
    <message>
        <source>Today&apos;s profiles take a video or sound stream that already is what they make as it is, instead of encoding it again: much faster, and nothing is lost</source>
        <translation>Les profils actuels reprennent tel quel un flux vidéo ou audio qui est déjà ce qu&apos;ils produisent, au lieu de le réencoder : bien plus rapide, et rien n&apos;est perdu</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Audio tracks: %1</source>
        <translation>Pistes audio : %1</translation>
    </message>
    <message>
        <source>Audio languages</source>
        <translation>Langues des pistes audio</translation>
    </message>
    <message>
        <source>Language codes separated by commas, such as eng,fra</source>
        <translation>Codes de langue séparés par des virgules, comme eng,fra</translation>
    </message>
    <message>
        <source>&amp;Loudness:</source>
        <translation>&amp;Sonie :</translation>
    </message>
    <message>
        <source>Measures each file&apos;s loudness first and brings it to the target with one gain, the dynamics kept; the volume slider rests meanwhile</source>
        <translation>Mesure d’abord la sonie de chaque fichier et l’amène à la cible par un seul gain, la dynamique conservée ; le curseur de volume reste inactif pendant ce temps</translation>
    </message>
    <message>
        <source>Write &amp;ReplayGain tags</source>
        <translation>Écrire les balises &amp;ReplayGain</translation>
    </message>
    <message>
        <source>Measures each file&apos;s loudness and writes it as tags players even out by; the sound stays as it is</source>
        <translation>Mesure la sonie de chaque fichier et l’écrit en balises que les lecteurs utilisent pour égaliser ; le son reste tel quel</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Inchangée</translation>
    </message>
    <message>
        <source>Broadcast −23 LUFS</source>
        <translation>Radiodiffusion −23 LUFS</translation>
    </message>
    <message>
        <source>Podcast −16 LUFS</source>
        <translation>Podcast −16 LUFS</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>Une fois terminé :</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Rien</translation>
    </message>
    <message>
        <source>Close the program</source>
        <translation>Fermer le programme</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Mettre en veille</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>What happens when a batch has converted every file it was given; never after Stop. Suspend and power off wait 30 seconds for a Cancel first.</source>
        <translation>Ce qui se passe quand un lot a converti tous ses fichiers ; jamais après Arrêter. La mise en veille et l&apos;extinction attendent d&apos;abord 30 secondes une annulation.</translation>
    </message>
    <message>
        <source>Streaming −14 LUFS</source>
        <translation>Diffusion en ligne −14 LUFS</translation>
    </message>
</context>
<context>
    <name>mf::TPartEditor</name>
    <message>
        <source>Part: %1 to the end, cut exactly</source>
        <translation>Partie : de %1 à la fin, coupe exacte</translation>
    </message>
    <message>
        <source>Part: %1 to the end</source>
        <translation>Partie : de %1 à la fin</translation>
    </message>
    <message>
        <source>Part: %1 to %2, cut exactly</source>
        <translation>Partie : de %1 à %2, coupe exacte</translation>
    </message>
    <message>
        <source>Part: %1 to %2</source>
        <translation>Partie : de %1 à %2</translation>
    </message>
    <message>
        <source>Start and End</source>
        <translation>Début et fin</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Durée : %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Début :</translation>
    </message>
    <message>
        <source>&amp;End:</source>
        <translation>&amp;Fin :</translation>
    </message>
    <message>
        <source>the end</source>
        <translation>la fin</translation>
    </message>
    <message>
        <source>Seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)</source>
        <translation>Secondes (90), m:ss (1:30) ou h:mm:ss.fff (0:01:30.5)</translation>
    </message>
    <message>
        <source>Cut e&amp;xactly (pictures that could be copied are encoded)</source>
        <translation>Couper e&amp;xactement (les images qui pourraient être copiées sont encodées)</translation>
    </message>
    <message>
        <source>&amp;Whole File</source>
        <translation>&amp;Fichier entier</translation>
    </message>
    <message>
        <source>Picture at the start</source>
        <translation>Image au début</translation>
    </message>
    <message>
        <source>Picture at the end</source>
        <translation>Image à la fin</translation>
    </message>
</context>
</TS>
