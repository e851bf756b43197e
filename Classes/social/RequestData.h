#pragma once

#include <list>
#include <map>
#include <string>

#include "social/Person.h"

class IIRequestListener;

/// One plain HTTP request of the platform layer and what its report needs:
/// made on the main thread, then owned by the thread that sends it.
struct RequestData {
  std::string method = "POST";
  bool followRedirects = false;
  int reserved = 0;
  IIRequestListener* listener = nullptr;      ///< told of the result; not owned
  std::map<std::string, std::string> fields;  ///< name -> value, sent in name order
  std::map<std::string, std::string> headers; ///< extra headers; none so far
  int attempts = 1;
  int platform = 0;                           ///< the platform the request is for
  std::list<std::string> notes;
  std::string address;                        ///< where it is posted

  // What the report of a friend resolution needs, copied when it starts so
  // that a new collection on the main thread cannot change it underneath.
  PersonList friends;  ///< in the order their ids were posted
  int friendType = 0;  ///< 0 all, 1 game friends, 2 friends to invite
};
