/*
 * Gives the server calls their own parameter types over one base, so that texts kept by position
 * are read by name. A class passes itself to TextCallParams together with the number of its texts,
 * and a getter is nothing but a fixed index, from 0 up to that number less one. Whoever fills an
 * object must put the texts in the index order of its getters: all are strings, so the compiler
 * cannot tell two swapped ones apart. An index changed here has to change wherever the object is
 * filled.
 */
#pragma once

#include <string>

#include "net/CallParams.h"

// The parameter object of each server call: its texts, by name.

class GameInitParams : public TextCallParams<GameInitParams, 0> {};

// Two texts, so the indexes are 0 and 1; a third getter would need the count raised to 3 with it.
class RegistrationParams : public TextCallParams<RegistrationParams, 2> {
 public:
  const std::string& account() const { return text(0); }
  const std::string& password() const { return text(1); }
};

// The layout equals that of RegistrationParams; only the type keeps the two calls apart.
class LoginByUuidParams : public TextCallParams<LoginByUuidParams, 2> {
 public:
  const std::string& account() const { return text(0); }
  const std::string& password() const { return text(1); }  ///< in clear; the request carries its digest
};

class GetUserInfoParams : public TextCallParams<GetUserInfoParams, 1> {
 public:
  const std::string& playerId() const { return text(0); }
};

// No player id is among these texts; the first one is the user's id on the platform.
class DomainLoginParams : public TextCallParams<DomainLoginParams, 4> {
 public:
  const std::string& domainUserId() const { return text(0); }
  const std::string& domainName() const { return text(1); }  ///< "fb", "weibo", ...
  const std::string& userName() const { return text(2); }    ///< the player's name on the platform
  const std::string& headUrl() const { return text(3); }
};

class GetUserSnsParams : public TextCallParams<GetUserSnsParams, 1> {
 public:
  const std::string& playerId() const { return text(0); }
};

// After the player id come the four texts of DomainLoginParams in another order: the head URL is 2
// here and 3 there, the domain name 4 here and 1 there. Code that fills one cannot be copied for
// the other.
class BindSnsParams : public TextCallParams<BindSnsParams, 5> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& domainUserId() const { return text(1); }
  const std::string& headUrl() const { return text(2); }
  const std::string& userName() const { return text(3); }
  const std::string& domainName() const { return text(4); }
};

class CancelBindingSnsParams : public TextCallParams<CancelBindingSnsParams, 2> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& domainName() const { return text(1); }
};

// Old and new alternate, first for the account, then for the password. The player id is at 4, not
// at 0 as in the other types here that carry one.
class ChangeAccountNameParams : public TextCallParams<ChangeAccountNameParams, 6> {
 public:
  const std::string& oldAccount() const { return text(0); }
  const std::string& newAccount() const { return text(1); }
  const std::string& oldPassword() const { return text(2); }
  const std::string& newPassword() const { return text(3); }
  const std::string& playerId() const { return text(4); }
  const std::string& name() const { return text(5); }
};

class ChangePhotoParams : public TextCallParams<ChangePhotoParams, 2> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& photo() const { return text(1); }
};

class RecoverPasswordParams : public TextCallParams<RecoverPasswordParams, 1> {
 public:
  const std::string& email() const { return text(0); }
};

class SumbitInviteCodeParams : public TextCallParams<SumbitInviteCodeParams, 1> {
 public:
  const std::string& code() const { return text(0); }
};

// The scores stand in the order of the type numbers of GetRankParams: type 1 is the day and text 1
// the day score, and so on to type 4, all time, and text 4.
class UploadScoreParams : public TextCallParams<UploadScoreParams, 5> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& dayScore() const { return text(1); }
  const std::string& weekScore() const { return text(2); }
  const std::string& monthScore() const { return text(3); }
  const std::string& score() const { return text(4); }
};

// Type, page and rows are numbers held as text, so a caller has to turn them into digits first.
class GetRankParams : public TextCallParams<GetRankParams, 4> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& type() const { return text(1); }  ///< 1 day, 2 week, 3 month, 4 all time
  const std::string& page() const { return text(2); }  ///< from 1
  const std::string& rows() const { return text(3); }
};

class CheckItemInfoParams : public TextCallParams<CheckItemInfoParams, 1> {
 public:
  const std::string& platform() const { return text(0); }
};

class GetUserMoneyParams : public TextCallParams<GetUserMoneyParams, 1> {
 public:
  const std::string& playerId() const { return text(0); }
};

class CheckPropsInfoParams : public TextCallParams<CheckPropsInfoParams, 0> {};

class PurchasePropsParams : public TextCallParams<PurchasePropsParams, 2> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& propsId() const { return text(1); }
};

class UserBattleReadyParams : public TextCallParams<UserBattleReadyParams, 2> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& name() const { return text(1); }
};

class BattleMatchParams : public TextCallParams<BattleMatchParams, 1> {
 public:
  const std::string& playerId() const { return text(0); }
};

class BattleUpdateSkillParams : public TextCallParams<BattleUpdateSkillParams, 3> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& roomId() const { return text(1); }
  const std::string& skill() const { return text(2); }
};

// Player and room are at 0 and 1 as in BattleUpdateSkillParams; only the meaning of text 2
// differs.
class UserCheckBattleParams : public TextCallParams<UserCheckBattleParams, 3> {
 public:
  const std::string& playerId() const { return text(0); }
  const std::string& roomId() const { return text(1); }
  const std::string& gridCount() const { return text(2); }
};
