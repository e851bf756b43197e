// The account panel's changes to the account: nickname, account name and
// password saved together, the invite code and the head image.
#include <cstdio>
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "menus/SliderLayer.h"
#include "menus/SliderLayerParts.h"
#include "net/ErrorState.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "toolkit/Music.h"
#include "widgets/TextFieldTTFWithCursor.h"

using namespace sliderparts;

namespace {

// Checks what the player typed or picked, sends it to the server and applies it to the local
// player once the server accepts. Saving, inviting and picking a head image run alike: the click
// handler clears an atomic code and starts the call, the callback stores the answer, and a poll
// takes it, stops itself and shows a toast. A call that cannot be started has kOther stored in its
// place, so the same poll reports that failure. What the poll must apply later is kept in members,
// since the fields can be edited while the call runs.
constexpr int kInviteReward = 100;
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 16;

/// The nickname the player has not touched: the name shown, or the hint of a
/// player who has none yet.
bool isUntouchedNickName(const std::string& field, const std::string& shown) {
  return field == shown || field == GameInfo::shareGameInfo()->getText(kNickNameHint);
}

/// The password field still showing the stand-in for the saved password.
bool isUntouchedPassword(const std::string& password, const std::string& confirmation) {
  return password == kHiddenPassword && confirmation == kHiddenPassword;
}

}  // namespace

// The checks run from the top field down and the first failure wins, so the order decides which
// toast shows. An untouched nickname skips its three checks, because the shown form "nick (id)"
// contains a space and would be refused: with "Ann (42)" shown, an edit to "Ann B (42)" fails on
// the space.
int SliderLayer::saveCheck(const std::string& nickField, const std::string& shownNick, const std::string& playerId,
                           const std::string& account, const std::string& password, const std::string& confirmation,
                           const std::string& accountHint, const std::string& passwordHint) {
  if (!isUntouchedNickName(nickField, shownNick)) {
    if (nickField.empty() || nickField == nickNameDisplay(playerId, playerId)) return kNickNameMissingText;
    if (nickField.find_first_of(" \"") != std::string::npos) return kNickNameCharactersText;
    if (!sgpgz::isLengthFix(nickField)) return kNickNameTooLongText;
  }
  if (account.empty() || account == accountHint) return kAccountMissingText;
  if (account.find('@') == std::string::npos) return kAccountHint;
  if (password.empty() || password == passwordHint) return kPasswordMissingText;
  if (password != confirmation) return kMismatchText;
  // Both limits are allowed and size() counts bytes: 5 fails, 6 and 16 pass, 17 fails.
  if (password.size() < kShortestPassword || password.size() > kLongestPassword) return kPasswordLengthText;
  return 0;
}

void SliderLayer::onSaveClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  GameInfo* info = GameInfo::shareGameInfo();
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  const std::string playerId = player->getPlayerId();
  const std::string shown = nickNameDisplay(player->getNickName(), playerId);
  const std::string nickField = m_nickNameField->getString();
  std::string password = m_passwordField->getString();
  std::string confirmation = m_confirmationField->getString();
  if (isUntouchedPassword(password, confirmation)) password = confirmation = player->getPassword();
  const std::string account = m_accountField->getString();
  const int failed = saveCheck(nickField, shown, playerId, account, password, confirmation,
                               info->getText(kAccountHint), info->getText(kPasswordHint));
  if (failed != 0) {
    toast(failed);
    return;
  }
  // An untouched field sends the stored nickname, not the displayed text with the id in brackets.
  m_sentNickName = isUntouchedNickName(nickField, shown) ? player->getNickName() : nickField;
  m_savedAccount = account;
  m_savedPassword = password;
  showSpinner();
  // Cleared before the call starts, because the callback runs on another thread and may store its
  // answer before the call returns; clearing afterwards could wipe that answer.
  m_changeAccountNameState = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doChangeAccountName(
          player->getAccount(), account, player->getPassword(), password, playerId, m_sentNickName, this,
          engine::memberCallback<&SliderLayer::onChangeAccountNameCallback>())) {
    m_changeAccountNameState = kOther;
  }
  schedule(engine::memberCallback<&SliderLayer::onChangeAccountNameState>());
}

void SliderLayer::onChangeAccountNameCallback(ErrorState* state) {
  // The codes listed are those the poll has a case for, so a new case there needs its code here as
  // well.
  m_changeAccountNameState = kept(state, {0, kAccountTaken, kNickNameTaken, kNickNameChangedOnce, kTokenTimeOut});
}

