#pragma once

#include "engine/base/Ref.h"

/// Base of every server call's parameter object: the hand-over between the
/// thread that starts a call and the call's worker. The caller waits until
/// the worker has taken the object over; all objects share one process-wide
/// mutex and condition variable.
class ApiParams : public engine::Ref {
 public:
  /// Blocks while the worker has not yet taken the object over.
  void wait();
  /// Marks the object as taken over and wakes the waiting caller.
  void notify();

 protected:
  ApiParams() = default;
  ~ApiParams() override = default;

 private:
  bool flag = true;  ///< true until notify; guarded by the shared mutex
};
