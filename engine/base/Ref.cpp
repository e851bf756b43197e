#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  // A new reference can only come from an existing one, so no ordering is needed.
  m_referenceCount.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
  // acq_rel: whatever other threads did to the object happens before its destruction.
  if (m_referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::mainPool().addObject(this);
  return this;
}

unsigned int Ref::getReferenceCount() const {
  return m_referenceCount.load(std::memory_order_relaxed);
}

}  // namespace engine
