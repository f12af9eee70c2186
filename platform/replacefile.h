#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes data to path by writing a temporary file in the same folder and renaming it over path.
// Whatever stood at path is replaced as a directory entry: a symbolic link there is replaced by
// the new file and the file it pointed to is left untouched, unlike WriteFileAtomically, which
// writes through links (right for a file the user picked, wrong for a generated one). A failed
// write leaves path as it was. The temporary name is short (".fotoloom-" and 8 hex digits) and
// made with O_EXCL, so it fits any file-name limit and never takes over an existing file. The new
// file gets the usual permissions (0666 less the umask). Fails with "Cannot create file "PATH".
// REASON".
void ReplaceFileAtomically(const QString& path, const QByteArray& data);

// Writes lines as a text file (UTF-8, CR LF after every line) with ReplaceFileAtomically.
void ReplaceTextFile(const QString& path, const QStringList& lines);

// Removes the temporary files ReplaceFileAtomically leaves in folder when its process dies
// between making one and renaming it: regular files named ".fotoloom-" and 8 lower-case
// hexadecimal digits. Anything else stays, a link or folder of such a name included. Only safe
// while every writer into folder holds its lock (platform/folderlock.h) and the caller holds it
// now: then no write is under way there. Returns the names removed. Never fails.
QStringList RemoveLeftoverTemporaryFiles(const QString& folder);
