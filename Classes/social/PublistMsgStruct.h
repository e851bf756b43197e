#pragma once

#include <string>

/// A message waiting to be published once its platform's sign-in is done.
struct PublistMsgStruct {
  bool pending = false;
  std::string title;
  std::string message;
  std::string link;
  std::string picturePath;
};
