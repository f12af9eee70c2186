#include "albumxmlreader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "album/album.h"
#include "album/albumfileelements.h"
#include "platform/fotoloomerror.h"
#include "platform/integers.h"
#include "platform/lines.h"
#include "platform/productinfo.h"
#include "platform/text.h"

namespace {

// Album files nest four deep and carry at most two attributes on an element. The limits leave
// ample room and keep hostile documents from the parser's slow paths: its cost grows with the
// square of the nesting depth and of the attributes on one element.
constexpr int kMaxDepth = 64;
constexpr int kMaxAttributes = 64;

// The line (1-based, counting CR LF, lone CR and lone LF as one break) holding byte offset.
int LineAt(const QByteArray& data, qsizetype offset) {
  int line = 1;
  for (qsizetype i = 0; i < offset && i < data.size(); ++i) {
    if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= data.size() || data[i + 1] != '\n')))
      ++line;
  }
  return line;
}

// Whether the parser reads data as UTF-8: no byte-order mark of another encoding and no XML
// declaration naming one.
bool ReadAsUtf8(const QByteArray& data) {
  const auto encoding = QStringConverter::encodingForData(data);
  if (encoding && *encoding != QStringConverter::Utf8) return false;
  const qsizetype first = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  if (!QByteArrayView(data).sliced(first).startsWith("<?xml")) return true;
  const qsizetype end = data.indexOf("?>", first);
  const QByteArray declaration = data.mid(first, end < 0 ? -1 : end - first);
  const qsizetype at = declaration.indexOf("encoding");
  if (at < 0) return true;
  const QByteArray rest = declaration.mid(at + 8).trimmed();
  if (!rest.startsWith('=')) return true;
  QByteArray name = rest.mid(1).trimmed();
  if (name.isEmpty()) return true;
  const char quote = name[0];
  name = name.mid(1);
  name.truncate(name.indexOf(quote) < 0 ? name.size() : name.indexOf(quote));
  return name.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
         name.compare("UTF8", Qt::CaseInsensitive) == 0;
}

// The line of a parse error. The parser decodes the whole document before it parses, so it
// reports bytes that are not UTF-8 on the line it had reached, the first; the line of the first
// such byte is the one the user has to mend.
int ErrorLine(const QByteArray& data, int reportedLine) {
  if (!ReadAsUtf8(data)) return reportedLine;
  const qsizetype invalid = FirstInvalidUtf8(data);
  return invalid < 0 ? reportedLine : LineAt(data, invalid);
}

// The start of a line of the document, for error messages.
QString LineStart(const QByteArray& data, int line) {
  auto decoder =
      QStringDecoder(QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8));
  QString text = decoder.decode(data);
  if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
  const QStringList lines = SplitLines(text);
  if (line < 1 || line > lines.size()) return {};
  QString start = lines[line - 1].trimmed().left(40);
  // Control characters of a binary file must not reach a terminal through the message.
  for (QChar& c : start) {
    if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
  }
  return start;
}

FotoloomError DocumentError(const QString& path, const QByteArray& data, int line,
                            const QString& reason) {
  QString message =
      QCoreApplication::translate("AlbumFile", "Cannot read album file \"%1\". Line %2: %3")
          .arg(path, QString::number(line), reason);
  const QString start = LineStart(data, line);
  if (!start.isEmpty())
    message += QCoreApplication::translate("AlbumFile", " The line starts with \"%1\".").arg(start);
  return FotoloomError(message);
}

bool At(const QByteArray& data, qsizetype i, const char* what) {
  return QByteArrayView(data).sliced(i).startsWith(what);
}

// A structural fault found at offset is reported only when the document is well-formed up to
// there; otherwise the parser's own earlier error is the one the user needs. The prefix has
// passed the scan, so parsing it is quick.
[[noreturn]] void ThrowStructureError(const QString& path, const QByteArray& data, qsizetype offset,
                                      const QString& reason) {
  const QByteArray prefix = QByteArrayView(data).first(offset).toByteArray();
  QXmlStreamReader reader(prefix);
  while (!reader.atEnd()) reader.readNext();
  if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
    throw DocumentError(path, data, ErrorLine(prefix, static_cast<int>(reader.lineNumber())),
                        reader.errorString());
  }
  throw DocumentError(path, data, LineAt(data, offset), reason);
}

