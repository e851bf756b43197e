/*
 * Supplies a caption to the overlay base, which handles the close button.
 */
#include "menus/StandInHelpLayer.h"

#include <string>

#include "engine/base/Create.h"

StandInHelpLayer* StandInHelpLayer::create() { return engine::create<StandInHelpLayer>(); }

StandInHelpLayer::StandInHelpLayer() : StandInOverlayLayer("Help (stand-in)") {}
