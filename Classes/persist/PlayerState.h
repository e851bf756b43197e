#pragma once

#include <cstdint>
#include <map>
#include <string>

/// One social platform bound to the account.
struct SnsState {
  std::string name;  ///< the player's name there
  std::string uid;  ///< the player's id there
  std::string headUrl;  ///< address of the avatar picture
};

/// The signed-in player's profile and wallet in memory.
class PlayerState {
 public:
  PlayerState() = default;

  void setNickName(const std::string& value) { nickName = value; }
  const std::string& getNickName() const { return nickName; }

  void setHeadImage(int value) { headImage = value; }
  int getHeadImage() const { return headImage; }
  /// "t%02d.png" with the photo number.
  std::string getHeadImageFilePath() const;

  void setHonour(int value) { honour = value; }
  int getHonour() const { return honour; }
  /// 1 plus the index of the highest honour threshold reached.
  int getHonourLevel() const;
  /// "r%02d.png" with the honour level.
  std::string getHonourHeadImageFilePath() const;

  int getScore() const { return unswap(score); }
  void setScore(int value) { score = swap(value); }
  void addScore(int n) { setScore(getScore() + n); }

  int getGold() const { return gold; }
  void setGold(int value) { gold = value; }
  void addGold(int n) { setGold(getGold() + n); }

  int getPower() const { return power; }
  void setPower(int value) { power = value; }
  void addPower(int n) { setPower(getPower() + n); }

  int getStrength() const { return unswap(strength); }
  void setStrength(int value) { strength = swap(value); }
  void addStrength(int n) { setStrength(getStrength() + n); }

  int getMoney() const { return unswap(money); }
  void setMoney(int value) { money = swap(value); }

  void setIsReadSnsState(bool value) { isReadSnsState = value; }
  bool getIsReadSnsState() const { return isReadSnsState; }
  const std::map<int, SnsState>& getSnsState() const { return snsStates; }
  /// Inserts or replaces the binding of `platform`.
  void setSnsState(int platformId, const std::string& name, const std::string& uid,
                   const std::string& headUrl);
  void deleteSnsState(int platform) { snsStates.erase(platform); }

  void setToken(const std::string& value) { token = value; }
  const std::string& getToken() const { return token; }
  void setPlayerId(const std::string& value) { playerId = value; }
  const std::string& getPlayerId() const { return playerId; }
  void setAccount(const std::string& value) { account = value; }
  const std::string& getAccount() const { return account; }
  void setPassword(const std::string& value) { password = value; }
  const std::string& getPassword() const { return password; }
  void setInviteCode(const std::string& value) { inviteCode = value; }
  const std::string& getInviteCode() const { return inviteCode; }
  void setIsReward(bool value) { isReward = value; }
  bool getIsReward() const { return isReward; }
  void setPlatform(int value) { platform = value; }
  int getPlatform() const { return platform; }

  /// Signed in when the server gave a player id.
  bool isLogin() const { return !playerId.empty(); }

 private:
  /// Score, money and strength are held with their 16-bit halves exchanged so
  /// that a memory scanner does not find the plain value.
  static int32_t swap(int value) {
    const uint32_t word = static_cast<uint32_t>(value);
    return static_cast<int32_t>((word << 16) | (word >> 16));
  }
  static int unswap(int32_t stored) { return swap(stored); }

  std::string nickName;
  int headImage = 1;  ///< photo number
  int honour = 0;
  int32_t score = swap(0);  ///< rotated, see swap()
  int gold = 0;
  int32_t money = swap(0);  ///< rotated
  int32_t strength = swap(0);  ///< rotated
  int power = 0;
  int platform = -1;  ///< social platform used to sign in; -1 none
  bool isReadSnsState = false;
  std::map<int, SnsState> snsStates;
  std::string token;
  std::string playerId;  ///< empty while signed out
  std::string account;
  std::string password;
  std::string inviteCode;
  bool isReward = false;  ///< the server holds a reward notice
};
