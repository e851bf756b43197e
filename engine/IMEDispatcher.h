#pragma once

#include <string>
#include <vector>

namespace engine {

/// Something that takes keyboard text while it is bound to the input method.
class IMEDelegate {
 public:
  virtual ~IMEDelegate();
  virtual bool canAttachWithIME() { return true; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return true; }
  virtual void didDetachWithIME() {}
  virtual void insertText(const char* text, int length) = 0;
  virtual void deleteBackward() = 0;
};

/// Routes keyboard text to the one delegate bound to the input method and
/// starts or stops the backend's text input with it.
class IMEDispatcher {
 public:
  static IMEDispatcher* sharedDispatcher();

  /// Binds `delegate` (unbinding the previous one); false when either refuses.
  bool attachDelegateWithIME(IMEDelegate* delegate);
  bool detachDelegateWithIME(IMEDelegate* delegate);
  /// Forgets `delegate` without asking it (it is being destroyed).
  void removeDelegate(IMEDelegate* delegate);
  IMEDelegate* attachedDelegate() const { return m_attached; }

  void dispatchInsertText(const std::string& utf8);
  void dispatchDeleteBackward();

 private:
  IMEDelegate* m_attached = nullptr;
};

}  // namespace engine
