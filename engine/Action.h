#pragma once

#include "engine/Node.h"

namespace engine {

/// Something a node does over time, run by the action manager once per
/// frame while the node is in the running scene. An action runs on one node
/// at a time; give each node its own.
class Action : public Ref {
 public:
  /// Binds the action to `target` and resets it to its start; `update`
  /// values are relative to the target's state at this moment.
  virtual void startWithTarget(Node* target);
  /// Called once when the action ends by itself.
  virtual void stop();
  virtual bool isDone() const;
  /// Advances by `deltaSeconds` of frame time.
  virtual void step(float deltaSeconds);
  /// Applies progress `t` in 0..1.
  virtual void update(float t);

  Node* getTarget() const { return m_target; }
  Node* getOriginalTarget() const { return m_originalTarget; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

 protected:
  Node* m_target = nullptr;          ///< not retained: the manager keeps the node alive
  Node* m_originalTarget = nullptr;  ///< the node it was first started on
  int m_tag = kTagInvalid;
};

/// An action with a known length.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  void setDuration(float seconds) { m_duration = seconds; }
  /// The action that undoes this one, autoreleased; null (logged) when the
  /// action has no reverse.
  virtual FiniteTimeAction* reverse() const;

 protected:
  float m_duration = 0.0f;
};

}  // namespace engine
