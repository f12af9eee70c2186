#include "generationrun.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include "album/album.h"
#include "album/globalsettings.h"
#include "album/outputnames.h"
#include "generator/outputchecks.h"
#include "generator/pagegenerator.h"
#include "generator/pagesahead.h"
#include "generator/photogenerator.h"
#include "generator/photoworkers.h"
#include "generator/runoutput.h"
#include "generator/updatemanifest.h"
#include "platform/files.h"
#include "platform/folderlock.h"
#include "platform/fotoloomerror.h"
#include "platform/makefolder.h"
#include "platform/replacefile.h"

namespace {

// Photographs whose images are handed to the workers ahead of the one being written (at the
// least; four per worker where there are more). Their headers are read when they are handed
// over, a short read each.
constexpr int kPhotographsAhead = 48;

}  // namespace

TGenerationRun::TGenerationRun(TAlbum& album, const TGlobalSettings& globalSettings,
                               QString defaultBaseFolder)
    : Album(album),
      GlobalSettings(globalSettings),
      DefaultBaseFolder(std::move(defaultBaseFolder)),
      WorkerCount_(DefaultPhotoWorkerCount()),
      MemoryBudget_(kDefaultPhotoMemoryBudget) {}

TGenerationRun::~TGenerationRun() {
  // No worker may outlive the run.
  Stop();
}

void TGenerationRun::SetWorkerCount(int count) {
  WorkerCount_ = std::max(count, 1);
}

bool TGenerationRun::NextStepReady() const {
  if (State_ != TState::Running || !Workers) return true;
  const int count = Album.Photographs.Count();
  switch (Phase) {
    case TPhase::Photographs:
      return Counter >= count || !Workers->Has(Counter) || Workers->IsDone(Counter);
    case TPhase::PhotoPages:
      return !PagesAhead || Counter >= count || PagesAhead->IsReady(Counter);
    case TPhase::IndexPages:
      return !PagesAhead || Counter > PageCount || PagesAhead->IsReady(count + Counter - 1);
    default:
      return true;
  }
}

QString TGenerationRun::OutputDirectory() const {
  return Album.Settings().OutputDirectory();
}

QString TGenerationRun::IndexPagePath() const {
  return OutputDirectory() + IndexPageFileName(1);
}

TGenerationRun::TStartResult TGenerationRun::Start(const QString& outputFolderField, bool confirm,
                                                   TQuestions& questions) {
  if (State_ != TState::Idle) return TStartResult::Started;
  if (Album.Photographs.IsEmpty()) {
    questions.Inform(QCoreApplication::translate(
                         "GenerationRun", "There are no photographs in this album to generate."),
                     TMessageIcon::Information);
    return TStartResult::Refused;
  }

  TAlbumSettings& settings = Album.Settings();
  const QString storedFolder = settings.OutputDirectory();
  if (!outputFolderField.trimmed().isEmpty()) {
    settings.SetOutputDirectory(outputFolderField);
  } else if (settings.OutputDirectory().isEmpty()) {
    settings.SetOutputDirectory(JoinFolder(DefaultBaseFolder, Album.AlbumFolderName()));
  }
  const QString folder = settings.OutputDirectory();
  // The resolved folder stays with the album whatever happens next, so a refused or declined run
  // must not leave it looking saved.
  if (folder != storedFolder) Album.SetModified();

  // Everything that would refuse the run is checked before the question and before the folder is
  // made, so a refused run has written nothing. The names are given here rather than in the
  // first step because the checks need them.
  CheckImageBoxes(settings);
  NameOutputFiles(Album, GlobalSettings.SequentialNamingConvention);
  AlbumCopyPath = folder + AlbumCopyFileName(Album);

  // The folder is taken before it is looked at, so that what the checks find stays so while the
  // run lasts; a folder still to be made is taken once it is made. A run that does not start
  // lets it go with these.
  std::unique_ptr<TFolderLock> lock;
  std::unique_ptr<TRunOutput> output;
  const auto claim = [&] {
    lock = ClaimOutputFolder(folder);
    output =
        Updating_
            ? MakeUpdatingOutput(
                  folder,
                  ImageShapingOf(settings, GlobalSettings, kPhotoQuality, kThumbnailQuality), Album)
            : MakeReplacingOutput(folder, Album);
  };
  const bool folderExists = QFileInfo(folder).isDir();
  if (folderExists) claim();
  CheckNoPhotographIsReplaced(Album, folder, FilesToWrite());
  CheckAlbumCopyMayReplace(Album, folder, AlbumCopyPath);

  if (confirm && folderExists) {
    const QString question =
        QStringLiteral(
            "The output folder \"%1\" already exists. Files in this folder may be overwritten. "
            "Are you sure you want to continue?")
            .arg(folder);
    if (!questions.AskYesNo(question, TMessageIcon::None)) return TStartResult::Declined;
  }

  const QString reason = MakeFolderPath(folder);
  if (!reason.isEmpty()) {
    throw FotoloomError(
        QCoreApplication::translate("GenerationRun", "Could not create directory \"%1\". %2")
            .arg(folder, reason));
  }
  if (!lock) claim();
  Lock = std::move(lock);
  Output = std::move(output);
  Album.Identity = Output->AlbumIdentity();
  Failures_.clear();
  Warnings_.clear();
  RemovedFiles_.clear();
  RemovalWarnings_.clear();

  State_ = TState::Running;
  Phase = TPhase::Prepare;
  Counter = 0;
  return TStartResult::Started;
}

