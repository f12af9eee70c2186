#pragma once

// The product's name, the version written into album files and generated pages, and the web
// site named in every generated page.
inline constexpr char16_t kProductName[] = u"Fotoloom";
inline constexpr char16_t kProductVersion[] = u"1.8.2";
inline constexpr char16_t kProductWebSite[] = u"https://fotoloom.example/";
