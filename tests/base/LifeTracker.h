#pragma once

#include "engine/base/Ref.h"

/// A reference-counted object that reports its own destruction.
class Tracked : public engine::Ref {
 public:
  explicit Tracked(bool* destroyed = nullptr) : m_destroyed(destroyed) {
    if (m_destroyed) *m_destroyed = false;
  }

 protected:
  ~Tracked() override {
    if (m_destroyed) *m_destroyed = true;
  }

 private:
  bool* m_destroyed;
};
