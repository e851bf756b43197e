#pragma once

#include <vector>

namespace engine {

class Ref;

/// Holds the references handed over by `Ref::autorelease` until the frame
/// ends. There is one pool, used on the main thread only: worker threads
/// release their objects themselves.
class AutoreleasePool {
 public:
  static AutoreleasePool& mainPool();

  /// Takes over one reference of `object`; an object autoreleased twice is
  /// released twice.
  void addObject(Ref* object);
  /// Releases every reference held. Objects autoreleased while draining (by a
  /// destructor, say) wait for the next drain.
  void drain();

  bool contains(const Ref* object) const;
  std::size_t size() const { return m_objects.size(); }

 private:
  AutoreleasePool() = default;

  std::vector<Ref*> m_objects;
};

}  // namespace engine
