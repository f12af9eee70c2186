#pragma once

#include <QString>
#include <QUrl>

// The author shown in the about box.
inline constexpr char16_t kAuthorName[] = u"The Fotoloom authors";

// The product's addresses opened in the user's browser or e-mail program. All pages live on the
// product web site (ProductAddresses().WebSite).
enum class TProductLink {
  WebSite,        // the site's home page
  SupportForums,  // "/support/"
  Updates,        // "/fotoloom/updates/" with "?" and the version appended
  Donation,       // "/donate/"
  Email,          // "mailto:" and the author's e-mail address
};

// The address of one link, or an empty QUrl when the build names no address for it: without a
// web site the four pages on it have none, without an e-mail address Email has none.
QUrl ProductLinkUrl(TProductLink link);

// Whether ProductLinkUrl(link) gives an address.
bool HasProductLink(TProductLink link);
