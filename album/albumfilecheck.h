#pragma once

#include <QString>
#include <QStringList>

// The largest album data file that is read. An album of 100,000 photographs with long captions
// takes some 50 MB; anything far larger is not an album, and reading it would only fill memory.
inline constexpr qint64 kMaxAlbumFileBytes = qint64{256} * 1024 * 1024;

// Whether path holds an album data file of either form, judged from its start: XML whose root
// element is "fotoloom" with a "version" attribute, or the INI form with a "Settings" or
// "Photographs" section. Anything else (a photograph, another program's file, an empty file, a
// pipe or device) is not, so replacing it would destroy something that is no album. Never
// fails: a file that cannot be read is no album file either.
bool IsAlbumFile(const QString& path);

// What writing an album to a path would replace.
struct TAlbumFileTarget {
  enum TKind {
    Nothing,     // nothing stands there: the album file is new
    AlbumFile,   // an album file of either form, which an album may replace when the user says so
    Photograph,  // one of the album's photographs, under this name or through a link or ".."
    OtherFile,   // anything else: a file that is no album, a folder, a pipe, a dangling link
  };
  TKind Kind = Nothing;
  // For Photograph: the photograph, as the caller named it.
  QString PhotographPath;
};

// Looks at path before an album is written there; photographs are the paths of the album's
// photographs. A path that reaches the same file as one of them (links followed, "." and ".."
// resolved) is that Photograph, whatever its content; then IsAlbumFile tells an AlbumFile from
// an OtherFile. A symbolic link that leads nowhere is an OtherFile, since writing through it
// would create a file elsewhere. Never fails.
TAlbumFileTarget InspectAlbumFileTarget(const QString& path, const QStringList& photographs);

// Why an album is not written to path, for a Photograph or OtherFile target: "The album file
// "PATH" is the photograph "PHOTOGRAPH", one of the photographs given." or "The file "PATH" is
// not an album file." Front ends add what the user can do instead. Empty for the other kinds.
QString AlbumFileTargetRefusal(const QString& path, const TAlbumFileTarget& target);
