#pragma once

#include <map>
#include <string>

namespace nettest {

/// Everything a server call may change, as named texts: the profile
/// ("playerId", "sns.2", ...), the tables ("rank.rows", "itemPrice.11",
/// "propsPrice.3", "purchaseState", "battle.roomId", ...), the store
/// ownership flags of the game data ("owned.0".."owned.7") and the records
/// ("User.0".."User.26" with the password revealed as "User.password", and
/// "Level2" whole). Bools read "1" or "0".
using Snapshot = std::map<std::string, std::string>;

/// Reads it all now; the records only when `withRecords` (they need the store).
Snapshot takeSnapshot(bool withRecords = true);

/// The entries of `after` that differ from `before`, and "<gone>" for the
/// entries of `before` that `after` no longer has.
Snapshot changesBetween(const Snapshot& before, const Snapshot& after);

/// One rank row as "rank.rows" lists them: "photo:name:score", rows joined by ";".
std::string rankRow(int photo, const std::string& name, const std::string& score);

}  // namespace nettest
