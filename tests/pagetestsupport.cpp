#include "pagetestsupport.h"

#include "platform/files.h"
#include "testsupport.h"

TPageTestAlbum::TPageTestAlbum() {
  // Tests set the options they need; the settings store may hold anything.
  Global.AllowHTML = false;
  Global.SuppressFilenameTitles = false;
  Global.SequentialNamingConvention = false;
}

TPhotograph& TPageTestAlbum::Add(const QString& fileName, const QString& title,
                                 const QString& caption, bool missing, const QString& outputName) {
  const QString path = Dir.filePath(fileName);
  if (!missing) WriteBytes(path, MakeJpeg(8, 6));
  auto photograph = std::make_unique<TPhotograph>();
  photograph->SetFileName(path);
  photograph->Title = title;
  photograph->Caption = caption;
  photograph->OutputName =
      outputName.isEmpty() ? FileNameWithoutExtension(fileName).toLower() : outputName;
  return Album.Photographs.Append(std::move(photograph));
}

void TPageTestAlbum::AddNumbered(int count) {
  for (int k = 0; k < count; ++k) {
    Add(QStringLiteral("p%1.jpg").arg(k), QStringLiteral("Photo %1").arg(k));
  }
}

QByteArray WithCrLf(const char* text) {
  return QByteArray(text).replace("\n", "\r\n");
}
