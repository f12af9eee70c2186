#pragma once

#include <memory>

#include <QString>

#include "platform/files.h"
#include "platform/questions.h"

class TAlbum;
class TGlobalSettings;
class TAlbumPageGenerator;
class TAlbumPhotoGenerator;

// A position and its maximum; the minimum is always 0.
struct TRunProgress {
  int Position = 0;
  int Maximum = 0;
  bool operator==(const TRunProgress&) const = default;
};

class TGenerationRun;

// Whoever shows a run: called from inside Step, on the thread that calls Step.
class TGenerationRunListener {
 public:
  virtual ~TGenerationRunListener() = default;
  // The image or the page progress of the run has changed.
  virtual void ProgressChanged(const TGenerationRun& run) = 0;
  // The last step has been done: every file of the album is written.
  virtual void Finished(const TGenerationRun& run) = 0;
};

// One generation of an album into its output folder, done in small steps so that a window can
// repaint between them: the stylesheet and the album copy, then every photograph and its
// thumbnail, then every photo page, then the index pages. Writes only into the output folder;
// files written before a failure stay there.
class TGenerationRun {
 public:
  enum class TStartResult {
    Started,
    Refused,   // the album has no photographs; the user has been told
    Declined,  // the user answered No to overwriting an existing folder
  };

  // album and globalSettings must outlive the run. defaultBaseFolder is where the default output
  // folder is made (normally DesktopFolder(), taken when the wizard opens).
  TGenerationRun(TAlbum& album, const TGlobalSettings& globalSettings,
                 QString defaultBaseFolder = DesktopFolder());
  ~TGenerationRun();
  TGenerationRun(const TGenerationRun&) = delete;
  TGenerationRun& operator=(const TGenerationRun&) = delete;

  // Receives progress and completion; nullptr for none. Not owned.
  void SetListener(TGenerationRunListener* listener) { Listener = listener; }

  // Resolves and creates the output folder and makes the run ready for its first Step.
  // outputFolderField is the folder the user typed (blank: the stored folder, or else the default
  // base folder joined with the album's folder name); when confirm is set and the folder exists,
  // the user is asked whether to go on. The album's OutputDirectory stays resolved whatever the
  // outcome. Fails with "Could not create directory "FOLDER"" when the folder cannot be made.
  // Calling it again once started does nothing and returns Started.
  TStartResult Start(const QString& outputFolderField, bool confirm, TQuestions& questions);

  // Does one unit of work. Does nothing before Start, after the last step and after a failure or
  // Stop. A failure (a photograph that cannot be read, a file that cannot be written) propagates
  // as a FotoloomError and leaves the run stopped where it was.
  void Step();

  // Ends the run at once and releases the generators; what was written stays. Safe at any time.
  void Stop();

  // True from a successful Start until the last step, a failure or Stop.
  bool Running() const { return State_ == TState::Running; }
  // True once the last step has been done.
  bool Completed() const { return State_ == TState::Completed; }

  // Photographs and thumbnails written: maximum twice the number of photographs.
  TRunProgress ImageProgress() const { return ImageProgress_; }
  // Photo pages and index pages written: maximum photographs plus index pages.
  TRunProgress PageProgress() const { return PageProgress_; }

  // Where the run writes, ending in "/"; the album's OutputDirectory.
  QString OutputDirectory() const;
  // The first index page of the generated album.
  QString IndexPagePath() const;

 private:
  enum class TState { Idle, Running, Completed, Stopped };

  void DoStep();
  void Prepare();
  void HandlePhotograph(int i);
  void NameOutputFiles();

  TAlbum& Album;
  const TGlobalSettings& GlobalSettings;
  const QString DefaultBaseFolder;
  TGenerationRunListener* Listener = nullptr;

  TState State_ = TState::Idle;
  int Phase = 0;
  int Counter = 0;
  int PageCount = 0;
  TRunProgress ImageProgress_;
  TRunProgress PageProgress_;
  std::unique_ptr<TAlbumPageGenerator> PageGenerator;
  std::unique_ptr<TAlbumPhotoGenerator> PhotoGenerator;
};