void TGenerationRun::Stop() {
  const bool wasRunning = State_ == TState::Running;
  if (wasRunning) State_ = TState::Stopped;
  ReleaseWorkers();
  PageGenerator.reset();
  PhotoGenerator.reset();
  Output.reset();
  Lock.reset();
  if (wasRunning) ReturnFreedMemory();
}

void TGenerationRun::Step() {
  if (State_ != TState::Running) return;
  const TRunProgress images = ImageProgress_;
  const TRunProgress pages = PageProgress_;
  try {
    DoStep();
  } catch (...) {
    // A failed step ends the run where it stands; the caller shows the message.
    Stop();
    throw;
  }
  if (Listener && (images != ImageProgress_ || pages != PageProgress_)) {
    Listener->ProgressChanged(*this);
  }
  if (State_ == TState::Completed && Listener) Listener->Finished(*this);
}

void TGenerationRun::DoStep() {
  if (!PageGenerator) PageGenerator = std::make_unique<TAlbumPageGenerator>(Album, GlobalSettings);
  if (!PhotoGenerator) {
    PhotoGenerator = std::make_unique<TAlbumPhotoGenerator>(Album, GlobalSettings);
  }
  switch (Phase) {
    case TPhase::Prepare:
      StepPrepare();
      break;
    case TPhase::Photographs:
      StepPhotographs();
      break;
    case TPhase::ImagesDone:
      StepImagesDone();
      break;
    case TPhase::PhotoPages:
      StepPhotoPages();
      break;
    case TPhase::IndexPagesStart:
      StepIndexPagesStart();
      break;
    case TPhase::IndexPages:
      StepIndexPages();
      break;
    case TPhase::PagesDone:
      StepPagesDone();
      break;
    case TPhase::Finish:
      StepFinish();
      break;
  }
}

void TGenerationRun::StepPrepare() {
  const int count = Album.Photographs.Count();
  PageCount = PageGenerator->PageCount();
  ImageProgress_ = {0, 2 * count};
  PageProgress_ = {0, PageCount + count};

  // With the folder taken, no write of another run is under way there: a temporary file is a
  // killed run's, and would otherwise stay for mirroring tools to upload.
  RemoveLeftoverTemporaryFiles(OutputDirectory());

  Output->WriteTextFile(StylesheetFileName(),
                        PageGenerator->Stylesheet(GlobalSettings.StylesheetTemplate));

  // The output names were given by Start, which checked them against the photographs. The copy
  // becomes the album's file only once it is written, so a failed write leaves the album named
  // and modified as it was.
  const QString albumFile = Album.FileName;
  Album.FileName = AlbumCopyPath;
  try {
    Output->SaveAlbumCopy(Album);
  } catch (...) {
    Album.FileName = albumFile;
    throw;
  }

  Counter = 0;
  Phase = TPhase::Photographs;
  ImagePlans.assign(static_cast<std::size_t>(count), TImagePlan::Undecided);
  if (WorkerCount_ > 1) {
    Workers = std::make_unique<TPhotoWorkers>(WorkerCount_, MemoryBudget_);
    NextToSubmit = 0;
    SubmitAhead();
    // Queued after the images in view and with no work of their own, the pages are built when a
    // worker would otherwise wait: between images, and while the last ones are finished.
    PagesAhead = std::make_unique<TPagesAhead>(Album, GlobalSettings, *Workers);
  }
}

