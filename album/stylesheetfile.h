#pragma once

#include <QString>
#include <QStringList>

// The most bytes of a stylesheet file read into the template. A stylesheet is text; anything
// near this size is not one and would only fill the editor.
inline constexpr qint64 kMaxStylesheetFileBytes = qint64{16} * 1024 * 1024;

// The lines of the stylesheet file at path, for the stylesheet template (TGlobalSettings): the
// bytes as UTF-8 without a leading byte-order mark, or as Latin-1 when they are not valid UTF-8,
// so that no byte of an older file is lost or replaced; split by SplitLines (platform/lines.h),
// so CR LF, CR and LF all end a line and an empty file gives none. Fails as ReadRegularFile
// (platform/files.h) does: "Cannot open file "PATH". REASON" for a file that is missing, cannot
// be read, is not a regular file or is larger than kMaxStylesheetFileBytes.
QStringList ReadStylesheetFile(const QString& path);
