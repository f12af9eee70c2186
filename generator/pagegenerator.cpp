#include "pagegenerator.h"

#include <algorithm>

#include "album/album.h"
#include "album/globalsettings.h"
#include "album/outputnames.h"
#include "generator/texthelpers.h"
#include "platform/lines.h"
#include "platform/productinfo.h"
#include "platform/text.h"

TAlbumPageGenerator::TAlbumPageGenerator(const TAlbum& album, const TGlobalSettings& globalSettings)
    : Album(album),
      GlobalSettings(globalSettings),
      PhotosPerPage_(
          ::PhotosPerPage(album.Settings().ThumbnailRows, album.Settings().ThumbnailCols)) {}

int TAlbumPageGenerator::PageCount() const {
  return IndexPageCount(Album.Photographs.Count(), PhotosPerPage_);
}

int TAlbumPageGenerator::IndexPageOf(int i) const {
  return static_cast<int>((static_cast<qint64>(i) + PhotosPerPage_) / PhotosPerPage_);
}

void TAlbumPageGenerator::RenderStylesheet(QStringList& lines) const {
  const TAlbumSettings& settings = Album.Settings();
  const TColorScheme& scheme = settings.ColourScheme();
  const std::pair<QString, QString> values[] = {
      {QStringLiteral("<PAGE_COLOR>"), ColorToHex(scheme.PageColor())},
      {QStringLiteral("<TEXT_COLOR>"), ColorToHex(scheme.TextColor)},
      {QStringLiteral("<LINK_COLOR>"), ColorToHex(scheme.LinkColor)},
      {QStringLiteral("<HOTLINK_COLOR>"), ColorToHex(scheme.HotLinkColor)},
      {QStringLiteral("<THUMB_WIDTH>"), QString::number(settings.ThumbWidth)},
      {QStringLiteral("<BORDER_COLOR>"), ColorToHex(scheme.BorderColor())},
      {QStringLiteral("<PHOTO_WIDTH>"), QString::number(settings.PhotoWidth)},
  };
  for (QString& line : lines) {
    for (const auto& [placeholder, value] : values) line = ReplaceAll(line, placeholder, value);
  }
}

QString TAlbumPageGenerator::PhotoPageFileName(int i) const {
  return ::PhotoPageFileName(Album.Photographs[i].OutputName);
}

QString TAlbumPageGenerator::EncodeText(const QString& text) const {
  return GlobalSettings.AllowHTML ? text : EscapeHTML(text);
}

QString TAlbumPageGenerator::GeneratorMetaTag() {
  return QStringLiteral("<meta http-equiv=\"Generator\" content=\"%1 %2; %3\" />")
      .arg(QString::fromUtf16(kProductName), QString::fromUtf16(kProductVersion),
           QString::fromUtf16(kProductWebSite));
}

QString TAlbumPageGenerator::PrefetchLinkTag(int n) const {
  if (n <= 0 || n >= Album.Photographs.Count()) return {};
  return QStringLiteral("<link rel=\"prefetch\" href=\"%1\" />")
      .arg(PhotoFileName(Album.Photographs[n].OutputName));
}

QString TAlbumPageGenerator::ThumbnailCell(int n, bool linked) const {
  const int count = Album.Photographs.Count();
  if (count == 0) return {};
  QString cell;
  if (linked) {
    if (Album.Settings().NavigateInLoop) {
      // One wrap brings the neighbours of the first and last photographs round; albums shorter
      // than the row then repeat their ends instead of wrapping again.
      if (n < 0) n += count;
      if (n > count - 1) n -= count;
      n = std::clamp(n, 0, count - 1);
    } else if (n < 0 || n > count - 1) {
      return {};
    }
    cell = QStringLiteral("<a href=\"%1\">").arg(PhotoPageFileName(n));
  }
  const TPhotograph& photograph = Album.Photographs[n];
  const QString thumbnail = ThumbnailFileName(photograph.OutputName);
  cell += QStringLiteral("<img src=\"") + thumbnail + QStringLiteral("\" title=\"") +
          EncodeText(photograph.DisplayTitle()) + QStringLiteral("\" alt=\"") + thumbnail +
          QStringLiteral("\" />");
  if (linked) cell += QStringLiteral("</a>");
  return cell;
}

QStringList TAlbumPageGenerator::ParagraphBlock(const QString& text,
                                                const QString& cssClass) const {
  QStringList block;
  for (const QString& line : SplitLines(EncodeText(text))) {
    if (IsBlank(line)) continue;
    block.append(QStringLiteral("<p class=\"%1\">").arg(cssClass) + line + QStringLiteral("</p>"));
  }
  return block;
}
