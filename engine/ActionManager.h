#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

/// Steps every running action once per frame. Actions of a paused target
/// (a node outside the running scene) wait. Targets are retained while they
/// have actions; actions are retained until they end or are removed.
class ActionManager : public Ref {
 public:
  ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  unsigned int numberOfRunningActionsInTarget(const Node* target) const;
  /// True when an action of a target that is not paused will step.
  bool hasRunningActions() const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  /// One frame, called by the scheduler before any other function.
  void update(float deltaSeconds);

 protected:
  ~ActionManager() override;

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<Action*> actions;  ///< null where removed while stepping
    bool paused = false;
  };

  Element* find(const Node* target) const;
  void removeAt(Element& element, std::size_t index);
  void compact();

  std::vector<std::unique_ptr<Element>> m_elements;  ///< in order of first action
  std::unordered_map<const Node*, Element*> m_byTarget;
  bool m_updating = false;
  bool m_needsCompaction = false;
};

}  // namespace engine
