#pragma once

#include <QString>

// Puts an EXIF date (DateTimeOriginal and DateTime, "YYYY:MM:DD HH:MM:SS") and, when headline
// or caption is not empty, an IPTC headline and caption (UTF-8, declared as such) into an
// existing JPEG file. Fails with a FotoloomError naming the file.
void WritePhotoMetadata(const QString& path, const QString& exifDate, const QString& headline,
                        const QString& caption);
