#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "album/album.h"
#include "tools/metadatawriter.h"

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