void SliderLayer::onChangeAccountNameState(float /*dt*/) {
  // Reading and clearing in one atomic step means a result is handled once and a store from the
  // other thread cannot slip in between.
  const int result = m_changeAccountNameState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onChangeAccountNameState>());
  removeSpinner();
  switch (result) {
    case 0: break;
    case kAccountTaken: toast(kAccountTakenText); return;
    case kNickNameTaken: toast(kNickNameTakenText); return;
    case kNickNameChangedOnce: toast(kNickNameOnceText); return;
    case kTokenTimeOut: toast(kTimedOutText); return;
    default: toast(kSaveFailedText); return;
  }
  // A failed store is just logged: the server has already accepted the change, so the running game
  // must take over the new credentials anyway.
  if (!UserRecord::setCredentials(m_savedAccount, m_savedPassword)) {
    engine::log("account panel: the saved account could not be stored for the next start");
  }
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  player->setNickName(m_sentNickName);
  player->setAccount(m_savedAccount);
  player->setPassword(m_savedPassword);
  const std::string playerId = player->getPlayerId();
  // A player who kept the hint still has no nickname of their own.
  if (m_sentNickName != playerId) {
    m_nickNameField->setString(nickNameDisplay(m_sentNickName, playerId));
    m_nickNameField->detachWithIME();
    // Set after the server's acceptance, so a refused nickname can still be edited and sent again.
    m_isNickNameFixed = true;
  }
  toast(kSavedText);
}

void SliderLayer::onSureClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  const std::string code = m_inviteCodeField->getString();
  if (code.empty()) {
    toast(kInviteMissingText);
    return;
  }
  showSpinner();
  m_submitInviteCodeState = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doSubmitInviteCode(
          code, this, engine::memberCallback<&SliderLayer::onSubmitInviteCodeCallback>())) {
    m_submitInviteCodeState = kOther;
  }
  schedule(engine::memberCallback<&SliderLayer::onSubmitInviteCodeState>(), kPollSeconds);
}

void SliderLayer::onSubmitInviteCodeCallback(ErrorState* state) {
  m_submitInviteCodeState = kept(state, {0, kNoSuchUser, kAlreadyInvited, kTokenTimeOut});
}

void SliderLayer::onSubmitInviteCodeState(float /*dt*/) {
  const int result = m_submitInviteCodeState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onSubmitInviteCodeState>());
  removeSpinner();
  switch (result) {
    case 0:
      toast(kInviteAcceptedText);
      // The reward is added to the local player after the server accepts the code; the refusals
      // return without it.
      GameState::sharedGameState()->getPlayerState()->addStrength(kInviteReward);
      return;
    case kNoSuchUser: toast(kNoSuchUserText); return;
    case kAlreadyInvited: toast(kAlreadyInvitedText); return;
    case kTokenTimeOut: toast(kTimedOutText); return;
    default: toast(kSomethingWrongText); return;
  }
}

void SliderLayer::onHeadImageChoose(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (item == nullptr) return;
  // The button's tag is the image number itself, 1 to 6, and is sent to the server as text.
  // Another tag leaves the dialog open and sends nothing.
  const int chosen = item->getTag();
  if (chosen < 1 || chosen > kHeadImageChoices) return;
  m_chosenHeadImage = chosen;
  m_changePhotoState = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doChangePhoto(GameState::sharedGameState()->getPlayerState()->getPlayerId(),
                                                   std::to_string(chosen), this,
                                                   engine::memberCallback<&SliderLayer::onChangePhotoCallback>())) {
    m_changePhotoState = kOther;
  }
  schedule(engine::memberCallback<&SliderLayer::onChangePhotoState>(), kPollSeconds);
  // The dialog closes and the panel unlocks without waiting for the answer; the poll reports the
  // outcome later.
  removeChildByTag(kDialogTag);
  lockPanel(false);
}

void SliderLayer::onChangePhotoCallback(ErrorState* state) { m_changePhotoState = kept(state, {0, kTokenTimeOut}); }

void SliderLayer::onChangePhotoState(float /*dt*/) {
  const int result = m_changePhotoState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onChangePhotoState>());
  if (result != 0) {
    toast(result == kTokenTimeOut ? kTimedOutText : kSomethingWrongText);
    return;
  }
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  // The new number is set before the file path is asked for below, so that the path is read from
  // the updated player. If no frame has that name, the old picture stays on screen although the
  // change counts as done.
  player->setHeadImage(m_chosenHeadImage);
  if (auto* head = dynamic_cast<engine::Sprite*>(getChildByTag(kHeadImageTag))) {
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(player->getHeadImageFilePath())) {
      head->setDisplayFrame(frame);
    }
  }
  toast(kHeadImageChangedText);
  if (!sgpgz::AlterData(UserRecord::kKey, UserRecord::kPhoto, m_chosenHeadImage)) {
    engine::log("account panel: the head image could not be stored");
  }
}
