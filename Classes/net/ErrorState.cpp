/*
 * Allocates without throwing, so stateWithParams gives null when memory runs out or initWithParams
 * reports failure, and its caller has to test for that.
 */
#include "net/ErrorState.h"

#include <new>

ErrorState* ErrorState::stateWithParams(int code) {
  auto* state = new (std::nothrow) ErrorState();
  if (state != nullptr && !state->initWithParams(code)) {
    state->release();
    return nullptr;
  }
  return state;
}

bool ErrorState::initWithParams(int code) {
  errorCode = code;
  return true;
}

int ErrorState::getErrorCode() const { return errorCode; }

void ErrorState::setErrorCode(int code) { errorCode = code; }
