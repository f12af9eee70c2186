#pragma once

#include <QString>

// The product's name and the version written into album files and generated pages.
inline constexpr char16_t kProductName[] = u"Fotoloom";
inline constexpr char16_t kProductVersion[] = u"1.8.2";

// Where the product can be reached. A build names these with the CMake cache variables
// FOTOLOOM_WEB_SITE and FOTOLOOM_AUTHOR_EMAIL, both empty by default. Whatever is empty is
// linked from nowhere: pages credit the product as plain text, and the application leaves out
// the commands and links that would lead there, so no album or window points at an address
// nobody answers.
struct TProductAddresses {
  QString WebSite;  // the site's root, an http or https address such as "https://example.org/"
  QString Email;    // the author's e-mail address
};

// The addresses in use: the build's, unless UseProductAddresses has replaced them.
const TProductAddresses& ProductAddresses();

// Replaces the addresses in use and returns those it replaced; tests use it to look at builds
// with and without addresses. Call it while nothing (a run, a window) is reading them.
TProductAddresses UseProductAddresses(TProductAddresses addresses);
