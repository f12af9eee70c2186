#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// True when path is a regular file (not a symbolic link, not anything else) holding exactly
// data. Never fails: a file that cannot be looked at or read does not hold it.
bool FileHolds(const QString& path, const QByteArray& data);

// ReplaceFileAtomically (platform/replacefile.h), but only when the file there does not already
// hold exactly data: an unchanged file keeps its modification time, so mirroring tools see
// nothing to upload. A symbolic link is always replaced, as ReplaceFileAtomically replaces it.
// Returns true when the file was written. Fails as ReplaceFileAtomically does.
bool ReplaceFileIfChanged(const QString& path, const QByteArray& data);

// The same for a text file as ReplaceTextFile writes it (UTF-8, CR LF after every line).
bool ReplaceTextFileIfChanged(const QString& path, const QStringList& lines);
