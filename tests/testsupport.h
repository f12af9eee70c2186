#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "album/album.h"
#include "platform/fotoloomerror.h"
#include "platform/productinfo.h"
#include "tools/metadatawriter.h"

// Shows QString values readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// The FotoloomError that action throws, or std::nullopt when it returns normally. Any other
// exception passes through.
std::optional<FotoloomError> FailureOf(const std::function<void()>& action);

// The message of the FotoloomError that action throws, or an empty string when it returns
// normally.
QString ErrorMessageOf(const std::function<void()>& action);

// What a program run as a separate process did: its exit code (-1 when it crashed or timed out)
// and its standard output and error as UTF-8.
struct TProcessResult {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

// Runs program and waits for it; one that has not finished after timeoutMs is killed, so that a
// hang fails the test instead of stalling the suite, and gives Err "timed out".
TProcessResult RunProgram(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeoutMs = 120000);

#ifdef FOTOLOOM_CLI_PATH
// Runs fotoloom-cli as scripts and users run it.
inline TProcessResult RunCli(
    const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  return RunProgram(QStringLiteral(FOTOLOOM_CLI_PATH), arguments, environment);
}
#endif

// The shared test corpus beside the project, or an empty string when it is absent.
QString CorpusDir();

// The folder `sub` of the corpus, or an empty string when it is absent.
QString CorpusFolder(const char* sub);

// Declares `const QString name` holding the corpus folder `sub` (e.g. "photos") and skips the
// current test when that folder is absent.
#define FOTOLOOM_REQUIRE_CORPUS(name, sub) \
  const QString name = CorpusFolder(sub);  \
  if (name.isEmpty()) GTEST_SKIP() << "test corpus folder " sub " is not present"

// A baseline JPEG of the given size; pixels are RGB triples row by row, or a gradient when
// empty.
QByteArray MakeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb = {},
                    int quality = 90);

// A progressive JPEG of the given size (the library's simple progression, 4:2:0), a gradient
// with some texture so that its scans are not empty.
QByteArray MakeProgressiveJpeg(int width, int height);

// jpeg with segments of metadata (APP2, as colour profiles are stored) of total bytes put in
// after its start marker, ahead of everything a decoder needs; decoders skip them.
QByteArray WithSegmentsAhead(const QByteArray& jpeg, int total);

// How a four-component JPEG stores its inks.
enum class TCmykForm {
  Photoshop,      // CMYK, inverted inks, Adobe marker (transform 0), as Photoshop writes it
  PlainCmyk,      // CMYK, inks as they are, no Adobe marker
  PhotoshopYcck,  // YCCK (Adobe transform 2) from inverted inks
};

// A JPEG of the given size from CMYK pixels (four ink bytes each, 255 = full ink, row by row),
// stored in the given form, quality 100.
QByteArray MakeCmykJpeg(int width, int height, const std::vector<std::uint8_t>& inks,
                        TCmykForm form);

// Metadata written into a fixture JPEG with Exiv2.
using FixtureMetadata = TMetadataFields;

// Writes a small JPEG with the given metadata to path.
void WriteFixtureJpeg(const QString& path, const FixtureMetadata& metadata, int width = 16,
                      int height = 12);

// Appends a photograph with SetFileName(fileName), then the given title and caption.
TPhotograph& AddPhotograph(TAlbum& album, const QString& fileName, const QString& title = {},
                           const QString& caption = {});

// Writes bytes to path (creating or replacing the file).
void WriteBytes(const QString& path, const QByteArray& bytes);

// SHA-256 of every regular file below folder, by path. Pipes, devices and links are left alone
// (reading a pipe would block); a huge sparse file is told by its size and time instead.
std::map<std::string, std::string> Checksums(const QString& folder);

// Makes the file at path immutable (chattr +i: it can be neither changed nor removed) while the
// object lives. Only root may, on file systems that keep the flag; IsImmutable() tells whether
// it worked, so that a test can skip.
class TImmutableFile {
 public:
  explicit TImmutableFile(const QString& path);
  ~TImmutableFile();
  TImmutableFile(const TImmutableFile&) = delete;
  TImmutableFile& operator=(const TImmutableFile&) = delete;
  bool IsImmutable() const { return Immutable; }

 private:
  const QString Path;
  bool Immutable = false;
};

// The addresses of a build that names them: the ones every page and window used before a build
// could leave them out.
TProductAddresses ExampleProductAddresses();

// Makes the program behave as a build with the given addresses while it lives (see
// UseProductAddresses), then as before.
class TScopedProductAddresses {
 public:
  explicit TScopedProductAddresses(TProductAddresses addresses);
  ~TScopedProductAddresses();
  TScopedProductAddresses(const TScopedProductAddresses&) = delete;
  TScopedProductAddresses& operator=(const TScopedProductAddresses&) = delete;

 private:
  TProductAddresses Earlier;
};
