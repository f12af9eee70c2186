#include "albumfilewriter.h"

#include <variant>

#include <QBuffer>
#include <QXmlStreamWriter>

#include "album/album.h"
#include "album/albumfileelements.h"
#include "platform/lines.h"
#include "platform/productinfo.h"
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
    WriteTextElement(writer, XmlName(kLineElement), line);
  writer.writeEndElement();
}

QString BoolText(bool value) {
  return value ? QStringLiteral("True") : QStringLiteral("False");
}

void WriteValue(QXmlStreamWriter& writer, const QString& name, const TSizeValue& value,
                const TAlbumSettings& settings) {
  writer.writeStartElement(name);
  writer.writeAttribute(XmlName(kWidthAttribute), QString::number(settings.*value.Width));
  writer.writeAttribute(XmlName(kHeightAttribute), QString::number(settings.*value.Height));
  writer.writeCharacters(PhotoSizeToText((settings.*value.Choice)()));
  writer.writeEndElement();
}

void WriteValue(QXmlStreamWriter& writer, const QString& name, const TTextValue& value,
                const TAlbumSettings& settings) {
  const QString text = value.Get(settings);
  if (!value.Optional || !text.isEmpty()) WriteTextElement(writer, name, text);
}

void WriteValue(QXmlStreamWriter& writer, const QString& name, const TIntegerValue& value,
                const TAlbumSettings& settings) {
  WriteTextElement(writer, name, QString::number(value.Get(settings)));
}

void WriteValue(QXmlStreamWriter& writer, const QString& name, const TBoolValue& value,
                const TAlbumSettings& settings) {
  const bool set = settings.*value.Field;
  if (!value.Optional || set) WriteTextElement(writer, name, BoolText(set));
}

// The "settings" or "layout" section with its children in table order.
template <std::size_t N>
void WriteSection(QXmlStreamWriter& writer, const char16_t* section,
                  const TSettingElement (&elements)[N], const TAlbumSettings& settings) {
  writer.writeStartElement(XmlName(section));
  for (const TSettingElement& element : elements) {
    std::visit(
        [&](const auto& value) { WriteValue(writer, XmlName(element.Name), value, settings); },
        element.Value);
  }
  writer.writeEndElement();
}

void WritePhotograph(QXmlStreamWriter& writer, const TPhotograph& photograph) {
  writer.writeStartElement(XmlName(kPhotoElement));
  if (!photograph.Title.isEmpty())
    WriteTextElement(writer, XmlName(kTitleElement), photograph.Title);
  if (!photograph.Caption.isEmpty())
    WriteLines(writer, XmlName(kCaptionElement), photograph.Caption);
  WriteTextElement(writer, XmlName(kFileNameElement), photograph.FileName());
  if (photograph.Rotation != TRotation::None)
    WriteTextElement(writer, XmlName(kRotationElement), RotationToText(photograph.Rotation));
  writer.writeEndElement();
}

}  // namespace

QByteArray AlbumDocument(const TAlbum& album) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter writer(&buffer);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(2);
  writer.writeStartDocument();

  writer.writeStartElement(XmlName(kRootElement));
  writer.writeAttribute(XmlName(kVersionAttribute), QString::fromUtf16(kProductVersion));
  // Optional, so that readers that do not know it read the file as they always did.
  if (!album.Identity.isEmpty()) writer.writeAttribute(XmlName(kIdentityAttribute), album.Identity);
  WriteTextElement(writer, XmlName(kTitleElement), album.Title);
  if (!album.Description.isEmpty())
    WriteLines(writer, XmlName(kDescriptionElement), album.Description);
  WriteSection(writer, kSettingsElement, kSettingsElements, album.Settings());
  WriteSection(writer, kLayoutElement, kLayoutElements, album.Settings());
  writer.writeStartElement(XmlName(kPhotographsElement));
  for (const auto& photograph : album.Photographs) WritePhotograph(writer, *photograph);
  writer.writeEndElement();
  writer.writeEndElement();

  writer.writeEndDocument();
  // Text files get CR LF line ends. A raw LF can only be layout or part of a value, and XML
  // readers turn CR LF back into LF, so values read back unchanged.
  return bytes.replace("\n", "\r\n");
}
