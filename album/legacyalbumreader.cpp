/*
 * Loads an album from its INI form. Values in the "Settings" section fill the album's settings,
 * its colour scheme and its title, with a default for any absent key. Entries in the photograph
 * sections, indexed from 0 up to the stored count, then become appended photographs.
 * HasLegacyAlbumSection parses the data on its own and reports whether either main section exists.
 */
#include "legacyalbumreader.h"

#include <memory>

#include <QCoreApplication>

#include "album/album.h"
#include "platform/fotoloomerror.h"
#include "platform/inifile.h"

namespace {

// No album of the INI form came near this; a larger count is a damaged or hostile file, and
// honouring it would fill memory with empty photographs.
constexpr std::int32_t kMaxLegacyPhotographs = 100000;

const QString kSettingsSection = QStringLiteral("Settings");
const QString kPhotographsSection = QStringLiteral("Photographs");

}  // namespace

void ReadLegacyIni(TAlbum& album, const QByteArray& data, const QString& path) {
  const TIniFile ini = TIniFile::FromBytes(data);
  // These helpers read only from the "Settings" section, each with its own default.
  auto integer = [&](const char* key, std::int32_t defaultValue) {
    return ini.ReadInteger(kSettingsSection, QString::fromUtf8(key), defaultValue);
  };
  auto boolean = [&](const char* key, bool defaultValue) {
    return ini.ReadBool(kSettingsSection, QString::fromUtf8(key), defaultValue);
  };
  auto text = [&](const char* key, const QString& defaultValue) {
    return ini.ReadString(kSettingsSection, QString::fromUtf8(key), defaultValue);
  };

  TAlbumSettings& settings = album.Settings();
  // The old form had no thumbnail size choice, only the dimensions.
  settings.SetThumbSize(TPhotoSize::Medium);
  settings.ThumbHeight = integer("ThumbHeight", 75);
  settings.ThumbWidth = integer("ThumbWidth", 100);
  settings.SetOutputDirectory(text("OutputDirectory", QString()));
  TColorScheme& scheme = settings.ColourScheme();
  scheme.Name = text("SchemeName", QStringLiteral("Default"));
  // The INI form stores no border colour, so the border is derived here from the page colour.
  scheme.SetPageColor(integer("PageColor", 0xFFFFFF));
  scheme.TextColor = integer("TextColor", 0x000000);
  scheme.LinkColor = integer("LinkColor", 0xFF0000);
  scheme.HotLinkColor = integer("HotLinkColor", 0x0000FF);
  settings.NavigationBelowPhoto = boolean("NavBelowPhoto", false);
  settings.ThumbNavigationBar = boolean("ThumbNavigationBar", true);
  settings.ThumbnailRows = integer("IndexRows", 5);
  settings.ThumbnailCols = integer("IndexCols", 4);
  // The old numbering of the size choices differs from TPhotoSize's.
  switch (integer("PhotoSize", 1)) {
    case 0:
      settings.SetPhotoSize(TPhotoSize::Small);
      break;
    case 1:
      settings.SetPhotoSize(TPhotoSize::Medium);
      break;
    case 2:
      settings.SetPhotoSize(TPhotoSize::Large);
      break;
    // A stored 3 selects Custom with the size fixed at 1024 by 768, and no width or height is read
    // for it.
    case 3:
      settings.SetPhotoSize(TPhotoSize::Custom);
      settings.PhotoWidth = 1024;
      settings.PhotoHeight = 768;
      break;
    case 4:
      settings.SetPhotoSize(TPhotoSize::Original);
      break;
    // Any other number leaves the photo size choice that was there before.
    default:
      break;
  }
  album.Title = text("AlbumTitle", QStringLiteral("My Untitled Album"));
  settings.HomeURL = text("HomeURL", QString());

  // A count of zero or below runs the loop zero times, so no photographs are added.
  const std::int32_t count = ini.ReadInteger(kPhotographsSection, QStringLiteral("Count"), 0);
  // The check runs before any photograph is created. A failure leaves the settings and title
  // already assigned in the album.
  if (count > kMaxLegacyPhotographs) {
    throw FotoloomError(
        QCoreApplication::translate(
            "AlbumFile",
            "Cannot read album file \"%1\". It claims %2 photographs; an album can "
            "hold at most %3.")
            .arg(path, QString::number(count), QString::number(kMaxLegacyPhotographs)));
  }
  for (std::int32_t i = 0; i < count; ++i) {
    // Keys are numbered from 0, so the first photograph reads "Photo0", "Caption0" and "Title0".
    const QString index = QString::number(i);
    auto photograph = std::make_unique<TPhotograph>();
    // The file name is set before the caption and title, so the stored values assigned next
    // overwrite whatever SetFileName put there.
    photograph->SetFileName(
        ini.ReadString(kPhotographsSection, QStringLiteral("Photo") + index, QString()));
    // Stored titles and captions always win over IPTC, empty ones and absent keys included.
    photograph->Caption =
        ini.ReadString(QStringLiteral("PhotoCaptions"), QStringLiteral("Caption") + index, {});
    photograph->Title =
        ini.ReadString(QStringLiteral("PhotoTitles"), QStringLiteral("Title") + index, {});
    // The album's photograph list takes ownership, in index order.
    album.Photographs.Append(std::move(photograph));
  }
}

bool HasLegacyAlbumSection(const QByteArray& data) {
  const TIniFile ini = TIniFile::FromBytes(data);
  // True when either section is present, even if it is empty.
  return ini.HasSection(kSettingsSection) || ini.HasSection(kPhotographsSection);
}