void TGenerationRun::ReleaseWorkers() {
  if (!Workers) return;
  // What is queued is dropped and what is under way finished before the pages it writes go.
  Workers->Cancel();
  PeakHeldEstimate_ = std::max(PeakHeldEstimate_, Workers->PeakHeldBytes());
  PagesAhead.reset();
  Workers.reset();
}

void TGenerationRun::StepPhotographs() {
  if (Counter < Album.Photographs.Count()) {
    SubmitAhead();
    HandlePhotograph(Counter);
    ++Counter;
  } else {
    Phase = TPhase::ImagesDone;
  }
}

void TGenerationRun::StepImagesDone() {
  Counter = 0;
  ImageProgress_.Position = ImageProgress_.Maximum;
  Phase = TPhase::PhotoPages;
}

void TGenerationRun::StepPhotoPages() {
  if (Counter < Album.Photographs.Count()) {
    Output->WriteTextFile(
        PageGenerator->PhotoPageFileName(Counter),
        PagesAhead ? PagesAhead->Take(Counter) : PageGenerator->BuildPhotoPage(Counter));
    ++Counter;
    ++PageProgress_.Position;
  } else {
    Phase = TPhase::IndexPagesStart;
  }
}

void TGenerationRun::StepIndexPagesStart() {
  Counter = 1;
  Phase = TPhase::IndexPages;
}

void TGenerationRun::StepIndexPages() {
  if (Counter <= PageCount) {
    Output->WriteTextFile(IndexPageFileName(Counter),
                          PagesAhead ? PagesAhead->Take(Album.Photographs.Count() + Counter - 1)
                                     : PageGenerator->BuildIndexPage(Counter));
    ++Counter;
    ++PageProgress_.Position;
  } else {
    Phase = TPhase::PagesDone;
  }
}

void TGenerationRun::StepPagesDone() {
  ReleaseWorkers();
  Counter = 0;
  PageProgress_.Position = PageProgress_.Maximum;
  Phase = TPhase::Finish;
}

void TGenerationRun::StepFinish() {
  // Removing and recording come last, once everything this run makes is in place. What was
  // removed is known even when the manifest then cannot be written.
  TRemoval removal = Output->Prune(Album);
  RemovedFiles_ = std::move(removal.Removed);
  RemovalWarnings_ = std::move(removal.Warnings);
  Output->Finish();
  State_ = TState::Completed;
  ReleaseWorkers();
  PageGenerator.reset();
  PhotoGenerator.reset();
  Output.reset();
  Lock.reset();
  ReturnFreedMemory();
}

QStringList TGenerationRun::FilesToWrite() const {
  const QString folder = OutputDirectory();
  const int count = Album.Photographs.Count();
  QStringList files{folder + StylesheetFileName(), AlbumCopyPath};
  files.reserve(3 * static_cast<qsizetype>(count) + 2);
  for (int i = 0; i < count; ++i) {
    const QString& name = Album.Photographs[i].OutputName;
    files << folder + PhotoFileName(name) << folder + ThumbnailFileName(name);
  }
  for (int i = 0; i < count; ++i)
    files << folder + PhotoPageFileName(Album.Photographs[i].OutputName);
  const int pages = IndexPageCount(
      count, PhotosPerPage(Album.Settings().ThumbnailRows, Album.Settings().ThumbnailCols));
  for (int n = 1; n <= pages; ++n) files << folder + IndexPageFileName(n);
  if (Updating_) files << JoinFolder(folder, QString::fromUtf16(kUpdateManifestName));
  return files;
}

TGenerationRun::TImagePlan TGenerationRun::ImagePlan(int i) {
  TImagePlan& plan = ImagePlans[static_cast<std::size_t>(i)];
  if (plan != TImagePlan::Undecided) return plan;
  const TPhotograph& photograph = Album.Photographs[i];
  const QString folder = OutputDirectory();
  if (Output->ImagesUnchanged(photograph)) {
    plan = TImagePlan::Unchanged;
  } else if (photograph.Missing()) {
    plan = TImagePlan::Left;
  } else if (Album.Settings().OverwritePhotos ||
             !FileExists(folder + PhotoFileName(photograph.OutputName))) {
    plan = TImagePlan::Made;
  } else {
    // An existing photograph is kept when asked; its thumbnail is made when it is missing (a run
    // stopped between the two writes), since the pages link to it. A photograph that has to be
    // made always gets a new thumbnail, so that the two show the same picture.
    plan = FileExists(folder + ThumbnailFileName(photograph.OutputName))
               ? TImagePlan::Left
               : TImagePlan::ThumbnailMade;
  }
  return plan;
}

