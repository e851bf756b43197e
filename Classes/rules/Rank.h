#pragma once

#include <string>
#include <vector>

/// One row of a rank page, as the server sent it.
struct RankUserInfo {
  int photo = 0;  ///< photo number; picture "t%02d.png"
  std::string name;
  std::string score;  ///< the server's text, shown as it is
};

/// The rank list a rank screen has read so far.
struct Rank {
  std::string playerRank;          ///< the player's own place, as text; "" without a score
  int reserved = 0;                ///< never set; kept at 0
  std::vector<RankUserInfo> rows;  ///< pages in the order they arrived
};
