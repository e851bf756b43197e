/*
 * Keeps at most one delegate attached and switches the backend's text input on or off to match.
 * Attaching asks the current holder to let go, then asks the newcomer; typed text and deletions go
 * to the holder, or nowhere when there is none.
 */
#include "engine/IMEDispatcher.h"

#include "engine/Director.h"
#include "engine/backend/Backend.h"

namespace engine {

// `removeDelegate` calls no delegate method, which matters because the derived part is already
// gone here.
IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
  static IMEDispatcher* s_dispatcher = new IMEDispatcher();
  return s_dispatcher;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
  if (!delegate) return false;
  if (delegate == m_attached) return true;
  if (m_attached) {
    if (!m_attached->canDetachWithIME()) return false;
    IMEDelegate* previous = m_attached;
    m_attached = nullptr;
    previous->didDetachWithIME();
  }
  // The previous delegate is already unbound at this point and isn't restored, so a refusal leaves
  // nobody attached and input off.
  if (!delegate->canAttachWithIME()) {
    Director::sharedDirector()->getBackend().setTextInputActive(false);
    return false;
  }
  m_attached = delegate;
  Director::sharedDirector()->getBackend().setTextInputActive(true);
  delegate->didAttachWithIME();
  return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
  if (!delegate || delegate != m_attached) return false;
  if (!delegate->canDetachWithIME()) return false;
  m_attached = nullptr;
  Director::sharedDirector()->getBackend().setTextInputActive(false);
  delegate->didDetachWithIME();
  return true;
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
  if (delegate != m_attached) return;
  m_attached = nullptr;
  Director::sharedDirector()->getBackend().setTextInputActive(false);
}

void IMEDispatcher::dispatchInsertText(const std::string& utf8) {
  if (m_attached && !utf8.empty()) m_attached->insertText(utf8.c_str(), static_cast<int>(utf8.size()));
}

void IMEDispatcher::dispatchDeleteBackward() {
  if (m_attached) m_attached->deleteBackward();
}

}  // namespace engine
