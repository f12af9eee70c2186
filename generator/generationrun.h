#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/files.h"
#include "platform/questions.h"

class TAlbum;
class TGlobalSettings;
class TAlbumPageGenerator;
class TAlbumPhotoGenerator;
class TFolderLock;
class TPagesAhead;
class TPhotoWorkers;
class TRunOutput;
struct TPhotoImages;

// A position and its maximum; the minimum is always 0.
struct TRunProgress {
  int Position = 0;
  int Maximum = 0;
  bool operator==(const TRunProgress&) const = default;
};

// A photograph a run could not make images of, and why.
struct TPhotographFailure {
  QString FileName;
  QString Message;  // names the file
  bool operator==(const TPhotographFailure&) const = default;
};

// A photograph whose images a run made, or kept, although something is wrong with them, and
// what.
struct TPhotographWarning {
  QString FileName;
  QString Message;  // names the file
  bool operator==(const TPhotographWarning&) const = default;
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
  // A run that keeps going could not make the images of a photograph and went on without them.
  virtual void PhotographFailed(const TGenerationRun& run, const TPhotographFailure& failure) {
    (void)run;
    (void)failure;
  }
  // The images of a photograph show it incomplete: its file ends early (EndsEarlyMessage in
  // generator/photogenerator.h). Said when its images are written, or kept by an updating run.
  virtual void PhotographWarning(const TGenerationRun& run, const TPhotographWarning& warning) {
    (void)run;
    (void)warning;
  }
};

