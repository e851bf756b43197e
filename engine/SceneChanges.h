#pragma once

#include <cstdint>

namespace engine {

/// Counts the changes to anything a frame draws: a node moved, scaled,
/// turned, tinted, shown or hidden, added, removed or reordered, a picture or
/// text replaced. The director draws a frame only when the count moved (or an
/// action runs), so an unchanged screen costs almost nothing. Main thread only.
std::uint64_t sceneChangeCount();
void noteSceneChange();

/// Sets `member` to `value`, noting a change when they differ; true then.
template <class T>
bool assignChanged(T& member, const T& value) {
  if (member == value) return false;
  member = value;
  noteSceneChange();
  return true;
}

}  // namespace engine
