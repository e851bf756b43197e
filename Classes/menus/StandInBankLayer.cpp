/*
 * Shows one caption at design point (400, 240), mapped to the real screen.
 */
#include "menus/StandInBankLayer.h"

#include "engine/LabelTTF.h"
#include "engine/base/Create.h"
#include "toolkit/LayoutManager.h"

StandInBankLayer* StandInBankLayer::create() { return engine::create<StandInBankLayer>(); }

bool StandInBankLayer::init() {
  if (!engine::Layer::init()) return false;
  // A label that can't be created is skipped, and init still succeeds without the caption.
  if (engine::LabelTTF* caption = engine::LabelTTF::create("Bank (stand-in)", "", 30.0f)) {
    caption->setColor(engine::Color3B(90, 40, 10));
    caption->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
    addChild(caption);
  }
  return true;
}