void TGenerationRun::SubmitAhead() {
  if (!Workers) return;
  // Far enough ahead that the workers find small photographs to make beside a large one that
  // takes most of the budget, and can start the large ones early rather than leave one to
  // finish alone at the end; the budget keeps what they hold, finished images included, within
  // bounds. The photograph the next step writes goes first, so that the files are written as
  // the images come rather than all at the end.
  const int ahead = std::max(kPhotographsAhead, 4 * WorkerCount_);
  const int limit = std::min(Album.Photographs.Count(), Counter + ahead);
  struct TQueued {
    int Key;
    TPhotoJob Job;
    TPhotoJobEstimate Estimate;
  };
  std::vector<TQueued> queued;
  for (; NextToSubmit < limit; ++NextToSubmit) {
    const TImagePlan plan = ImagePlan(NextToSubmit);
    if (plan != TImagePlan::Made && plan != TImagePlan::ThumbnailMade) continue;
    Output->StampSource(NextToSubmit, Album.Photographs[NextToSubmit]);
    TPhotoJob job = PhotoGenerator->Job(NextToSubmit, true);
    const TPhotoJobEstimate estimate = EstimatePhotoJob(job);
    queued.push_back({NextToSubmit, std::move(job), estimate});
  }
  // The photograph the next step writes first, then the costliest, so that an idle worker does
  // not take the first one handed over before those are there.
  Workers->Prefer(Counter);
  std::stable_sort(queued.begin(), queued.end(), [&](const TQueued& a, const TQueued& b) {
    if ((a.Key == Counter) != (b.Key == Counter)) return a.Key == Counter;
    return TPhotoWorkers::Costlier(a.Estimate, b.Estimate);
  });
  for (TQueued& q : queued) Workers->Submit(q.Key, std::move(q.Job), q.Estimate);
}

TPhotoImages TGenerationRun::TakeImages(int i) {
  if (Workers && Workers->Has(i)) return Workers->Take(i);
  Output->StampSource(i, Album.Photographs[i]);
  return GeneratePhotoImages(PhotoGenerator->Job(i, true));
}

std::optional<TPhotoImages> TGenerationRun::TryTakeImages(int i) {
  try {
    return TakeImages(i);
  } catch (const FotoloomError& error) {
    if (!KeepGoing_) throw;
    Failures_.push_back({Album.Photographs[i].FileName(), error.message()});
    if (Listener) Listener->PhotographFailed(*this, Failures_.back());
    return std::nullopt;
  }
}

void TGenerationRun::WarnEndsEarly(int i) {
  const QString& file = Album.Photographs[i].FileName();
  Warnings_.push_back({file, EndsEarlyMessage(file)});
  if (Listener) Listener->PhotographWarning(*this, Warnings_.back());
}

void TGenerationRun::HandlePhotograph(int i) {
  const TPhotograph& photograph = Album.Photographs[i];
  const QString& name = photograph.OutputName;
  const TImagePlan plan = ImagePlan(i);
  if (plan == TImagePlan::Unchanged) {
    // The images kept show the photograph as incomplete as when they were made.
    if (Output->RecordKept(photograph)) WarnEndsEarly(i);
    ImageProgress_.Position += 2;
    return;
  }
  if (plan == TImagePlan::Left) {
    Output->RecordLeft(photograph);
    return;
  }

  const std::optional<TPhotoImages> images = TryTakeImages(i);
  if (!images || !images->Photo) {
    Output->RecordLeft(photograph);
    return;
  }
  if (plan == TImagePlan::Made) {
    Output->WriteImage(PhotoFileName(name), *images->Photo);
    ++ImageProgress_.Position;
  }
  Output->WriteImage(ThumbnailFileName(name), images->Thumbnail);
  ++ImageProgress_.Position;
  if (images->EndsEarly) WarnEndsEarly(i);
  if (plan == TImagePlan::Made) {
    Output->RecordMade(i, photograph, images->Photo->size(), images->Thumbnail.size(),
                       images->EndsEarly);
  } else {
    Output->RecordThumbnailMade(photograph);
  }
}
