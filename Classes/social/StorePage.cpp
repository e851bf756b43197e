/*
 * Keeps one process-wide address that starts as the build setting and is replaced only by text
 * that passes a check.
 */
#include "social/StorePage.h"

#ifndef KOB_STORE_PAGE
#error "KOB_STORE_PAGE must name the store page (a build setting)"
#endif

namespace {

std::string& current() {
  static std::string address = KOB_STORE_PAGE;
  return address;
}

}  // namespace

std::string StorePage::address() { return current(); }

bool StorePage::setAddress(const std::string& address) {
  if (address.empty()) return false;
  for (char c : address) {
    // The cast keeps bytes above 0x7f from going negative where char is signed and being refused
    // as controls.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  current() = address;
  return true;
}

void StorePage::restoreDefault() { current() = KOB_STORE_PAGE; }
