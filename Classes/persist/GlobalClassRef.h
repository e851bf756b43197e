#pragma once

#include <jni.h>

#include <atomic>

namespace kob {

/// A global reference to a Java class that the library keeps for the
/// process's life (the utility class found at load, the classes handed over
/// through nativeInit), replaced and read from any thread.
class GlobalClassRef {
 public:
  /// Keeps a new global reference to `clazz`, deleting the one kept before;
  /// false (the old one kept) when the VM cannot make one.
  bool keep(JNIEnv* env, jclass clazz);
  /// The class, nullptr until one was kept.
  jclass get() const { return m_class.load(); }
  /// Puts `globalReference` in place as it is and hands back the one before,
  /// deleting nothing; for tests of a host without the class.
  jclass exchange(jclass globalReference) { return m_class.exchange(globalReference); }

 private:
  std::atomic<jclass> m_class{nullptr};
};

}  // namespace kob
