/*
 * Supplies a caption to the overlay base, which brings the close button and its handling.
 */
#include "menus/StandInSettingsLayer.h"

#include <string>

#include "engine/base/Create.h"

StandInSettingsLayer* StandInSettingsLayer::create() { return engine::create<StandInSettingsLayer>(); }

StandInSettingsLayer::StandInSettingsLayer() : StandInOverlayLayer("Settings (stand-in)") {}
