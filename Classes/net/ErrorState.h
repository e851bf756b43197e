#pragma once

#include "engine/base/Ref.h"

/// The outcome of one server call, handed to the caller's completion member.
class ErrorState : public engine::Ref {
 public:
  /// Codes the client gives besides the server's own "status" values.
  enum Code {
    kSuccess = 0,
    kFailed = 4,  ///< what a screen's completion folds every code it does not name into
    kLastRankPage = 15,  ///< get_rank succeeded with fewer rows than a full page
    kTokenTimedOut = 27,  ///< the server's status when the player's token has run out
    kTimedOut = 28,
    kNoResult = 29,          ///< the screens' status members: nothing has arrived yet
    kTransportFailure = -1,  ///< no answer, an HTTP error or a reply that is no JSON object
    kRoomTimedOut = -98,     ///< the time-out of the battle calls and of the account rename
  };

  /// A new state holding `code`. The caller owns its one reference and
  /// releases it: workers cannot use the main thread's autorelease pool.
  static ErrorState* stateWithParams(int code);

  virtual bool initWithParams(int code);
  virtual int getErrorCode() const;
  virtual void setErrorCode(int code);

  ErrorState() = default;

 protected:
  ~ErrorState() override = default;

 private:
  int errorCode = kSuccess;
};
