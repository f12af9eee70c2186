/*
 * Builds each link's address from the build's product addresses. Email becomes a mailto address;
 * the four site pages resolve an absolute path against the web site, which replaces any path the
 * site address has. An empty address gives an empty QUrl, which HasProductLink reports as no link.
 */
#include "productlinks.h"

#include "platform/productinfo.h"

QUrl ProductLinkUrl(TProductLink link) {
  const TProductAddresses& addresses = ProductAddresses();
  if (link == TProductLink::Email) {
    if (addresses.Email.isEmpty()) return {};
    return QUrl(QStringLiteral("mailto:") + addresses.Email);
  }
  if (addresses.WebSite.isEmpty()) return {};
  const QUrl site(addresses.WebSite);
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
    // Email has already returned above; this case only completes the switch.
    case TProductLink::Email:
      break;
  }
  return site;
}

bool HasProductLink(TProductLink link) {
  return !ProductLinkUrl(link).isEmpty();
}
