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
///
/// Server-call threads write the fields the server gives (name, photo,
/// money, bindings, token, ids, account, password, invite code, reward
/// notice): their accessors take the shared-state lock
/// (engine/base/SharedStateLock.h) and hand out copies, so any thread may use
/// them. The rest (score, gold, power, strength, honour, platform) belongs to
/// the main thread.
class PlayerState {
 public:
  PlayerState() = default;

  void setNickName(const std::string& value);
  std::string getNickName() const;

  void setHeadImage(int value);
  int getHeadImage() const;
  /// "t%02d.png" with the photo number.
  std::string getHeadImageFilePath() const;

  void setHonour(int value) { honour = value; }
  int getHonour() const { return honour; }
  /// 1 plus the index of the highest honour threshold reached.
  int getHonourLevel() const;
  /// "r%02d.png" with the honour level.
  std::string getHonourHeadImageFilePath() const;

  // The adders stop at the ends of the int range: the values come from
  // records that a player can sign with the salt every build carries.
  int getScore() const { return unswap(score); }
  void setScore(int value) { score = swap(value); }
  void addScore(int n) { setScore(saturatedSum(getScore(), n)); }

  int getGold() const { return gold; }
  void setGold(int value) { gold = value; }
  void addGold(int n) { setGold(saturatedSum(getGold(), n)); }

  int getPower() const { return power; }
  void setPower(int value) { power = value; }
  void addPower(int n) { setPower(saturatedSum(getPower(), n)); }

  int getStrength() const { return unswap(strength); }
  void setStrength(int value) { strength = swap(value); }
  void addStrength(int n) { setStrength(saturatedSum(getStrength(), n)); }

  int getMoney() const;
  void setMoney(int value);

  void setIsReadSnsState(bool value) { isReadSnsState = value; }
  bool getIsReadSnsState() const { return isReadSnsState; }
  /// The bound platforms, a copy.
  std::map<int, SnsState> getSnsState() const;
  /// Inserts or replaces the binding of `platform`.
  void setSnsState(int platformId, const std::string& name, const std::string& uid,
                   const std::string& headUrl);
  void deleteSnsState(int platform);

  void setToken(const std::string& value);
  std::string getToken() const;
  void setPlayerId(const std::string& value);
  std::string getPlayerId() const;
  void setAccount(const std::string& value);
  std::string getAccount() const;
  void setPassword(const std::string& value);
  std::string getPassword() const;
  void setInviteCode(const std::string& value);
  std::string getInviteCode() const;
  void setIsReward(bool value);
  bool getIsReward() const;
  void setPlatform(int value) { platform = value; }
  int getPlatform() const { return platform; }

  /// Signed in when the server gave a player id.
  bool isLogin() const;

 private:
  static int saturatedSum(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
  }
  /// Score, money and strength are held with their 16-bit halves exchanged so
  /// that a memory scanner does not find the plain value.
  static int32_t swap(int value) {
    const uint32_t word = static_cast<uint32_t>(value);
    return static_cast<int32_t>((word << 16) | (word >> 16));
  }
  static int unswap(int32_t stored) { return swap(stored); }

  // Fields marked "shared" are under the shared-state lock.
  std::string nickName;  ///< shared
  int headImage = 1;  ///< photo number; shared
  int honour = 0;
  int32_t score = swap(0);  ///< rotated, see swap()
  int gold = 0;
  int32_t money = swap(0);  ///< rotated; shared
  int32_t strength = swap(0);  ///< rotated
  int power = 0;
  int platform = -1;  ///< social platform used to sign in; -1 none
  bool isReadSnsState = false;
  std::map<int, SnsState> snsStates;  ///< shared
  std::string token;  ///< shared
  std::string playerId;  ///< empty while signed out; shared
  std::string account;  ///< shared
  std::string password;  ///< shared
  std::string inviteCode;  ///< shared
  bool isReward = false;  ///< the server holds a reward notice; shared
};
