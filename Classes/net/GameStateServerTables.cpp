// The tables of GameState that server-call workers fill and screens poll:
// every access holds the shared-state lock, and readers get copies.
#include "engine/base/SharedStateLock.h"
#include "rules/GameState.h"

// Holds the purchase flags, the price tables and the rank list behind short accessors. Whole
// values go through readShared and writeShared, while methods that look up an entry or change part
// of a structure hold lockSharedState until they return. A rank list is built over several calls,
// with resetRank emptying the rows and setRankState adding them one by one, each call taking the
// lock on its own.
bool GameState::getPurchaseState() const { return engine::readShared(m_purchaseState); }

void GameState::setPurchaseState(bool purchasing) { engine::writeShared(m_purchaseState, purchasing); }

bool GameState::getIfPurchaseLady() const { return engine::readShared(m_ifPurchaseLady); }

bool GameState::getIfPurchaseMan() const { return engine::readShared(m_ifPurchaseMan); }

// No method here sets the flag back to false.
void GameState::purchaseLady() { engine::writeShared(m_ifPurchaseLady, true); }

void GameState::purchaseMan() { engine::writeShared(m_ifPurchaseMan, true); }

std::map<int, std::string> GameState::getPropsGoldPrice() const { return engine::readShared(m_propsGoldPrice); }

std::string GameState::getPropsGoldPrice(int id) const {
  auto lock = engine::lockSharedState();
  const auto found = m_propsGoldPrice.find(id);
  // The result is copied before the lock is released, since locals are destroyed after the return
  // value is built. An unknown id reads like an empty price.
  return found == m_propsGoldPrice.end() ? std::string() : found->second;
}

void GameState::setPropsGoldPrice(int id, const std::string& price) {
  auto lock = engine::lockSharedState();
  m_propsGoldPrice[id] = price;
}

std::pair<int, float> GameState::getItemPrice(int id) const {
  auto lock = engine::lockSharedState();
  const auto found = m_itemPrice.find(id);
  // An unknown id gives amount 0 and price 0, the same as an entry stored with those values.
  return found == m_itemPrice.end() ? std::pair<int, float>(0, 0.0f) : found->second;
}

void GameState::setItemPrice(int id, int amount, float price) {
  auto lock = engine::lockSharedState();
  m_itemPrice[id] = {amount, price};
}

Rank GameState::getRankState() const { return engine::readShared(m_rank); }

void GameState::setPlayerRank(const std::string& rank) {
  auto lock = engine::lockSharedState();
  m_rank.playerRank = rank;
}

void GameState::setRankState(int photo, const std::string& name, const std::string& score) {
  auto lock = engine::lockSharedState();
  // Rows keep the order of the calls, and duplicates are not merged.
  m_rank.rows.push_back({photo, name, score});
}

void GameState::resetRank() {
  auto lock = engine::lockSharedState();
  // Only the rows go; playerRank keeps its last value.
  m_rank.rows.clear();
}
