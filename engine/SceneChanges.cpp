/*
 * Holds the single counter behind the change tracking, raised by one per note.
 */
#include "engine/SceneChanges.h"

namespace engine {
namespace {

std::uint64_t g_sceneChanges = 0;

}  // namespace

std::uint64_t sceneChangeCount() { return g_sceneChanges; }

void noteSceneChange() { ++g_sceneChanges; }

}  // namespace engine
