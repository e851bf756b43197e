/*
 * Supplies a caption to the overlay base, which brings the close button and its handling.
 */
#include "menus/StandInRankListLayer.h"

#include <string>

#include "engine/base/Create.h"

StandInRankListLayer* StandInRankListLayer::create() { return engine::create<StandInRankListLayer>(); }

StandInRankListLayer::StandInRankListLayer() : StandInOverlayLayer("Rank list (stand-in)") {}
