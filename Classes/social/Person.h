#pragma once

#include <list>
#include <string>

/// One user of a social platform, as the platform reports it.
struct Person {
  std::string name;
  std::string uid;
  std::string face;  ///< address of the avatar picture
};

using PersonList = std::list<Person>;