// One generation of an album into its output folder, done in small steps so that a window can
// repaint between them: the stylesheet and the album copy, then every photograph and its
// thumbnail, then every photo page, then the index pages. Writes only into the output folder;
// files written before a failure stay there.
//
// What the run may replace there: its own files from an earlier run (stylesheet, photographs,
// thumbnails, pages) and an earlier copy of this album. It never replaces a source photograph of
// the album, nor another album data file: the album copy (ALBUMFOLDERNAME.alb) replaces only
// the album's own file or a copy that a run wrote into this folder (one whose stored output
// folder is this folder); anything else there refuses the run at Start, and the user renames the
// file or picks another folder. Every file is written beside its place and renamed over it, so a
// symbolic link standing at a generated file's path is replaced, never written through.
//
// One run at a time owns an output folder: from Start until the run ends (completed, failed or
// stopped) it holds the folder's lock (platform/folderlock.h), and a run that finds it held is
// refused at Start. Holding it, the run removes the temporary files that runs killed mid-write
// left there.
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

  // How many threads make the photographs' images ahead of the steps that write them (values
  // below 1 count as 1). With 1 every image is made in its own step on the thread that calls
  // Step; with more, photographs ahead of the current one are made on worker threads from
  // values copied from the album, the costliest in view first, and each image step writes one
  // finished result. Either way the run writes the same files, in the same order, with the same
  // progress and messages.
  // Default: one per processor the process may use (DefaultPhotoWorkerCount). Read at the
  // first step.
  void SetWorkerCount(int count);
  int WorkerCount() const { return WorkerCount_; }

  // With more than one worker: the memory the workers' image work may hold at once, by the
  // estimates made from each photograph's header (see TPhotoWorkers); a photograph that needs
  // more is made alone. The photo pages and index pages are then built on the workers too,
  // ahead of their steps. The album must not change while the run is running. Default:
  // kDefaultPhotoMemoryBudget. Read at the first step.
  void SetMemoryBudget(std::int64_t bytes) { MemoryBudget_ = bytes; }
  std::int64_t MemoryBudget() const { return MemoryBudget_; }
  // The most that the estimates of the image work under way and the images waiting to be
  // written added up to, once the workers are done (0 without workers).
  std::int64_t PeakHeldEstimate() const { return PeakHeldEstimate_; }

  // With keepGoing, a photograph that cannot be read or decoded does not stop the run: it is
  // reported to the listener, gets no images in this run (its page is made as for a missing
  // photograph's) and is listed in Failures. A file that cannot be written still stops the run.
  // Default: off. Read at every image step.
  void SetKeepGoing(bool keepGoing) { KeepGoing_ = keepGoing; }
  const std::vector<TPhotographFailure>& Failures() const { return Failures_; }

  // Every warning given to the listener's PhotographWarning so far, in the album's order.
  const std::vector<TPhotographWarning>& PhotographWarnings() const { return Warnings_; }

  // With updating, the run makes only what changed since the run before it into the same
  // folder, as the manifest that run left there records (generator/updatemanifest.h): a
  // photograph whose source, rotation and shaping settings are as recorded and whose two images
  // still stand as written is not decoded again; every file is written only when its bytes
  // differ from the file there; files the earlier run wrote that this one does not are removed
  // when they still stand as written (never a source photograph, nor an album file that is not
  // an earlier copy made in this folder or that an album was opened from); and the new manifest
  // is written last (see MakeUpdatingOutput in generator/runoutput.h). The folder must not hold
  // another album's update (see TUpdateTracker::Claim); an album without an Identity gets one. A
  // missing or damaged manifest gives a full run that removes nothing. Default: off. Read at Start.
  void SetUpdating(bool updating) { Updating_ = updating; }
  // The names of the files an updating run removed, once it has removed them: after the last
  // step, also when writing the manifest then failed.
  const QStringList& RemovedFiles() const { return RemovedFiles_; }
  // What an updating run has to say about the earlier run's files it kept, one sentence each
  // (see TRemoval in generator/updatemanifest.h); ready with RemovedFiles.
  const QStringList& RemovalWarnings() const { return RemovalWarnings_; }

  // Resolves and creates the output folder and makes the run ready for its first Step.
  // outputFolderField is the folder the user typed (blank: the stored folder, or else the default
  // base folder joined with the album's folder name); when confirm is set and the folder exists,
  // the user is asked whether to go on. The album's OutputDirectory stays resolved whatever the
  // outcome. Gives every photograph its OutputName. Before anything is asked or written it fails
  // (see generator/outputchecks.h) on a photo or thumbnail box below 1 x 1, when another run
  // holds the folder, when an updating run finds another album's update there, on a generated
  // file that would replace a source photograph, and on a file that the album copy must not
  // replace. Fails with "Could not create directory "FOLDER". REASON" when the folder cannot be
  // made.
  // Calling it again once started does nothing and returns Started.
  TStartResult Start(const QString& outputFolderField, bool confirm, TQuestions& questions);

  // Does one unit of work. Does nothing before Start, after the last step and after a failure or
  // Stop. A failure (a photograph that cannot be read, a file that cannot be written) propagates
  // as a FotoloomError and leaves the run stopped where it was.
  void Step();

  // Ends the run at once: drops the image work not yet started, waits for the work under way
  // and releases the generators; what was written stays. Safe at any time.
  void Stop();

  // False only when the next Step would wait for a worker to finish the images of the
  // photograph it writes. A caller that must not block (a window's timer) steps only when this
  // is true; one that may block (the command line, tests) can step at once.
  bool NextStepReady() const;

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
  // What the run does with one photograph's images.
  enum class TImagePlan : std::uint8_t {
    Undecided,
    Unchanged,      // an updating run keeps the earlier run's images as they stand
    Left,           // none: the photograph is missing, or its image and thumbnail are kept
    Made,           // a new image and thumbnail
    ThumbnailMade,  // the image there is kept; the thumbnail missing beside it is made
  };
  // The phases in the order a run goes through them; each Step does one unit of the current
  // phase. A phase that loops takes one more step to see that its last item is done.
  enum class TPhase {
    Prepare,          // the stylesheet and the album copy
    Photographs,      // one photograph and its thumbnail per step
    ImagesDone,       // the image progress is full
    PhotoPages,       // one photo page per step
    IndexPagesStart,  // the index pages are counted from 1
    IndexPages,       // one index page per step
    PagesDone,        // the page progress is full
    Finish,           // the generators are released and the run is completed
  };

  void DoStep();
  void StepPrepare();
  void StepPhotographs();
  void StepImagesDone();
  void StepPhotoPages();
  void StepIndexPagesStart();
  void StepIndexPages();
  void StepPagesDone();
  void StepFinish();
  void HandlePhotograph(int i);
  // The images of photograph i, or nothing when they could not be made and the run keeps going.
  std::optional<TPhotoImages> TryTakeImages(int i);
  // Tells the listener that photograph i's images are made from a file that ends early.
  void WarnEndsEarly(int i);
  // What becomes of photograph i's images: decided once, when its work is handed to the workers
  // or when its step comes, whichever is first, and kept for the rest of the run.
  TImagePlan ImagePlan(int i);
  // Hands the image work of the next photographs to the workers, a bounded number ahead.
  void SubmitAhead();
  TPhotoImages TakeImages(int i);
  // Cancels the workers' work, releases the pages built ahead and then the workers.
  void ReleaseWorkers();
  // Every file the run will write, as full paths, in the order it writes them.
  QStringList FilesToWrite() const;

  TAlbum& Album;
  const TGlobalSettings& GlobalSettings;
  const QString DefaultBaseFolder;
  QString AlbumCopyPath;
  TGenerationRunListener* Listener = nullptr;

  TState State_ = TState::Idle;
  TPhase Phase = TPhase::Prepare;
  int Counter = 0;
  int PageCount = 0;
  TRunProgress ImageProgress_;
  TRunProgress PageProgress_;
  std::unique_ptr<TAlbumPageGenerator> PageGenerator;
  std::unique_ptr<TAlbumPhotoGenerator> PhotoGenerator;
  int WorkerCount_;
  std::int64_t MemoryBudget_;
  std::int64_t PeakHeldEstimate_ = 0;
  std::unique_ptr<TPhotoWorkers> Workers;
  std::unique_ptr<TPagesAhead> PagesAhead;  // after Workers: released before them
  int NextToSubmit = 0;  // the first photograph not yet considered for the workers
  bool KeepGoing_ = false;
  std::vector<TPhotographFailure> Failures_;
  std::vector<TPhotographWarning> Warnings_;
  bool Updating_ = false;
  std::unique_ptr<TFolderLock> Lock;
  // Replacing or updating, chosen at Start.
  std::unique_ptr<TRunOutput> Output;
  std::vector<TImagePlan> ImagePlans;
  QStringList RemovedFiles_;
  QStringList RemovalWarnings_;
};
