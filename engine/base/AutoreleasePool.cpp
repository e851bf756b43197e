#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::mainPool() {
  static AutoreleasePool* s_pool = new AutoreleasePool();
  return *s_pool;
}

void AutoreleasePool::addObject(Ref* object) {
  // A worker's object in this pool would be released by the main thread while
  // the worker may still use it; the reference is kept (leaked) instead.
  if (!KOB_ASSERT(isMainThread())) return;
  m_objects.push_back(object);
}

void AutoreleasePool::drain() {
  if (!KOB_ASSERT(isMainThread())) return;
  std::vector<Ref*> draining;
  draining.swap(m_objects);
  for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
