#include "productinfo.h"

#include <utility>

namespace {

// FOTOLOOM_WEB_SITE and FOTOLOOM_AUTHOR_EMAIL come from the build (platform/CMakeLists.txt),
// which refuses values that would need escaping in a page or an address.
TProductAddresses& Current() {
  static TProductAddresses addresses{QStringLiteral(FOTOLOOM_WEB_SITE),
                                     QStringLiteral(FOTOLOOM_AUTHOR_EMAIL)};
  return addresses;
}

}  // namespace

const TProductAddresses& ProductAddresses() {
  return Current();
}

TProductAddresses UseProductAddresses(TProductAddresses addresses) {
  return std::exchange(Current(), std::move(addresses));
}
