#include "productlinks.h"

#include "platform/productinfo.h"

QUrl ProductLinkUrl(TProductLink link) {
  const QUrl site(QString::fromUtf16(kProductWebSite));
  switch (link) {
    case TProductLink::WebSite:
      return site.resolved(QUrl(QStringLiteral("/")));
    case TProductLink::SupportForums:
      return site.resolved(QUrl(QStringLiteral("/support/")));
    case TProductLink::Updates:
      // The page tells the user whether a newer version exists from the version it is given.
      return site.resolved(
          QUrl(QStringLiteral("/fotoloom/updates/?") + QString::fromUtf16(kProductVersion)));
    case TProductLink::Donation:
      return site.resolved(QUrl(QStringLiteral("/donate/")));
    case TProductLink::Email:
      return QUrl(QStringLiteral("mailto:") + QString::fromUtf16(kAuthorEmail));
  }
  return site;
}
