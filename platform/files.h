#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes data to path through a temporary file beside it that is renamed over the target only
// when everything was written, so a failed write leaves an existing file byte-for-byte intact.
// Fails with a FotoloomError naming the file and the system's reason.
void WriteFileAtomically(const QString& path, const QByteArray& data);

// Writes lines as a text file (UTF-8, CR LF after every line, no byte-order mark), atomically.
void WriteTextFile(const QString& path, const QStringList& lines);

// True when a file (or a link to one) is at path; a folder there does not count, nor does an
// empty path.
bool FileExists(const QString& path);

// Reads a whole file. Fails with "Cannot open file "PATH". REASON" when it cannot be read.
QByteArray ReadWholeFile(const QString& path);

// The file-name part of a path: the text after the last "/" (the whole path without one).
QString FileNamePart(const QString& path);

// The file-name part without its last extension (cut before its last "."; unchanged without ".").
QString FileNameWithoutExtension(const QString& path);

// The extension of the file-name part from its last "." on, lower-cased; empty without ".".
QString LowerExtension(const QString& path);

// folder and name joined with one "/" between them (none added when folder already ends in "/").
QString JoinFolder(const QString& folder, const QString& name);

// The current user's desktop folder, or the home folder when the desktop folder does not exist.
QString DesktopFolder();