// Refuses what album files never hold and the parser handles badly: deep nesting, crowds of
// attributes, and document type declarations (whose entities could smuggle in either). The scan
// follows the markup only as far as it is regular; wherever it is not, the parser that runs next
// reports the fault, having seen no more than the scan has checked.
void CheckStructure(const QString& path, const QByteArray& data) {
  int depth = 0;
  qsizetype i = 0;
  const qsizetype n = data.size();
  while (i < n) {
    i = data.indexOf('<', i);
    if (i < 0) return;
    const qsizetype start = i;
    if (At(data, i, "<!--")) {
      i = data.indexOf("-->", i + 4);
      if (i < 0) return;
      i += 3;
    } else if (At(data, i, "<![CDATA[")) {
      i = data.indexOf("]]>", i + 9);
      if (i < 0) return;
      i += 3;
    } else if (At(data, i, "<?")) {
      i = data.indexOf("?>", i + 2);
      if (i < 0) return;
      i += 2;
    } else if (At(data, i, "<!")) {
      if (At(data, i, "<!DOCTYPE")) {
        ThrowStructureError(path, data, start,
                            QCoreApplication::translate(
                                "AlbumFile", "Document type declarations are not allowed."));
      }
      return;
    } else if (At(data, i, "</")) {
      --depth;
      i = data.indexOf('>', i);
      if (i < 0) return;
      ++i;
    } else {
      int attributes = 0;
      char quote = 0;
      ++i;
      while (i < n && (quote != 0 || data[i] != '>')) {
        const char c = data[i];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '=') {
          ++attributes;
        }
        ++i;
      }
      if (i >= n) return;
      if (attributes > kMaxAttributes) {
        ThrowStructureError(
            path, data, start,
            QCoreApplication::translate("AlbumFile", "An element has more than %1 attributes.")
                .arg(kMaxAttributes));
      }
      if (data[i - 1] != '/' && ++depth > kMaxDepth) {
        ThrowStructureError(
            path, data, start,
            QCoreApplication::translate("AlbumFile", "Elements are nested more than %1 deep.")
                .arg(kMaxDepth));
      }
      ++i;
    }
  }
}

// The first child element with that name, when its text is not empty: an empty element counts
// as a missing one.
QDomElement Child(const QDomElement& parent, const QString& name) {
  const QDomElement element = parent.firstChildElement(name);
  if (element.isNull() || element.text().isEmpty()) return {};
  return element;
}

QString Where(const QDomNode& node, const QString& name) {
  return QCoreApplication::translate("AlbumFile", " for \"%1\" (line %2)")
      .arg(name, QString::number(node.lineNumber()));
}

std::int32_t ToInteger(const QString& text, const QDomNode& node, const QString& name) {
  const std::optional<std::int32_t> value = ParseDecimalInt32(text);
  if (!value) {
    throw FotoloomError(
        QCoreApplication::translate("AlbumFile", "'%1' is not a valid integer value").arg(text) +
        Where(node, name));
  }
  return *value;
}

bool ToBool(const QString& text, const QDomNode& node, const QString& name) {
  if (text.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  if (text.compare(u"false", Qt::CaseInsensitive) == 0) return false;
  const std::optional<std::int32_t> value = ParseDecimalInt32(text);
  if (!value) {
    throw FotoloomError(
        QCoreApplication::translate("AlbumFile", "'%1' is not a valid boolean value").arg(text) +
        Where(node, name));
  }
  return *value != 0;
}

std::int32_t IntegerAttribute(const QDomElement& element, const QString& attribute) {
  if (!element.hasAttribute(attribute)) {
    throw FotoloomError(
        QCoreApplication::translate("AlbumFile", "The attribute \"%1\" is missing").arg(attribute) +
        Where(element, element.tagName()));
  }
  return ToInteger(element.attribute(attribute), element,
                   element.tagName() + QStringLiteral("/@") + attribute);
}

// Calls use(element) when the child is present and not empty.
template <typename Use>
void WithChild(const QDomElement& parent, const char16_t* name, Use use) {
  const QDomElement element = Child(parent, XmlName(name));
  if (!element.isNull()) use(element);
}

void ReadValue(const QDomElement& element, const QString&, const TSizeValue& value,
               TAlbumSettings& settings) {
  (settings.*value.SetChoice)(TextToPhotoSize(element.text()));
  settings.*value.Width = IntegerAttribute(element, XmlName(kWidthAttribute));
  settings.*value.Height = IntegerAttribute(element, XmlName(kHeightAttribute));
}

void ReadValue(const QDomElement& element, const QString&, const TTextValue& value,
               TAlbumSettings& settings) {
  value.Set(settings, element.text());
}

void ReadValue(const QDomElement& element, const QString& name, const TIntegerValue& value,
               TAlbumSettings& settings) {
  value.Set(settings, ToInteger(element.text(), element, name));
}

void ReadValue(const QDomElement& element, const QString& name, const TBoolValue& value,
               TAlbumSettings& settings) {
  settings.*value.Field = ToBool(element.text(), element, name);
}

// The children of a "settings" or "layout" section, in table order: a fault in an earlier one
// is the one reported.
template <std::size_t N>
void ReadSection(const QDomElement& section, const TSettingElement (&elements)[N],
                 TAlbumSettings& settings) {
  for (const TSettingElement& entry : elements) {
    WithChild(section, entry.Name, [&](const QDomElement& element) {
      std::visit(
          [&](const auto& value) { ReadValue(element, XmlName(entry.Name), value, settings); },
          entry.Value);
    });
  }
}

// True when data starts like a picture or a program rather than text: control characters that
// no text file holds (DEL is not among them: XML allows it, and album texts may carry it).
// Quoting such a line in a message would only show the user raw bytes.
bool LooksBinary(const QByteArray& data) {
  if (!ReadAsUtf8(data)) return false;
  const QByteArrayView start = QByteArrayView(data).first(std::min<qsizetype>(data.size(), 4096));
  for (const char c : start) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') return true;
  }
  return false;
}

