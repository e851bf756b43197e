#pragma once

#include <string>

/// Anything that receives the result of a plain HTTP request.
class IIRequestListener {
 public:
  virtual ~IIRequestListener() = default;

  virtual void onCompleted(std::string& /*reply*/, void* /*request*/) {}
  virtual void onError(std::string& /*error*/, void* /*request*/) {}
  virtual void onTimeout(void* /*request*/) {}
};
