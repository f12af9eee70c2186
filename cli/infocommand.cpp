/*
 * Loads one album and prints its fields, its settings with their colour scheme, and each
 * photograph's fields, either as indented text or, with --json, as a JSON document. Each group is
 * first gathered into an ordered list of key and value pairs by SchemeFields, SettingsFields and
 * PhotoFields. ToJson turns such a list into an object, while FieldsText writes it as "Key: value"
 * lines through ValueText, so both outputs share the same keys and values.
 */
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "album/album.h"
#include "album/photometadata.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "generator/texthelpers.h"
#include "platform/lines.h"

namespace {

// Fields in the order they are printed; the same names are the JSON keys.
using TFields = std::vector<std::pair<QString, QJsonValue>>;

TFields SchemeFields(const TColorScheme& scheme) {
  return {
      {QStringLiteral("Name"), scheme.Name},
      {QStringLiteral("PageColor"), ColorToHex(scheme.PageColor())},
      {QStringLiteral("BorderColor"), ColorToHex(scheme.BorderColor())},
      {QStringLiteral("TextColor"), ColorToHex(scheme.TextColor)},
      {QStringLiteral("LinkColor"), ColorToHex(scheme.LinkColor)},
      {QStringLiteral("HotLinkColor"), ColorToHex(scheme.HotLinkColor)},
  };
}

TFields SettingsFields(const TAlbumSettings& settings) {
  return {
      {QStringLiteral("ThumbNavigationBar"), settings.ThumbNavigationBar},
      {QStringLiteral("NavigationBelowPhoto"), settings.NavigationBelowPhoto},
      {QStringLiteral("NavigateInLoop"), settings.NavigateInLoop},
      {QStringLiteral("FitPhoneScreens"), settings.FitPhoneScreens},
      {QStringLiteral("OutputDirectory"), settings.OutputDirectory()},
      {QStringLiteral("HomeURL"), settings.HomeURL},
      {QStringLiteral("PhotoSize"), PhotoSizeToText(settings.PhotoSize())},
      {QStringLiteral("PhotoWidth"), settings.PhotoWidth},
      {QStringLiteral("PhotoHeight"), settings.PhotoHeight},
      {QStringLiteral("ThumbSize"), PhotoSizeToText(settings.ThumbSize())},
      {QStringLiteral("ThumbWidth"), settings.ThumbWidth},
      {QStringLiteral("ThumbHeight"), settings.ThumbHeight},
      {QStringLiteral("ThumbnailRows"), settings.ThumbnailRows},
      {QStringLiteral("ThumbnailCols"), settings.ThumbnailCols},
      {QStringLiteral("OverwritePhotos"), settings.OverwritePhotos},
  };
}

TFields PhotoFields(const TPhotograph& photograph) {
  const TPhotoMetadata& metadata = photograph.Metadata();
  return {
      {QStringLiteral("Title"), photograph.Title},
      {QStringLiteral("Caption"), photograph.Caption},
      {QStringLiteral("FileName"), photograph.FileName()},
      {QStringLiteral("Rotation"), RotationToText(photograph.Rotation)},
      {QStringLiteral("Missing"), photograph.Missing()},
      {QStringLiteral("DisplayTitle"), photograph.DisplayTitle()},
      {QStringLiteral("HasExif"), metadata.HasExif()},
      {QStringLiteral("HasIptc"), metadata.HasIptc()},
      {QStringLiteral("ExifDateTime"), metadata.ExifDateTime()},
  };
}

// QJsonObject keeps its keys sorted, so the JSON does not follow the list's order; only the text
// output does. A repeated key would keep the later value.
QJsonObject ToJson(const TFields& fields) {
  QJsonObject object;
  for (const auto& [key, value] : fields) object.insert(key, value);
  return object;
}

// Booleans print as true or false, and numbers go through toInteger to print as whole numbers.
// Strings come back as they are, and any other kind of value comes back as empty text.
QString ValueText(const QJsonValue& value) {
  if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.isDouble()) return QString::number(value.toInteger());
  return value.toString();
}

// "Key: value", the further lines of a multi-line value indented below it.
QString FieldsText(const TFields& fields, const QString& indent) {
  QString text;
  for (const auto& [key, value] : fields) {
    // When SplitLines gives no lines, the key ends with a bare colon and no value.
    const QStringList lines = SplitLines(ValueText(value));
    text += indent + key + u':';
    if (!lines.isEmpty()) text += u' ' + lines.first();
    text += u'\n';
    for (qsizetype k = 1; k < lines.size(); ++k) {
      // key.size() + 2 covers the key, the colon and the space, so later lines align with the
      // first: under "Caption: " they start after the indent plus nine spaces.
      text += indent + QString(key.size() + 2, u' ') + lines[k] + u'\n';
    }
  }
  return text;
}

}  // namespace

int InfoCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption json(QStringLiteral("json"),
                                QStringLiteral("Prints the album as a JSON document."));
  // Help returns 0 here. Because at least one positional argument is required, first() below has
  // an album path.
  if (!ParseArguments(parser, QStringLiteral("info"), {json}, arguments, 1)) return 0;
  if (parser.positionalArguments().size() > 1) {
    throw TUsageError(QStringLiteral("info takes one album file"));
  }

  TAlbum album;
  album.FileName = parser.positionalArguments().first();
  album.Load();

  const TFields albumFields = {{QStringLiteral("FileName"), album.FileName},
                               {QStringLiteral("Title"), album.Title},
                               {QStringLiteral("Description"), album.Description}};
  const TFields settings = SettingsFields(album.Settings());
  // The scheme is gathered separately so that both outputs can nest it inside the settings.
  const TFields scheme = SchemeFields(album.Settings().ColourScheme());

  if (parser.isSet(json)) {
    QJsonObject root = ToJson(albumFields);
    QJsonObject settingsObject = ToJson(settings);
    // ColourScheme becomes an object inside Settings, and Photographs becomes an array with one
    // object per photograph, in album order.
    settingsObject.insert(QStringLiteral("ColourScheme"), ToJson(scheme));
    root.insert(QStringLiteral("Settings"), settingsObject);
    QJsonArray photographs;
    for (const auto& photograph : album.Photographs) {
      photographs.append(ToJson(PhotoFields(*photograph)));
    }
    root.insert(QStringLiteral("Photographs"), photographs);
    PrintOut(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    return 0;
  }

  QString text = FieldsText(albumFields, QString());
  text += QStringLiteral("Settings:\n") + FieldsText(settings, QStringLiteral("  "));
  text += QStringLiteral("  ColourScheme:\n") + FieldsText(scheme, QStringLiteral("    "));
  // The count heads the list, and the photographs are then numbered from 1, each with its fields
  // indented four spaces.
  text += QStringLiteral("Photographs: %1\n").arg(album.Photographs.Count());
  int number = 0;
  for (const auto& photograph : album.Photographs) {
    text += QStringLiteral("  %1.\n").arg(++number) +
            FieldsText(PhotoFields(*photograph), QStringLiteral("    "));
  }
  // Titles, captions and file names come from photographs and files of any origin; JSON escapes
  // their control characters itself.
  PrintOut(TerminalText(text));
  return 0;
}
