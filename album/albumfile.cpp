// TAlbum::Save and TAlbum::Load: writing the XML album data file and choosing the reader.

#include <QBuffer>
#include <QXmlStreamWriter>

#include "album/album.h"
#include "album/albumfilecheck.h"
#include "platform/files.h"
#include "platform/lines.h"
#include "platform/productinfo.h"
#include "platform/replacefile.h"
#include "platform/text.h"

namespace {

// Writes text so that it reads back as it is. XML cannot hold control characters other than
// tab, LF and CR, nor unpaired surrogates: those are left out, since writing them would make the
// whole file unreadable. A CR goes out as a character reference, because a parser turns a raw
// CR into LF.
void WriteText(QXmlStreamWriter& writer, const QString& text) {
  qsizetype runStart = 0;
  QString run;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool isCr = text[i] == u'\r';
    if (!isCr && IsXmlChar(text, i)) continue;
    run += QStringView(text).mid(runStart, i - runStart);
    runStart = i + 1;
    if (isCr) {
      writer.writeCharacters(run);
      run.clear();
      writer.writeEntityReference(QStringLiteral("#13"));
    }
  }
  if (runStart == 0) {
    writer.writeCharacters(text);
    return;
  }
  run += QStringView(text).mid(runStart);
  writer.writeCharacters(run);
}

void WriteTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text) {
  writer.writeStartElement(name);
  WriteText(writer, text);
  writer.writeEndElement();
}

void WriteLines(QXmlStreamWriter& writer, const QString& name, const QString& text) {
  writer.writeStartElement(name);
  for (const QString& line : SplitLines(text))
    WriteTextElement(writer, QStringLiteral("line"), line);
  writer.writeEndElement();
}

QString BoolText(bool value) {
  return value ? QStringLiteral("True") : QStringLiteral("False");
}

void WriteSize(QXmlStreamWriter& writer, const QString& name, TPhotoSize size, int width,
               int height) {
  writer.writeStartElement(name);
  writer.writeAttribute(QStringLiteral("width"), QString::number(width));
  writer.writeAttribute(QStringLiteral("height"), QString::number(height));
  writer.writeCharacters(PhotoSizeToText(size));
  writer.writeEndElement();
}

QByteArray AlbumDocument(const TAlbum& album) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter writer(&buffer);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(2);
  writer.writeStartDocument();

  writer.writeStartElement(QStringLiteral("fotoloom"));
  writer.writeAttribute(QStringLiteral("version"), QString::fromUtf16(kProductVersion));
  WriteTextElement(writer, QStringLiteral("title"), album.Title);
  if (!album.Description.isEmpty())
    WriteLines(writer, QStringLiteral("description"), album.Description);

  const TAlbumSettings& settings = album.Settings();
  writer.writeStartElement(QStringLiteral("settings"));
  WriteSize(writer, QStringLiteral("photosize"), settings.PhotoSize(), settings.PhotoWidth,
            settings.PhotoHeight);
  WriteSize(writer, QStringLiteral("thumbsize"), settings.ThumbSize(), settings.ThumbWidth,
            settings.ThumbHeight);
  if (!settings.HomeURL.isEmpty())
    WriteTextElement(writer, QStringLiteral("homeurl"), settings.HomeURL);
  WriteTextElement(writer, QStringLiteral("outputdirectory"), settings.OutputDirectory());
  WriteTextElement(writer, QStringLiteral("navigateinloop"), BoolText(settings.NavigateInLoop));
  writer.writeEndElement();

  const TColorScheme& scheme = settings.ColourScheme();
  writer.writeStartElement(QStringLiteral("layout"));
  WriteTextElement(writer, QStringLiteral("colourscheme"), scheme.Name);
  WriteTextElement(writer, QStringLiteral("pagecolor"), QString::number(scheme.PageColor()));
  WriteTextElement(writer, QStringLiteral("textcolor"), QString::number(scheme.TextColor));
  WriteTextElement(writer, QStringLiteral("linkcolor"), QString::number(scheme.LinkColor));
  WriteTextElement(writer, QStringLiteral("hotlinkcolor"), QString::number(scheme.HotLinkColor));
  WriteTextElement(writer, QStringLiteral("thumbnailrows"),
                   QString::number(settings.ThumbnailRows));
  WriteTextElement(writer, QStringLiteral("thumbnailcols"),
                   QString::number(settings.ThumbnailCols));
  WriteTextElement(writer, QStringLiteral("navigationbelowphoto"),
                   BoolText(settings.NavigationBelowPhoto));
  writer.writeEndElement();

  writer.writeStartElement(QStringLiteral("photographs"));
  for (const auto& photograph : album.Photographs) {
    writer.writeStartElement(QStringLiteral("photo"));
    if (!photograph->Title.isEmpty())
      WriteTextElement(writer, QStringLiteral("title"), photograph->Title);
    if (!photograph->Caption.isEmpty())
      WriteLines(writer, QStringLiteral("caption"), photograph->Caption);
    WriteTextElement(writer, QStringLiteral("filename"), photograph->FileName());
    if (photograph->Rotation != TRotation::None)
      WriteTextElement(writer, QStringLiteral("rotation"), RotationToText(photograph->Rotation));
    writer.writeEndElement();
  }
  writer.writeEndElement();

  writer.writeEndElement();
  writer.writeEndDocument();
  // Text files get CR LF line ends. A raw LF can only be layout or part of a value, and XML
  // readers turn CR LF back into LF, so values read back unchanged.
  return bytes.replace("\n", "\r\n");
}

}  // namespace

void TAlbum::Save() {
  Saved_ = true;
  // The document is built in memory and replaces the file only once it is wholly written, so a
  // full disk or a crash never leaves a truncated album behind.
  WriteFileAtomically(FileName, AlbumDocument(*this));
}

void TAlbum::SaveReplacingFile() {
  Saved_ = true;
  ReplaceFileAtomically(FileName, AlbumDocument(*this));
}

void TAlbum::Load() {
  Saved_ = true;
  // Assigned in place rather than replaced, so references to the settings stay valid.
  *Settings_ = TAlbumSettings();
  Photographs.Clear();
  Title.clear();
  Description.clear();

  const QByteArray data =
      ReadRegularFile(FileName, kMaxAlbumFileBytes, QStringLiteral("album file"));
  // A byte-order mark is looked past, so an INI file saved by an editor that adds one is still
  // recognised; the XML reader copes with the mark itself.
  const qsizetype first = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  if (data.size() > first && data.at(first) == '[') {
    ReadLegacyIni(data);
  } else {
    ReadXML(data);
  }
}
