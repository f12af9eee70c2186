#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class TAlbum;
class TAlbumSettings;
class TFolderLock;
class FotoloomError;

// Checks a generation run makes before it writes anything, so that a run that cannot end well,
// or would destroy a file of the user's, is refused with nothing changed. Each fails with a
// FotoloomError naming what is wrong and what to do.

// A run's refusal to write into folder: "Cannot generate the album into "FOLDER": REASON".
FotoloomError OutputRefusal(const QString& folder, const QString& reason);

// Takes the lock of the output folder (platform/folderlock.h), which must exist, for one run.
// Fails when another run holds it with "Cannot generate the album into "FOLDER": another run is
// writing into this folder. Wait until it has finished, or choose another output folder.", and
// as TFolderLock::TryTake when the lock file cannot be made.
std::unique_ptr<TFolderLock> ClaimOutputFolder(const QString& folder);

// The photo box (unless photographs keep their original size) and the thumbnail box must be at
// least 1 x 1; only a hand-edited album file can hold less. Fails with "Cannot generate the
// album: the thumbnail size 0 × 75 is not valid; width and height must be at least 1."
void CheckImageBoxes(const TAlbumSettings& settings);

// None of generated (the full paths the run will write, in the order it writes them) may be a
// source photograph of the album. Paths are compared with their folders resolved (symbolic links
// and ".." followed), and a generated path that already exists is also compared by the file it
// leads to, so neither a link nor another spelling hides a clash. Fails on the first clash with
// "Cannot generate the album into "FOLDER": the photograph "SOURCE" would be replaced by the
// generated file "GENERATED". Choose another output folder."
void CheckNoPhotographIsReplaced(const TAlbum& album, const QString& folder,
                                 const QStringList& generated);

// The album copy may replace the file at copyPath only when nothing is there, when it is the
// album's own file (the same file as album.FileName), or when it is an album data file that a run
// wrote into this folder, which is known by its stored output folder being folder. Anything else
// (another album, a legacy album file, a file that is not a readable album, a folder, a link to
// nowhere) is kept, and the run refused with "Cannot generate the album into "FOLDER": the
// album copy would replace "PATH", which is not an earlier copy of this album made in this
// folder. Rename that file or choose another output folder."
void CheckAlbumCopyMayReplace(const TAlbum& album, const QString& folder, const QString& copyPath);

// Of names (plain file names in folder that an earlier run wrote and this run no longer makes),
// those that may be removed: only files of the kinds a run writes, never a source photograph of
// the album (compared as CheckNoPhotographIsReplaced compares), and never an album data file
// other than an earlier copy of an album made in this folder that is none of albumFiles (the
// files albums were opened from: a run points the album at its copy once it has written it).
// The rest keep their order.
QStringList RemovableEarlierFiles(const TAlbum& album, const QStringList& albumFiles,
                                  const QString& folder, const QStringList& names);
