#pragma once

#include <new>
#include <utility>

namespace engine {

/// The `create()` convention: constructs a `T`, initialises it with
/// `(object->*init)(args...)` and returns it autoreleased, or null when the
/// initialisation fails (the object is then destroyed).
template <class T, class Init, class... Args>
T* createWith(Init init, Args&&... args) {
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  if (!(object->*init)(std::forward<Args>(args)...)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

/// `createWith(&T::init)`.
template <class T>
T* create() {
  return createWith<T>(&T::init);
}

}  // namespace engine
