#pragma once

#include <atomic>

namespace engine {

/// The base of every object that crosses the engine: shared by reference
/// counting. A new object starts with one reference, owned by its creator.
/// Counts are atomic so that an object may be handed between threads; only
/// `autorelease` is tied to the main thread.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  /// Adds a reference.
  void retain();
  /// Drops a reference; the object is destroyed when the last one goes.
  void release();
  /// Hands the caller's reference to the autorelease pool, which drops it when
  /// the current frame ends. Main thread only.
  Ref* autorelease();

  unsigned int getReferenceCount() const;

 protected:
  Ref() = default;
  /// Objects die only through `release`.
  virtual ~Ref();

 private:
  std::atomic<unsigned int> m_referenceCount{1};
};

}  // namespace engine
