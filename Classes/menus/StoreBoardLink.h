#pragma once

namespace engine {
class Node;
}  // namespace engine

/// Where the store reaches the level in play: the board view, the HUD and
/// the rules behind them. Everything the store does to the board goes
/// through here, so that it is one small place to change when the board
/// view changes.
namespace StoreBoardLink {

/// Shows bought prop `props` (`PropsType`) on the board of `gameScene`; the
/// rules already hold it (the store bought it through `GameState`).
void applyBoughtProps(engine::Node* gameScene, int props);
/// Takes the last move back, on the board when one shows.
void undoOnBoard(engine::Node* gameScene);
/// The HUD's buttons on again and its gold and strength redrawn.
void refreshHud(engine::Node* gameScene);
/// The board's next-unit picture redrawn after the store closes.
void refreshNextUnit(engine::Node* gameScene);
/// The board's ground tiles redrawn in block style `style`.
void changeMapBlock(engine::Node* gameScene, int style);

}  // namespace StoreBoardLink
