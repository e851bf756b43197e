/*
 * Presents a lost level: it plays the fail music, shows text 98 with a reward of 0, and offers the
 * map or another try. Another try saves the achievement info, resets the board under the same
 * parent and closes the dialog.
 */
#include "game/PVEFailDialog.h"

#include "engine/base/Create.h"
#include "game/GameLayer.h"
#include "rules/GameState.h"
#include "toolkit/Music.h"

PVEFailDialog* PVEFailDialog::create() { return engine::create<PVEFailDialog>(); }

PVEFailDialog::PVEFailDialog() : LevelResultDialog("56", 3) {}

void PVEFailDialog::initMenu() {
  static const int kButtons[] = {1, 2};
  static const engine::MenuCallback kHandlers[] = {engine::memberCallback<&PVEFailDialog::onMapClick>(),
                                                   engine::memberCallback<&PVEFailDialog::onPlayAgainClick>()};
  addMenuItem(entries(), kButtons, kHandlers, 2);
}

void PVEFailDialog::initScore() {
  Music::playFailMusic();
  addTitleAndReward(98, 0);
}

void PVEFailDialog::onPlayAgainClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  GameState* state = GameState::sharedGameState();
  state->setSaveState(true);
  state->saveAchievementInfo();
  // Held until the end, as the parent's reference may be the last one and this method is still
  // running.
  retain();
  if (GameLayer* view = board()) view->reset();
  removeFromParentAndCleanup(true);
  release();
}