// The parsed document's root element, once the document has passed the structure check, parses
// and carries a version this program can read.
QDomElement ReadRoot(const QString& path, const QByteArray& data, QDomDocument& document) {
  if (LooksBinary(data)) {
    throw FotoloomError(
        QCoreApplication::translate(
            "AlbumFile",
            "Cannot read album file \"%1\". The file is not an album file: it holds "
            "binary data, such as a picture's, not text.")
            .arg(path));
  }
  CheckStructure(path, data);
  QString reason;
  int line = 0;
  int column = 0;
  if (!document.setContent(data, &reason, &line, &column))
    throw DocumentError(path, data, ErrorLine(data, line), reason);

  const QDomElement root = document.documentElement();
  const QString versionAttribute = XmlName(kVersionAttribute);
  if (!root.hasAttribute(versionAttribute)) {
    throw FotoloomError(
        QCoreApplication::translate(
            "AlbumFile",
            "Cannot read album file \"%1\". Its root element \"%2\" has no \"version\" "
            "attribute.")
            .arg(path, root.tagName()));
  }
  // Versions compare as bytes: "1.10" sorts before "1.8.2" and is read, as it always was.
  if (root.attribute(versionAttribute).toUtf8() > QString::fromUtf16(kProductVersion).toUtf8())
    throw FotoloomError(QCoreApplication::translate(
        "AlbumFile", "Can't open this album. It may have been saved in a newer version."));
  return root;
}

// The album's title and description. Empty description lines are dropped; captions keep theirs.
void ReadAlbumText(const QDomElement& root, bool plainText, TAlbum& album) {
  WithChild(root, kTitleElement, [&](const QDomElement& e) { album.Title = e.text(); });
  WithChild(root, kDescriptionElement, [&](const QDomElement& element) {
    if (plainText) {
      album.Description = element.text();
      return;
    }
    QStringList lines;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
      if (!node.isElement() || node.nodeName() != QStringView(kLineElement)) continue;
      const QString text = node.toElement().text();
      if (!text.isEmpty()) lines.append(text);
    }
    album.Description = JoinLines(lines);
  });
}

// One "photo" element. The file name is set first, since SetFileName takes a title and caption
// from the file's IPTC data, and the stored ones must win over those.
std::unique_ptr<TPhotograph> ReadPhotograph(const QDomElement& photo, bool plainText) {
  auto photograph = std::make_unique<TPhotograph>();
  WithChild(photo, kFileNameElement,
            [&](const QDomElement& e) { photograph->SetFileName(e.text()); });
  WithChild(photo, kTitleElement, [&](const QDomElement& e) { photograph->Title = e.text(); });
  WithChild(photo, kCaptionElement, [&](const QDomElement& caption) {
    if (plainText) {
      photograph->Caption = caption.text();
      return;
    }
    QStringList lines;
    for (QDomNode node = caption.firstChild(); !node.isNull(); node = node.nextSibling()) {
      const bool isLine = node.isElement() && node.nodeName() == QStringView(kLineElement);
      lines.append(isLine ? node.toElement().text() : QString());
    }
    if (!lines.isEmpty()) photograph->Caption = JoinLines(lines);
  });
  WithChild(photo, kRotationElement,
            [&](const QDomElement& e) { photograph->Rotation = TextToRotation(e.text()); });
  return photograph;
}

void ReadPhotographs(const QDomElement& photographs, bool plainText, TPhotographList& list) {
  // Walking siblings keeps loading linear in the number of photographs. Each photograph is
  // owned here until it is complete, so one whose reading fails is never appended.
  const QString photoName = XmlName(kPhotoElement);
  for (QDomElement photo = photographs.firstChildElement(photoName); !photo.isNull();
       photo = photo.nextSiblingElement(photoName)) {
    list.Append(ReadPhotograph(photo, plainText));
  }
}

}  // namespace

void ReadXML(TAlbum& album, const QByteArray& data, const QString& path) {
  QDomDocument document;
  const QDomElement root = ReadRoot(path, data, document);
  // Version 1.8 kept multi-line text as plain text instead of "line" children.
  const bool plainText = root.attribute(XmlName(kVersionAttribute)) == u"1.8";

  // An identity that is no token (a hand-edited file) counts as none: the album then gets a new
  // one when it needs one.
  const QString identity = root.attribute(XmlName(kIdentityAttribute));
  if (IsAlbumIdentity(identity)) album.Identity = identity;
  ReadAlbumText(root, plainText, album);
  WithChild(root, kSettingsElement, [&](const QDomElement& section) {
    ReadSection(section, kSettingsElements, album.Settings());
  });
  WithChild(root, kLayoutElement, [&](const QDomElement& section) {
    ReadSection(section, kLayoutElements, album.Settings());
  });
  WithChild(root, kPhotographsElement, [&](const QDomElement& photographs) {
    ReadPhotographs(photographs, plainText, album.Photographs);
  });
}
