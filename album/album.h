#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "album/albumsettings.h"
#include "album/photographlist.h"

// Whether text can be an album's Identity: 1 to 64 ASCII letters, digits, "-" and "_".
bool IsAlbumIdentity(const QString& text);

// The document the user edits: photographs in album order, a title and description, the
// generation settings and the path of the album data file.
class TAlbum {
 public:
  TAlbum();
  ~TAlbum();

  TPhotographList Photographs;
  QString Title = QStringLiteral("Untitled Album");
  QString Description = QStringLiteral("Various photographs that I'd like to share on the Web.");
  // Path of the album data file; set by the caller before Load or Save.
  QString FileName;
  // What tells this album from any other across retitling and Save As, so that an output folder
  // knows which album it holds: a random token (see IsAlbumIdentity) that the first updating
  // generation run gives an album without one. Stored in the album file when not empty; an
  // album that never had one is saved exactly as before.
  QString Identity;

  TAlbumSettings& Settings() { return *Settings_; }
  const TAlbumSettings& Settings() const { return *Settings_; }

  // True while the album has no unsaved changes.
  bool Saved() const { return Saved_; }
  void SetModified() { Saved_ = false; }
  // For an editor that has taken back every change made since the album was last saved or
  // loaded: the album is as its file holds it again.
  void SetUnmodified() { Saved_ = true; }

  bool HasMissingPhotos() const;

  // A photograph FindMissing gave another file, and what it had before (TPhotograph::FileState).
  struct TRelocation {
    TPhotograph* Photograph = nullptr;
    TPhotograph::TFileState Before;
  };
  // Gives every missing photograph the file of its name in folder (SetFileName, so its metadata,
  // title and caption are read from that file), whether that file is there or not: one that is
  // not stays missing, under its new path. Photographs whose files are there are left alone.
  // Returns the photographs it changed, in album order. Never fails.
  std::vector<TRelocation> FindMissing(const QString& folder);

  // Appends a photograph of the file at path and returns it: its metadata is read and its title
  // and caption are taken from the file's IPTC data (SetFileName). A path with no file behind it
  // gives a missing photograph. The rotation is the one the file's EXIF Orientation asks for
  // (RotationForExifOrientation). Leaves the modified state alone; the caller decides. A path the
  // album file could not give back (see FileNameProblem in platform/filenames.h: not valid UTF-8,
  // a control character) is refused with "Cannot add photograph "PATH". REASON", PATH shown by
  // PrintablePath, and nothing is added.
  TPhotograph& AddPhotograph(const QString& path);

  // Reorder the photographs with the album's quicksort (not stable).
  void SortByTitle();
  void SortByFileName();
  void SortByDate();
  void ReverseOrder();

  // A name made of the title's ASCII letters, underscores and (not leading) digits, letter case
  // kept; "MyAlbum" when nothing remains. Asking for it changes nothing.
  QString AlbumFolderName() const;

  // Gives every photograph a unique OutputName derived from its title or file name. Names are
  // unique without regard to letter case, and no photograph's files (NAME.jpg, NAME_small.jpg,
  // NAME.html) collide with another photograph's files or with the album's index pages.
  void AssignOutputNames();

  // Writes the album data file to FileName atomically and then sets Saved: when writing fails
  // the file that was there stays intact, a FotoloomError names the file and the reason, and
  // the album stays as modified as it was.
  void Save();

  // Save to path, which becomes FileName only once the file is written: after a failure the
  // album keeps its earlier FileName and its modified state.
  void SaveAs(const QString& path);

  // Save for a file the program names itself (the album copy of a generation run): whatever
  // stands at FileName is replaced, a symbolic link included, instead of being written through.
  void SaveReplacingFile();
  // SaveReplacingFile that leaves a file already holding exactly these bytes untouched.
  void SaveReplacingFileIfChanged();

  // Resets the album (defaults for the settings, no photographs, empty title, description and
  // identity, Saved true) and reads FileName: the INI form when the first byte is "[", XML
  // otherwise. Fails with a FotoloomError (album/albumfile.h, ReadAlbumFile); the album then holds
  // what was read before the failure.
  void Load();

 private:
  std::unique_ptr<TAlbumSettings> Settings_;
  bool Saved_ = true;
};
