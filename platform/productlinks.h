#pragma once

#include <QString>
#include <QUrl>

// The author shown in the about box, and the product's addresses opened in the user's browser or
// e-mail program. All pages live on the product web site (kProductWebSite).
inline constexpr char16_t kAuthorName[] = u"The Fotoloom authors";
inline constexpr char16_t kAuthorEmail[] = u"author@fotoloom.example";

enum class TProductLink {
  WebSite,        // the site's home page
  SupportForums,  // "/support/"
  Updates,        // "/fotoloom/updates/" with "?" and the version appended
  Donation,       // "/donate/"
  Email,          // "mailto:" and the author's e-mail address
};

// The address of one link; every value of TProductLink has one.
QUrl ProductLinkUrl(TProductLink link);
