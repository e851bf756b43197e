/*
 * Swaps in a new global class reference atomically, made before the swap so that a failure leaves
 * the old one in place; the exchange hands each old reference to one caller alone, so none is
 * deleted twice.
 */
#include "persist/GlobalClassRef.h"

namespace kob {

bool GlobalClassRef::keep(JNIEnv* env, jclass clazz) {
  auto global = static_cast<jclass>(env->NewGlobalRef(clazz));
  if (global == nullptr) {
    return false;
  }
  jclass previous = m_class.exchange(global);
  if (previous != nullptr) {
    env->DeleteGlobalRef(previous);
  }
  return true;
}

}  // namespace kob
