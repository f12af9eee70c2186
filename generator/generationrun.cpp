#include "generationrun.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "album/album.h"
#include "album/globalsettings.h"
#include "album/outputnames.h"
#include "generator/pagegenerator.h"
#include "generator/photogenerator.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"

TGenerationRun::TGenerationRun(TAlbum& album, const TGlobalSettings& globalSettings,
                               QString defaultBaseFolder)
    : Album(album),
      GlobalSettings(globalSettings),
      DefaultBaseFolder(std::move(defaultBaseFolder)) {}

TGenerationRun::~TGenerationRun() = default;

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
    questions.Inform(QStringLiteral("There are no photographs in this album to generate."));
    return TStartResult::Refused;
  }

  TAlbumSettings& settings = Album.Settings();
  if (!outputFolderField.trimmed().isEmpty()) {
    settings.SetOutputDirectory(outputFolderField);
  } else if (settings.OutputDirectory().isEmpty()) {
    settings.SetOutputDirectory(JoinFolder(DefaultBaseFolder, Album.AlbumFolderName()));
  }
  const QString folder = settings.OutputDirectory();

  if (confirm && QFileInfo(folder).isDir()) {
    const QString question =
        QStringLiteral(
            "The output folder \"%1\" already exists. Files in this folder may be overwritten. "
            "Are you sure you want to continue?")
            .arg(folder);
    if (!questions.AskYesNo(question)) return TStartResult::Declined;
  }

  if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
    throw FotoloomError(QStringLiteral("Could not create directory \"%1\"").arg(folder));
  }

  State_ = TState::Running;
  Phase = 0;
  Counter = 0;
  return TStartResult::Started;
}

void TGenerationRun::Stop() {
  if (State_ == TState::Running) State_ = TState::Stopped;
  PageGenerator.reset();
  PhotoGenerator.reset();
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
  const int count = Album.Photographs.Count();
  const QString folder = OutputDirectory();

  switch (Phase) {
    case 0:
      Prepare();
      Counter = 0;
      Phase = 1;
      break;
    case 1:
      if (Counter < count) {
        HandlePhotograph(Counter);
        ++Counter;
      } else {
        Phase = 2;
      }
      break;
    case 2:
      Counter = 0;
      ImageProgress_.Position = ImageProgress_.Maximum;
      Phase = 3;
      break;
    case 3:
      if (Counter < count) {
        WriteTextFile(folder + PageGenerator->PhotoPageFileName(Counter),
                      PageGenerator->BuildPhotoPage(Counter));
        ++Counter;
        ++PageProgress_.Position;
      } else {
        Phase = 4;
      }
      break;
    case 4:
      Counter = 1;
      Phase = 5;
      break;
    case 5:
      if (Counter <= PageCount) {
        WriteTextFile(folder + IndexPageFileName(Counter), PageGenerator->BuildIndexPage(Counter));
        ++Counter;
        ++PageProgress_.Position;
      } else {
        Phase = 6;
      }
      break;
    case 6:
      Counter = 0;
      PageProgress_.Position = PageProgress_.Maximum;
      Phase = 7;
      break;
    default:
      State_ = TState::Completed;
      PageGenerator.reset();
      PhotoGenerator.reset();
      break;
  }
}

void TGenerationRun::Prepare() {
  const int count = Album.Photographs.Count();
  PageCount = PageGenerator->PageCount();
  ImageProgress_ = {0, 2 * count};
  PageProgress_ = {0, PageCount + count};

  const QString folder = OutputDirectory();
  QStringList stylesheet = GlobalSettings.StylesheetTemplate;
  PageGenerator->RenderStylesheet(stylesheet);
  WriteTextFile(folder + QStringLiteral("main.css"), stylesheet);

  NameOutputFiles();

  Album.FileName = folder + Album.AlbumFolderName() + QStringLiteral(".alb");
  Album.Save();
}

void TGenerationRun::NameOutputFiles() {
  if (!GlobalSettings.SequentialNamingConvention) {
    Album.AssignOutputNames();
    return;
  }
  for (int i = 0; i < Album.Photographs.Count(); ++i) {
    Album.Photographs[i].OutputName = SequentialOutputName(i);
  }
}

void TGenerationRun::HandlePhotograph(int i) {
  const QString folder = OutputDirectory();
  const QString name = Album.Photographs[i].OutputName;
  const QString photoPath = folder + PhotoFileName(name);
  // Only the photograph decides: a thumbnail left alone beside it is kept with it.
  if (FileExists(photoPath) && !Album.Settings().OverwritePhotos) return;

  QByteArray thumbnail;
  const std::optional<QByteArray> photo = PhotoGenerator->GeneratePhoto(i, &thumbnail);
  if (!photo) return;
  WriteFileAtomically(photoPath, *photo);
  ++ImageProgress_.Position;
  WriteFileAtomically(folder + ThumbnailFileName(name), thumbnail);
  ++ImageProgress_.Position;
}
