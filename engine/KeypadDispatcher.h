#pragma once

#include <vector>

namespace engine {

class Ref;

/// Receives the hardware keys: the back key (Escape on the desktop) and the
/// menu key.
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

/// Hands each key press to every registered delegate, in the order they
/// registered, as such engines do: several screens may react to one back
/// key. Delegates removed during a press are skipped; ones added during it
/// first see the next press.
class KeypadDispatcher {
 public:
  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  bool isRegistered(const KeypadDelegate* delegate) const;

  void dispatchBackClicked();
  void dispatchMenuClicked();

 private:
  struct Entry {
    KeypadDelegate* delegate;
    Ref* retained;
    bool removed;
  };
  void dispatch(bool back);
  void finishDispatch();

  std::vector<Entry> m_entries;
  int m_dispatching = 0;
};

}  // namespace engine
