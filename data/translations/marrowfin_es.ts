<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Captions</name>
    <message>
        <source>Today&apos;s Video</source>
        <translation>Formatos de vídeo actuales</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Older Formats</source>
        <translation>Formatos antiguos</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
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
        <translation>iPhone pantalla panorámica (*.mp4)</translation>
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
        <translation>iPod vídeo para TV (*.mp4)</translation>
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
        <translation>iPod Touch pantalla panorámica (*.mp4)</translation>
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
        <translation>M4A - Archivo de audio MPEG-4 (*.m4a)</translation>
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
        <translation>3GP - Formato de vídeo para móviles (*.3gp)</translation>
    </message>
    <message>
        <source>3G2 - Mobile Video Format (*.3g2)</source>
        <translation>3G2 - Formato de vídeo para móviles (*.3g2)</translation>
    </message>
    <message>
        <source>AVI - Audio Video Interleave (*.avi)</source>
        <translation>AVI - Audio Video Interleave (*.avi)</translation>
    </message>
    <message>
        <source>AVI - DivX Video (*.avi)</source>
        <translation>AVI - Vídeo DivX (*.avi)</translation>
    </message>
    <message>
        <source>AVI - XviD Video (*.avi)</source>
        <translation>AVI - Vídeo XviD (*.avi)</translation>
    </message>
    <message>
        <source>MOV - QuickTime Video (*.mov)</source>
        <translation>MOV - Vídeo QuickTime (*.mov)</translation>
    </message>
    <message>
        <source>MP4 - MPEG4 Video (*.mp4)</source>
        <translation>MP4 - Vídeo MPEG4 (*.mp4)</translation>
    </message>
    <message>
        <source>MPEG-1 Movie (*.mpg)</source>
        <translation>Película MPEG-1 (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG-2 Movie (*.mpg)</source>
        <translation>Película MPEG-2 (*.mpg)</translation>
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
        <translation>BlackBerry vídeo MPEG-4 (*.mp4)</translation>
    </message>
    <message>
        <source>BlackBerry AVI Video (*.avi)</source>
        <translation>BlackBerry vídeo AVI (*.avi)</translation>
    </message>
    <message>
        <source>BlackBerry 3GP Video (*.3gp)</source>
        <translation>BlackBerry vídeo 3GP (*.3gp)</translation>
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
        <translation>PSP vídeo (*.mp4)</translation>
    </message>
    <message>
        <source>PS3 Video (*.mp4)</source>
        <translation>PS3 vídeo (*.mp4)</translation>
    </message>
    <message>
        <source>MP4 - H.264 + AAC, Plays Everywhere (*.mp4)</source>
        <translation>MP4 - H.264 + AAC, se reproduce en todas partes (*.mp4)</translation>
    </message>
    <message>
        <source>MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)</source>
        <translation>MP4 - H.265/HEVC + AAC, la mitad de tamaño (*.mp4)</translation>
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
        <translation>FLAC - Audio sin pérdida (*.flac)</translation>
    </message>
    <message>
        <source>MP4 - Fit to a File Size (*.mp4)</source>
        <translation>MP4 - Ajustar a un tamaño de archivo (*.mp4)</translation>
    </message>
    <message>
        <source>MKV - Keep Streams, Change Container (*.mkv)</source>
        <translation>MKV - Conservar las pistas, cambiar de contenedor (*.mkv)</translation>
    </message>
    <message>
        <source>MP4 - Keep Streams, Change Container (*.mp4)</source>
        <translation>MP4 - Conservar las pistas, cambiar de contenedor (*.mp4)</translation>
    </message>
    <message>
        <source>Original Video Size</source>
        <translation>Tamaño de vídeo original</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>4:3 (Standard</source>
        <translation>4:3 (Estándar</translation>
    </message>
    <message>
        <source>16:9 (Wide Screen)</source>
        <translation>16:9 (Pantalla panorámica)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Quality: High</source>
        <translation>Calidad: alta</translation>
    </message>
    <message>
        <source>Quality: Good</source>
        <translation>Calidad: buena</translation>
    </message>
    <message>
        <source>Quality: Small file</source>
        <translation>Calidad: archivo pequeño</translation>
    </message>
    <message>
        <source>5 MB file</source>
        <translation>Archivo de 5 MB</translation>
    </message>
    <message>
        <source>8 MB file</source>
        <translation>Archivo de 8 MB</translation>
    </message>
    <message>
        <source>10 MB file</source>
        <translation>Archivo de 10 MB</translation>
    </message>
    <message>
        <source>16 MB file</source>
        <translation>Archivo de 16 MB</translation>
    </message>
    <message>
        <source>25 MB file</source>
        <translation>Archivo de 25 MB</translation>
    </message>
    <message>
        <source>50 MB file</source>
        <translation>Archivo de 50 MB</translation>
    </message>
    <message>
        <source>100 MB file</source>
        <translation>Archivo de 100 MB</translation>
    </message>
    <message>
        <source>480p at most</source>
        <translation>480p como máximo</translation>
    </message>
    <message>
        <source>720p at most</source>
        <translation>720p como máximo</translation>
    </message>
    <message>
        <source>1080p at most</source>
        <translation>1080p como máximo</translation>
    </message>
    <message>
        <source>2160p at most</source>
        <translation>2160p como máximo</translation>
    </message>
    <message>
        <source>All Supported Files</source>
        <translation>Todos los archivos compatibles</translation>
    </message>
    <message>
        <source>3GPP Files</source>
        <translation>Archivos 3GPP</translation>
    </message>
    <message>
        <source>3GPP2 Files</source>
        <translation>Archivos 3GPP2</translation>
    </message>
    <message>
        <source>AAC Files</source>
        <translation>Archivos AAC</translation>
    </message>
    <message>
        <source>AC3 Files</source>
        <translation>Archivos AC3</translation>
    </message>
    <message>
        <source>AIFF Files</source>
        <translation>Archivos AIFF</translation>
    </message>
    <message>
        <source>AMR Audio Files</source>
        <translation>Archivos de audio AMR</translation>
    </message>
    <message>
        <source>Audio CD Files</source>
        <translation>Archivos de CD de audio</translation>
    </message>
    <message>
        <source>AVI Files</source>
        <translation>Archivos AVI</translation>
    </message>
    <message>
        <source>Core Audio Files</source>
        <translation>Archivos Core Audio</translation>
    </message>
    <message>
        <source>DTS Files</source>
        <translation>Archivos DTS</translation>
    </message>
    <message>
        <source>DV Video Files</source>
        <translation>Archivos de vídeo DV</translation>
    </message>
    <message>
        <source>DVD VOB Files</source>
        <translation>Archivos VOB de DVD</translation>
    </message>
    <message>
        <source>FLAC Files</source>
        <translation>Archivos FLAC</translation>
    </message>
    <message>
        <source>Flash Files</source>
        <translation>Archivos Flash</translation>
    </message>
    <message>
        <source>GIF Animated Files</source>
        <translation>Archivos GIF animados</translation>
    </message>
    <message>
        <source>Matroska Files</source>
        <translation>Archivos Matroska</translation>
    </message>
    <message>
        <source>Monkey Audio Files</source>
        <translation>Archivos Monkey Audio</translation>
    </message>
    <message>
        <source>MJpeg Video Files</source>
        <translation>Archivos de vídeo MJPEG</translation>
    </message>
    <message>
        <source>MP2 Files</source>
        <translation>Archivos MP2</translation>
    </message>
    <message>
        <source>MP3 Files</source>
        <translation>Archivos MP3</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>Archivos MPEG</translation>
    </message>
    <message>
        <source>MPEG-4 Files</source>
        <translation>Archivos MPEG-4</translation>
    </message>
    <message>
        <source>MPEG-4 Audio Files</source>
        <translation>Archivos de audio MPEG-4</translation>
    </message>
    <message>
        <source>MPEG Transport Streams</source>
        <translation>Flujos de transporte MPEG</translation>
    </message>
    <message>
        <source>MXF Files</source>
        <translation>Archivos MXF</translation>
    </message>
    <message>
        <source>Ogg Files</source>
        <translation>Archivos Ogg</translation>
    </message>
    <message>
        <source>Opus Files</source>
        <translation>Archivos Opus</translation>
    </message>
    <message>
        <source>RealMedia Files</source>
        <translation>Archivos RealMedia</translation>
    </message>
    <message>
        <source>QuickTime Files</source>
        <translation>Archivos QuickTime</translation>
    </message>
    <message>
        <source>VCD DAT Files</source>
        <translation>Archivos DAT de VCD</translation>
    </message>
    <message>
        <source>WAV Files</source>
        <translation>Archivos WAV</translation>
    </message>
    <message>
        <source>WavPack Files</source>
        <translation>Archivos WavPack</translation>
    </message>
    <message>
        <source>WebM Files</source>
        <translation>Archivos WebM</translation>
    </message>
    <message>
        <source>Windows Media Files</source>
        <translation>Archivos Windows Media</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>A time cannot be negative: &apos;%1&apos;</source>
        <translation>Un tiempo no puede ser negativo: «%1»</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a time: write seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)</source>
        <translation>«%1» no es un tiempo: escriba segundos (90), m:ss (1:30) o h:mm:ss.fff (0:01:30.5)</translation>
    </message>
    <message>
        <source>The start (%1) is before the file&apos;s beginning</source>
        <translation>El inicio (%1) está antes del principio del archivo</translation>
    </message>
    <message>
        <source>The start (%1) is past the end of the file (%2)</source>
        <translation>El inicio (%1) está después del final del archivo (%2)</translation>
    </message>
    <message>
        <source>The end (%1) is not after the start (%2)</source>
        <translation>El final (%1) no está después del inicio (%2)</translation>
    </message>
    <message>
        <source>no language given; a language code such as eng or en is needed</source>
        <translation>no se ha indicado ningún idioma; hace falta un código de idioma como eng o en</translation>
    </message>
    <message>
        <source>an empty item in &quot;%1&quot;; languages are separated by single commas</source>
        <translation>un elemento vacío en «%1»; los idiomas se separan con una sola coma</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language code such as eng or en</source>
        <translation>«%1» no es un código de idioma como eng o en</translation>
    </message>
    <message>
        <source>The source does not tell its duration, so no bit rate can be worked out for a %1 MB file</source>
        <translation>El origen no indica su duración, así que no se puede calcular una tasa de bits para un archivo de %1 MB</translation>
    </message>
    <message>
        <source>A %1 MB file cannot hold %2 at an acceptable picture quality (at least %3 Kbps of video): choose %4 MB or more</source>
        <translation>Un archivo de %1 MB no puede contener %2 con una calidad de imagen aceptable (al menos %3 Kbps de vídeo): elija %4 MB o más</translation>
    </message>
    <message>
        <source>The %1 encoder of this profile takes a video bit rate, not a quality step or a file size</source>
        <translation>El codificador %1 de este perfil admite una tasa de bits de vídeo, no un nivel de calidad ni un tamaño de archivo</translation>
    </message>
    <message>
        <source>No output format is chosen</source>
        <translation>No se ha elegido ningún formato de salida</translation>
    </message>
    <message>
        <source>No encoder is chosen for the video codec &apos;%1&apos;</source>
        <translation>No se ha elegido ningún codificador para el códec de vídeo «%1»</translation>
    </message>
    <message>
        <source>No encoder is chosen for the audio codec &apos;%1&apos;</source>
        <translation>No se ha elegido ningún codificador para el códec de audio «%1»</translation>
    </message>
    <message>
        <source>the source has no audio track in the languages asked for; its default track was kept</source>
        <translation>el origen no tiene pistas de audio en los idiomas pedidos; se conservó su pista predeterminada</translation>
    </message>
    <message>
        <source>the source has no audio track in %1</source>
        <translation>el origen no tiene pistas de audio en %1</translation>
    </message>
    <message>
        <source>1 subtitle track cannot go into %1 and was left out</source>
        <translation>1 pista de subtítulos no cabe en %1 y se ha omitido</translation>
    </message>
    <message>
        <source>%1 subtitle tracks cannot go into %2 and were left out</source>
        <translation>%1 pistas de subtítulos no caben en %2 y se han omitido</translation>
    </message>
    <message>
        <source>1 picture subtitle track cannot go into %1 and was left out</source>
        <translation>1 pista de subtítulos en imagen no cabe en %1 y se ha omitido</translation>
    </message>
    <message>
        <source>%1 picture subtitle tracks cannot go into %2 and were left out</source>
        <translation>%1 pistas de subtítulos en imagen no caben en %2 y se han omitido</translation>
    </message>
    <message>
        <source>1 subtitle track of a kind this program cannot convert was left out</source>
        <translation>Se ha omitido 1 pista de subtítulos de un tipo que este programa no puede convertir</translation>
    </message>
    <message>
        <source>%1 subtitle tracks of a kind this program cannot convert were left out</source>
        <translation>Se han omitido %1 pistas de subtítulos de un tipo que este programa no puede convertir</translation>
    </message>
    <message>
        <source>the cover picture cannot go into %1 and was left out</source>
        <translation>la imagen de portada no cabe en %1 y se ha omitido</translation>
    </message>
    <message>
        <source>1 chapter cannot go into %1 and was left out</source>
        <translation>1 capítulo no cabe en %1 y se ha omitido</translation>
    </message>
    <message>
        <source>%1 chapters cannot go into %2 and were left out</source>
        <translation>%1 capítulos no caben en %2 y se han omitido</translation>
    </message>
    <message>
        <source>the source ends at %1 of %2</source>
        <translation>el origen termina en %1 de %2</translation>
    </message>
    <message>
        <source>the output holds no sound of the source&apos;s %1</source>
        <translation>la salida no contiene sonido de los %1 del origen</translation>
    </message>
    <message>
        <source>the output holds no pictures of the source&apos;s %1</source>
        <translation>la salida no contiene imágenes de los %1 del origen</translation>
    </message>
    <message>
        <source>the output holds no sound</source>
        <translation>la salida no contiene sonido</translation>
    </message>
    <message>
        <source>the output holds no pictures</source>
        <translation>la salida no contiene imágenes</translation>
    </message>
    <message>
        <source>the output holds %1 s of the %2 s converted</source>
        <translation>la salida contiene %1 s de los %2 s convertidos</translation>
    </message>
    <message>
        <source>the output holds %1 of the source&apos;s %2</source>
        <translation>la salida contiene %1 de los %2 del origen</translation>
    </message>
    <message>
        <source>the file is no longer there</source>
        <translation>el archivo ya no está</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>the file is incomplete: its index is missing</source>
        <translation>el archivo está incompleto: falta su índice</translation>
    </message>
    <message>
        <source>not a media file</source>
        <translation>no es un archivo multimedia</translation>
    </message>
    <message>
        <source>ReplayGain tags cannot go into MP4 and were left out</source>
        <translation>Las etiquetas ReplayGain no caben en MP4 y se han omitido</translation>
    </message>
    <message>
        <source>stopped while measuring the loudness, nothing was kept</source>
        <translation>detenido al medir la sonoridad, no se ha guardado nada</translation>
    </message>
    <message>
        <source>The loudness cannot be measured: the loudness meter (%1) is not installed</source>
        <translation>No se puede medir la sonoridad: el medidor de sonoridad (%1) no está instalado</translation>
    </message>
    <message>
        <source>The file has no such sound stream to measure</source>
        <translation>El archivo no tiene ese flujo de sonido para medir</translation>
    </message>
    <message>
        <source>The sound cannot be decoded to measure its loudness</source>
        <translation>No se puede decodificar el sonido para medir su sonoridad</translation>
    </message>
    <message>
        <source>No sound could be decoded in the part to measure its loudness</source>
        <translation>No se pudo decodificar sonido en la parte para medir su sonoridad</translation>
    </message>
    <message>
        <source>The loudness of sound at %1 Hz in 1 channel cannot be measured</source>
        <translation>No se puede medir la sonoridad de un sonido a %1 Hz en 1 canal</translation>
    </message>
    <message>
        <source>The loudness of sound at %1 Hz in %2 channels cannot be measured</source>
        <translation>No se puede medir la sonoridad de un sonido a %1 Hz en %2 canales</translation>
    </message>
    <message>
        <source>The sound cannot be converted for the loudness meter</source>
        <translation>No se puede convertir el sonido para el medidor de sonoridad</translation>
    </message>
    <message>
        <source>The loudness meter cannot start a thread: %1</source>
        <translation>El medidor de sonoridad no puede iniciar un hilo: %1</translation>
    </message>
    <message>
        <source>Not enough memory to measure the loudness</source>
        <translation>No hay memoria suficiente para medir la sonoridad</translation>
    </message>
    <message>
        <source>the file is damaged: its header cannot be read</source>
        <translation>el archivo está dañado: su cabecera no se puede leer</translation>
    </message>
    <message>
        <source>the file is damaged: %1</source>
        <translation>el archivo está dañado: %1</translation>
    </message>
    <message>
        <source>the file is incomplete or damaged: it cannot be read to its end</source>
        <translation>el archivo está incompleto o dañado: no se puede leer hasta el final</translation>
    </message>
    <message>
        <source>the file may not be read (no permission)</source>
        <translation>no se permite leer el archivo (sin permiso)</translation>
    </message>
    <message>
        <source>the %1 decoder cannot read stream #%2.%3: the stream is damaged or of a kind it does not take</source>
        <translation>el decodificador %1 no puede leer el flujo #%2.%3: el flujo está dañado o es de un tipo que no admite</translation>
    </message>
    <message>
        <source>the %1 encoder refused the settings for this file</source>
        <translation>el codificador %1 rechazó los ajustes para este archivo</translation>
    </message>
    <message>
        <source>the subtitles of stream %1 cannot be read</source>
        <translation>los subtítulos del flujo %1 no se pueden leer</translation>
    </message>
    <message>
        <source>The subtitles of stream %1 are of a kind this program cannot read, so they cannot be drawn into the pictures</source>
        <translation>Los subtítulos del flujo %1 son de un tipo que este programa no puede leer, así que no se pueden dibujar en la imagen</translation>
    </message>
    <message>
        <source>the output&apos;s disk is full</source>
        <translation>el disco de la salida está lleno</translation>
    </message>
    <message>
        <source>the output may not be written there (no permission)</source>
        <translation>no se permite escribir la salida ahí (sin permiso)</translation>
    </message>
    <message>
        <source>the sound track %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>la pista de sonido %1 no se puede decodificar y se omitió (la biblioteca dice: %2)</translation>
    </message>
    <message>
        <source>the subtitle track %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>la pista de subtítulos %1 no se puede decodificar y se omitió (la biblioteca dice: %2)</translation>
    </message>
    <message>
        <source>the subtitle file %1 cannot be decoded and was left out (the library says: %2)</source>
        <translation>el archivo de subtítulos %1 no se puede decodificar y se omitió (la biblioteca dice: %2)</translation>
    </message>
    <message>
        <source>Nothing in the file can be converted</source>
        <translation>Nada del archivo se puede convertir</translation>
    </message>
    <message>
        <source>The %1 profile needs a video stream and a sound stream: this file has neither</source>
        <translation>El perfil %1 necesita un flujo de vídeo y uno de sonido: este archivo no tiene ninguno</translation>
    </message>
    <message>
        <source>The %1 profile needs a video stream: this file has only sound</source>
        <translation>El perfil %1 necesita un flujo de vídeo: este archivo solo tiene sonido</translation>
    </message>
    <message>
        <source>The %1 profile needs a sound stream: this file has only pictures</source>
        <translation>El perfil %1 necesita un flujo de sonido: este archivo solo tiene imágenes</translation>
    </message>
    <message>
        <source>The %1 profile needs a sound stream: this file has none that can be decoded</source>
        <translation>El perfil %1 necesita un flujo de sonido: este archivo no tiene ninguno que se pueda decodificar</translation>
    </message>
</context>
<context>
    <name>Tracks</name>
    <message>
        <source>1 video (%1)</source>
        <translation>1 vídeo (%1)</translation>
    </message>
    <message>
        <source>%1 video (%2)</source>
        <translation>%1 vídeos (%2)</translation>
    </message>
    <message>
        <source>1 audio (%1)</source>
        <translation>1 pista de audio (%1)</translation>
    </message>
    <message>
        <source>%1 audio (%2)</source>
        <translation>%1 pistas de audio (%2)</translation>
    </message>
    <message>
        <source>1 audio</source>
        <translation>1 pista de audio</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>%1 pistas de audio</translation>
    </message>
    <message>
        <source>1 subtitle (%1)</source>
        <translation>1 subtítulo (%1)</translation>
    </message>
    <message>
        <source>%1 subtitles (%2)</source>
        <translation>%1 subtítulos (%2)</translation>
    </message>
    <message>
        <source>1 subtitle</source>
        <translation>1 subtítulo</translation>
    </message>
    <message>
        <source>%1 subtitles</source>
        <translation>%1 subtítulos</translation>
    </message>
    <message>
        <source>1 chapter</source>
        <translation>1 capítulo</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 capítulos</translation>
    </message>
    <message>
        <source>cover</source>
        <translation>portada</translation>
    </message>
    <message>
        <source>%1 covers</source>
        <translation>%1 portadas</translation>
    </message>
</context>
<context>
    <name>mf::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Visit Kestrovo Website  for More Softwares </source>
        <translation>Visitar el sitio web de Kestrovo para más programas</translation>
    </message>
    <message>
        <source>Contact Support Department</source>
        <translation>Contactar con el servicio de asistencia</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>mf::TDesktopSession</name>
    <message>
        <source>The computer cannot be suspended: %1</source>
        <translation>No se puede suspender el equipo: %1</translation>
    </message>
    <message>
        <source>The computer cannot be powered off: %1</source>
        <translation>No se puede apagar el equipo: %1</translation>
    </message>
    <message>
        <source>the system&apos;s login manager cannot be reached.</source>
        <translation>no se puede contactar con el gestor de sesiones del sistema.</translation>
    </message>
    <message>
        <source>the system&apos;s login manager did not answer (%1).</source>
        <translation>el gestor de sesiones del sistema no respondió (%1).</translation>
    </message>
    <message>
        <source>the system does not allow it (the login manager says &quot;%1&quot;).</source>
        <translation>el sistema no lo permite (el gestor de sesiones responde «%1»).</translation>
    </message>
    <message>
        <source>the system refused (%1).</source>
        <translation>el sistema se negó (%1).</translation>
    </message>
</context>
<context>
    <name>mf::TDialogPrompt</name>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>mf::TFailureLog</name>
    <message>
        <source>Files that cannot be read or converted are listed here, with the reason.</source>
        <translation>Aquí aparecen los archivos que no se pueden leer ni convertir, con el motivo.</translation>
    </message>
    <message>
        <source>details: %1</source>
        <translation>detalles: %1</translation>
    </message>
</context>
<context>
    <name>mf::TFileListView</name>
    <message>
        <source>Add Files to Convert</source>
        <translation>Añadir archivos para convertir</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Fallo</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Video Size</source>
        <translation>Tamaño de vídeo</translation>
    </message>
    <message>
        <source>FrameRate</source>
        <translation>Fotogramas/s</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Est. Size</source>
        <translation>Tamaño est.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Tiempo restante</translation>
    </message>
</context>
<context>
    <name>mf::TMainWindow</name>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Written : %1</source>
        <translation>Escrito: %1</translation>
    </message>
    <message>
        <source>Total Size : %1</source>
        <translation>Tamaño total: %1</translation>
    </message>
    <message>
        <source>%1 converting, %2 of %3 done</source>
        <translation>%1 convirtiéndose, %2 de %3 hechos</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>Archivo %1 de %2</translation>
    </message>
    <message>
        <source>, %1 left</source>
        <translation>, faltan %1</translation>
    </message>
    <message>
        <source>Stopped at %1 of %2, nothing was kept</source>
        <translation>Detenido en %1 de %2, no se conservó nada</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 kept in %3</source>
        <translation>Detenido: %1 de %2 conservados en %3</translation>
    </message>
    <message>
        <source>Stopped at %1, nothing was kept</source>
        <translation>Detenido en %1, no se conservó nada</translation>
    </message>
    <message>
        <source>Stopped: %1 kept in %2</source>
        <translation>Detenido: %1 conservados en %2</translation>
    </message>
    <message>
        <source>video and audio copied</source>
        <translation>vídeo y sonido copiados</translation>
    </message>
    <message>
        <source>video copied</source>
        <translation>vídeo copiado</translation>
    </message>
    <message>
        <source>audio copied</source>
        <translation>sonido copiado</translation>
    </message>
    <message>
        <source>cut at %1, the keyframe before %2</source>
        <translation>cortado en %1, el fotograma clave anterior a %2</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 archivo convertido</translation>
    </message>
    <message>
        <source>%1 files converted</source>
        <translation>%1 archivos convertidos</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 fallidos</translation>
    </message>
    <message>
        <source>, %1 stopped</source>
        <translation>, %1 detenidos</translation>
    </message>
    <message>
        <source>All Conversions Completed</source>
        <translation>Todas las conversiones se han completado</translation>
    </message>
    <message>
        <source>1 failure</source>
        <translation>1 fallo</translation>
    </message>
    <message>
        <source>%1 failures</source>
        <translation>%1 fallos</translation>
    </message>
    <message>
        <source>1 file stopped</source>
        <translation>1 archivo detenido</translation>
    </message>
    <message>
        <source>%1 files stopped</source>
        <translation>%1 archivos detenidos</translation>
    </message>
    <message>
        <source>Finished with %1 and %2</source>
        <translation>Terminado con %1 y %2</translation>
    </message>
    <message>
        <source>Finished with %1</source>
        <translation>Terminado con %1</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot;
<byte value="xd"/>does not exist or has been deleted!
<byte value="xd"/>Please choose a new output folder.</source>
        <translation>La carpeta de salida «%1»
<byte value="xd"/>no existe o se ha eliminado.
<byte value="xd"/>Elija una nueva carpeta de salida.</translation>
    </message>
    <message>
        <source>Please Add Files To Convert!</source>
        <translation>¡Añada archivos para convertir!</translation>
    </message>
    <message>
        <source>No files are checked.</source>
        <translation>No hay ningún archivo marcado.</translation>
    </message>
    <message>
        <source>Please select an output folder!</source>
        <translation>¡Elija una carpeta de salida!</translation>
    </message>
    <message>
        <source>Converting video and audio files</source>
        <translation>Convirtiendo archivos de vídeo y audio</translation>
    </message>
    <message>
        <source>Converted to %1: %2 in %3</source>
        <translation>Convertido en %1: %2 en %3</translation>
    </message>
    <message>
        <source>Converted to %1: %2</source>
        <translation>Convertido en %1: %2</translation>
    </message>
    <message>
        <source>Fail to add file to list!</source>
        <translation>¡No se pudo añadir el archivo a la lista!</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Stop all conversions?</source>
        <translation>¿Detener todas las conversiones?</translation>
    </message>
    <message>
        <source>1 file was already in the list</source>
        <translation>1 archivo ya estaba en la lista</translation>
    </message>
    <message>
        <source>%1 files were already in the list</source>
        <translation>%1 archivos ya estaban en la lista</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>No video or audio files were found</source>
        <translation>No se encontraron archivos de vídeo ni de audio</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
    <message>
        <source>Choose the required output directory below :</source>
        <translation>Elija abajo la carpeta de salida:</translation>
    </message>
    <message>
        <source>Some files are missing. Please re-install this software</source>
        <translation>Faltan algunos archivos. Vuelva a instalar este programa.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>LetterBox</source>
        <translation>Bandas negras</translation>
    </message>
    <message>
        <source>Files are being converted. Stop the conversion first, then close the window.</source>
        <translation>Se están convirtiendo archivos. Detenga primero la conversión y después cierre la ventana.</translation>
    </message>
    <message>
        <source>The help file is missing: %1</source>
        <translation>Falta el archivo de ayuda: %1</translation>
    </message>
    <message>
        <source>No program is set up to open web pages. The help is the file %1, which any web browser opens.</source>
        <translation>No hay ningún programa configurado para abrir páginas web. La ayuda es el archivo %1, que cualquier navegador abre.</translation>
    </message>
    <message>
        <source>No file manager is set up to open folders. The converted files are in %1</source>
        <translation>No hay ningún gestor de archivos configurado para abrir carpetas. Los archivos convertidos están en %1</translation>
    </message>
    <message>
        <source>The converted file is no longer there: %1</source>
        <translation>El archivo convertido ya no está: %1</translation>
    </message>
    <message>
        <source>No program is set up to open %1</source>
        <translation>No hay ningún programa configurado para abrir %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Añadir carpeta…</translation>
    </message>
    <message>
        <source>Open Output Folder</source>
        <translation>Abrir la carpeta de salida</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Set Additional Options</source>
        <translation>Ajustar opciones adicionales</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Open Help File</source>
        <translation>Abrir la ayuda</translation>
    </message>
    <message>
        <source>Visit Kestrovo Website</source>
        <translation>Visitar el sitio web de Kestrovo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Check All Items</source>
        <translation>Marcar todos</translation>
    </message>
    <message>
        <source>Uncheck All Items</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Remove Selected Item</source>
        <translation>Quitar el elemento seleccionado</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Start and End…</source>
        <translation>Inicio y fin…</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>&amp;Añadir archivos</translation>
    </message>
    <message>
        <source>Add Files to Convert</source>
        <translation>Añadir archivos para convertir</translation>
    </message>
    <message>
        <source>Add Fol&amp;der</source>
        <translation>Añadir &amp;carpeta</translation>
    </message>
    <message>
        <source>Add The Video And Audio Files Of A Folder</source>
        <translation>Añadir los archivos de vídeo y audio de una carpeta</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Remove A Single File From List</source>
        <translation>Quitar un solo archivo de la lista</translation>
    </message>
    <message>
        <source>&amp;Clear All </source>
        <translation>&amp;Vaciar todo</translation>
    </message>
    <message>
        <source>Clear All Files Listed</source>
        <translation>Quitar todos los archivos de la lista</translation>
    </message>
    <message>
        <source>&amp;Stop Convert</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Stop Conversion</source>
        <translation>Detener la conversión</translation>
    </message>
    <message>
        <source>Convert &amp;Now !</source>
        <translation>¡Convertir a&amp;hora!</translation>
    </message>
    <message>
        <source>Start Conversion</source>
        <translation>Iniciar la conversión</translation>
    </message>
    <message>
        <source>Sho&amp;w Details</source>
        <translation>Mostrar &amp;detalles</translation>
    </message>
    <message>
        <source>Why Files Could Not Be Read Or Converted</source>
        <translation>Por qué no se pudieron leer o convertir archivos</translation>
    </message>
    <message>
        <source>Output For&amp;mat : </source>
        <translation>&amp;Formato de salida:</translation>
    </message>
    <message>
        <source>O&amp;utput Folder : </source>
        <translation>Carpeta de sa&amp;lida:</translation>
    </message>
    <message>
        <source>No folder chosen yet</source>
        <translation>Ninguna carpeta elegida</translation>
    </message>
    <message>
        <source>Browse For Folder</source>
        <translation>Buscar carpeta</translation>
    </message>
    <message>
        <source>&amp;Beside sources</source>
        <translation>Junto a las &amp;fuentes</translation>
    </message>
    <message>
        <source>Save each converted file in the folder of its source instead of the output folder</source>
        <translation>Guardar cada archivo convertido en la carpeta de su origen en lugar de la carpeta de salida</translation>
    </message>
    <message>
        <source> Video Settings </source>
        <translation> Ajustes de vídeo </translation>
    </message>
    <message>
        <source>&amp;Video Codec : </source>
        <translation>Códec de &amp;vídeo:</translation>
    </message>
    <message>
        <source>Video Si&amp;ze : </source>
        <translation>&amp;Tamaño de vídeo:</translation>
    </message>
    <message>
        <source>Video Framerat&amp;e : </source>
        <translation>Fotogramas/&amp;s:</translation>
    </message>
    <message>
        <source> Audio Settings </source>
        <translation> Ajustes de audio </translation>
    </message>
    <message>
        <source>Aud&amp;io Codec : </source>
        <translation>Códec de aud&amp;io:</translation>
    </message>
    <message>
        <source>Audio &amp;Bitrate :</source>
        <translation>Tasa de &amp;bits de audio:</translation>
    </message>
    <message>
        <source>Audio Channe&amp;ls :</source>
        <translation>Ca&amp;nales de audio:</translation>
    </message>
    <message>
        <source>Sam&amp;pling Rate : </source>
        <translation>Frecuencia de &amp;muestreo:</translation>
    </message>
    <message>
        <source> General Settings </source>
        <translation> Ajustes generales </translation>
    </message>
    <message>
        <source>Video Zoo&amp;m : </source>
        <translation>&amp;Zoom de vídeo:</translation>
    </message>
    <message>
        <source>Add a letterbox to keep video aspect ratio</source>
        <translation>Añadir bandas negras para conservar la relación de aspecto del vídeo</translation>
    </message>
    <message>
        <source>As&amp;pect Ratio : </source>
        <translation>&amp;Relación de aspecto:</translation>
    </message>
    <message>
        <source>Vol&amp;ume :</source>
        <translation>Vol&amp;umen:</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>De&amp;tener</translation>
    </message>
    <message>
        <source>Will be written to %1</source>
        <translation>Se escribirá en %1</translation>
    </message>
    <message>
        <source>&amp;Quality / Bitrate : </source>
        <translation>&amp;Calidad / tasa de bits:</translation>
    </message>
    <message>
        <source>Tar&amp;get Size : </source>
        <translation>Tamaño &amp;objetivo:</translation>
    </message>
    <message>
        <source>Choose a folder of files to add :</source>
        <translation>Elija una carpeta de archivos para añadir:</translation>
    </message>
    <message>
        <source>Files to convert</source>
        <translation>Archivos para convertir</translation>
    </message>
    <message>
        <source>Checked files are converted; Enter opens a converted file, the context menu has more commands</source>
        <translation>Se convierten los archivos marcados; Intro abre un archivo convertido y el menú contextual tiene más órdenes</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Progreso de la conversión</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra de menús</translation>
    </message>
    <message>
        <source>reached %1: the peak allowed no more</source>
        <translation>%1 alcanzado: el pico no permitía más</translation>
    </message>
    <message>
        <source>Loudness: silent</source>
        <translation>Sonoridad: silencio</translation>
    </message>
    <message>
        <source>Loudness: %1 LUFS, range %2 LU, true peak %3 dBTP</source>
        <translation>Sonoridad: %1 LUFS, rango %2 LU, pico real %3 dBTP</translation>
    </message>
    <message>
        <source>; evened out to %1 LUFS</source>
        <translation>; igualada a %1 LUFS</translation>
    </message>
    <message>
        <source>The computer will be suspended in %1 s.</source>
        <translation>El equipo se suspenderá en %1 s.</translation>
    </message>
    <message>
        <source>The computer will be powered off in %1 s.</source>
        <translation>El equipo se apagará en %1 s.</translation>
    </message>
    <message>
        <source>When Done</source>
        <translation>Al terminar</translation>
    </message>
    <message>
        <source>The list cannot be kept for the next start: %1</source>
        <translation>No se puede guardar la lista para el próximo inicio: %1</translation>
    </message>
    <message>
        <source>Restore the file from last time?</source>
        <translation>¿Restaurar el archivo de la última vez?</translation>
    </message>
    <message>
        <source>Restore the %1 files from last time?</source>
        <translation>¿Restaurar los %1 archivos de la última vez?</translation>
    </message>
    <message>
        <source>Restore List</source>
        <translation>Restaurar la lista</translation>
    </message>
    <message>
        <source>The loudness target in the Additional Options sets the volume</source>
        <translation>El objetivo de sonoridad de las opciones adicionales fija el volumen</translation>
    </message>
</context>
<context>
    <name>mf::TOptionsDialog</name>
    <message>
        <source>Additional Options</source>
        <translation>Opciones adicionales</translation>
    </message>
    <message>
        <source> Additional Options </source>
        <translation> Opciones adicionales </translation>
    </message>
    <message>
        <source>Overwrite Existing File With The Same Name</source>
        <translation>Sobrescribir un archivo existente con el mismo nombre</translation>
    </message>
    <message>
        <source> Drop Down Items in Output Format List</source>
        <translation> Filas de la lista desplegable de formatos de salida</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source> Simultaneous conversions</source>
        <translation> Conversiones simultáneas</translation>
    </message>
    <message>
        <source>Audio tracks:</source>
        <translation>Pistas de audio:</translation>
    </message>
    <message>
        <source>As the profile chooses</source>
        <translation>Según el perfil</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>The default one</source>
        <translation>La predeterminada</translation>
    </message>
    <message>
        <source>These languages:</source>
        <translation>Estos idiomas:</translation>
    </message>
    <message>
        <source>Copy streams that already fit</source>
        <translation>Copiar las pistas que ya encajan</translation>
    </message>
    <message>
        <source>Today&apos;s profiles take a video or sound stream that already is what they make as it is, instead of encoding it again: much faster, and nothing is lost</source>
        <translation>Los perfiles actuales toman tal cual una pista de vídeo o sonido que ya es lo que producen, en lugar de codificarla de nuevo: mucho más rápido y sin pérdidas</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Audio tracks: %1</source>
        <translation>Pistas de audio: %1</translation>
    </message>
    <message>
        <source>Audio languages</source>
        <translation>Idiomas de las pistas de audio</translation>
    </message>
    <message>
        <source>Language codes separated by commas, such as eng,fra</source>
        <translation>Códigos de idioma separados por comas, como eng,fra</translation>
    </message>
    <message>
        <source>&amp;Loudness:</source>
        <translation>&amp;Sonoridad:</translation>
    </message>
    <message>
        <source>Measures each file&apos;s loudness first and brings it to the target with one gain, the dynamics kept; the volume slider rests meanwhile</source>
        <translation>Mide primero la sonoridad de cada archivo y la lleva al objetivo con una sola ganancia, conservando la dinámica; el control de volumen queda en reposo mientras tanto</translation>
    </message>
    <message>
        <source>Write &amp;ReplayGain tags</source>
        <translation>Escribir etiquetas &amp;ReplayGain</translation>
    </message>
    <message>
        <source>Measures each file&apos;s loudness and writes it as tags players even out by; the sound stays as it is</source>
        <translation>Mide la sonoridad de cada archivo y la escribe como etiquetas con las que los reproductores igualan; el sonido queda como está</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Sin cambios</translation>
    </message>
    <message>
        <source>Broadcast −23 LUFS</source>
        <translation>Radiodifusión −23 LUFS</translation>
    </message>
    <message>
        <source>Podcast −16 LUFS</source>
        <translation>Pódcast −16 LUFS</translation>
    </message>
    <message>
        <source>When done:</source>
        <translation>Al terminar:</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nada</translation>
    </message>
    <message>
        <source>Close the program</source>
        <translation>Cerrar el programa</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>What happens when a batch has converted every file it was given; never after Stop. Suspend and power off wait 30 seconds for a Cancel first.</source>
        <translation>Lo que ocurre cuando un lote ha convertido todos sus archivos; nunca tras Detener. Suspender y apagar esperan antes 30 segundos por si se cancela.</translation>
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
        <translation>Parte: de %1 al final, corte exacto</translation>
    </message>
    <message>
        <source>Part: %1 to the end</source>
        <translation>Parte: de %1 al final</translation>
    </message>
    <message>
        <source>Part: %1 to %2, cut exactly</source>
        <translation>Parte: de %1 a %2, corte exacto</translation>
    </message>
    <message>
        <source>Part: %1 to %2</source>
        <translation>Parte: de %1 a %2</translation>
    </message>
    <message>
        <source>Start and End</source>
        <translation>Inicio y fin</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Duración: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocida</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Inicio:</translation>
    </message>
    <message>
        <source>&amp;End:</source>
        <translation>&amp;Fin:</translation>
    </message>
    <message>
        <source>the end</source>
        <translation>el final</translation>
    </message>
    <message>
        <source>Seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)</source>
        <translation>Segundos (90), m:ss (1:30) o h:mm:ss.fff (0:01:30.5)</translation>
    </message>
    <message>
        <source>Cut e&amp;xactly (pictures that could be copied are encoded)</source>
        <translation>Cortar con e&amp;xactitud (se codifican las imágenes que podrían copiarse)</translation>
    </message>
    <message>
        <source>&amp;Whole File</source>
        <translation>Archivo &amp;completo</translation>
    </message>
    <message>
        <source>Picture at the start</source>
        <translation>Imagen del inicio</translation>
    </message>
    <message>
        <source>Picture at the end</source>
        <translation>Imagen del final</translation>
    </message>
</context>
</TS>
