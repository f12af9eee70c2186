#include "testsupport.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "generator/jpegcodec.h"

QString CorpusDir() {
  const QString dir = QStringLiteral(FOTOLOOM_CORPUS_DIR);
  return QDir(dir).exists() ? QDir(dir).canonicalPath() : QString();
}

QString CorpusFolder(const char* sub) {
  const QString base = CorpusDir();
  if (base.isEmpty()) return {};
  const QString folder = base + u'/' + QString::fromUtf8(sub);
  return QDir(folder).exists() ? folder : QString();
}

QByteArray MakeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality) {
  TPixelImage image = TPixelImage::Allocate(width, height);
  if (!rgb.empty()) {
    image.Pixels.assign(rgb.begin(), rgb.end());
  } else {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
        p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
        p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
        p[2] = 128;
      }
  }
  return EncodeJpeg(image, quality);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

void WriteFixtureJpeg(const QString& path, const FixtureMetadata& metadata, int width, int height) {
  WriteBytes(path, MakeJpeg(width, height));
  WriteMetadata(path, metadata);
}

TPhotograph& AddPhotograph(TAlbum& album, const QString& fileName, const QString& title,
                           const QString& caption) {
  TPhotograph& photograph = album.AddPhotograph(fileName);
  photograph.Title = title;
  photograph.Caption = caption;
  return photograph;
}

std::optional<FotoloomError> FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FotoloomError& error) {
    return error;
  }
  return std::nullopt;
}

QString ErrorMessageOf(const std::function<void()>& action) {
  const std::optional<FotoloomError> error = FailureOf(action);
  return error ? error->message() : QString();
}

TProcessResult RunProgram(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment, int timeoutMs) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {-1, QString(), QStringLiteral("timed out")};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}
