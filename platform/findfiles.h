#pragma once

#include <QString>
#include <QStringList>

// Appends to list the full paths (folder, "/", file name) of the entries of that one folder that
// match the wildcard pattern ("*" and "?", letter case ignored) and are files or links to files,
// hidden files included; subfolders are neither listed nor searched. Matches are appended in
// file-name order, letter case ignored, so that a listing is the same on every file system.
// A name that is not valid UTF-8 is listed too, decoded by DecodeFileName (platform/filenames.h),
// so that it can be refused by name rather than left out unseen.
// A folder that does not exist or cannot be read gives no matches. Returns the number appended.
int FindFiles(const QString& folder, const QString& pattern, QStringList& list);

// The JPEG photographs of one folder as Import Folder takes them: the matches of "*.jpg", then
// those of "*.jpeg" (".jpe" files are not taken), each group in file-name order. Empty when the
// folder holds none. Names no album can hold are listed too (see FindFiles); adding them through
// TAlbum::AddPhotograph refuses them.
QStringList FindFolderPhotos(const QString& folder);
