#pragma once

#include <string>

#include "GameSnapshot.h"

namespace boardplay {

/// What a task asks and how far it got, for the text mode:
/// "make 5 main 2 by merging: 2 of 5, reward 10 gold".
std::string taskText(const TaskView& task);

}  // namespace boardplay
