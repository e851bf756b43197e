#pragma once

namespace engine {
class Node;
}  // namespace engine

/// Where the store reaches the level in play: the board view, the HUD and
/// the rules behind them. Everything the store does to the board goes
/// through here, so that it is one small place to change when the board
/// view changes.
namespace StoreBoardLink {

/// Shows on the board of `gameScene` what a prop bought with gold changed;
/// the rules already hold it (the store paid through `GameState`).
void showPropsBoughtWithGold(engine::Node* gameScene);
/// Hands prop `props` (`PropsType`), paid for with money, to the rules
/// through the board's move sequence, so the board shows it as it happens
/// (undo takes the last move back); without a board, to the rules alone.
void applyPropsBoughtWithMoney(engine::Node* gameScene, int props);
/// The HUD's buttons on again and its gold and strength redrawn.
void refreshHud(engine::Node* gameScene);
/// The board's next-unit picture redrawn after the store closes.
void refreshNextUnit(engine::Node* gameScene);
/// The board's ground tiles redrawn in block style `style`.
void changeMapBlock(engine::Node* gameScene, int style);

}  // namespace StoreBoardLink
