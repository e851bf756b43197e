#pragma once

#include <initializer_list>

#include "data/GameInfo.h"
#include "engine/Types.h"
#include "net/ErrorState.h"

class ErrorState;

/// What the account panel's three source files share: its layout entries,
/// sizes, z-orders, text numbers and the folding of server codes.
namespace sliderparts {

/// Below the last platform row's centre when the panel is scrolled to its end.
constexpr float kLastRowMargin = 60.0f;
/// Just ahead of the screens, so the panel sees a touch before the frame's close button.
constexpr int kPanelTouchPriority = -129;
constexpr float kPollSeconds = 0.1f;
/// Farther than this between a touch's start and end, it scrolled.
constexpr float kTapDistance = 10.0f;
constexpr float kFieldHeight = 48.0f;
constexpr float kFieldWidth = 320.0f;
constexpr float kNickNameWidth = 250.0f;
constexpr float kAvatarSize = 65.0f;
constexpr std::uint8_t kDialogOpacity = 200;
constexpr const char* kHiddenPassword = "**********";
constexpr const char* kBoundMark = "wc15.png";
constexpr const char* kUnboundMark = "wc13.png";

constexpr int kPhotoEntry = 4;
/// Drawn beneath everything, under the rows the panel scrolls to.
constexpr int kBackdropEntry = 62;
inline int rowEntry(int row) { return 26 + 7 * row; }
inline int nameEntry(int row) { return 30 + 7 * row; }
inline int bindEntry(int row) { return 31 + 7 * row; }
inline int avatarEntry(int row) { return 32 + 7 * row; }

constexpr int kRowZ = 1;
constexpr int kNameZ = 4;
constexpr int kAvatarZ = 4;
constexpr int kHeadImageZ = 5;
constexpr int kFieldZ = 10;
constexpr int kRuleTextZ = 3;
constexpr int kDialogZ = 10;
constexpr int kSpinnerZ = 10;

/// Server codes the panel tells apart; the rest fold into kOther.
constexpr int kAccountTaken = 12;
constexpr int kNoSuchUser = 1;
constexpr int kNickNameTaken = 17;
constexpr int kNickNameChangedOnce = 18;
constexpr int kAlreadyInvited = 21;
constexpr int kTokenTimeOut = ErrorState::kTokenTimedOut;
constexpr int kOther = 4;

// Text numbers (l_N).
constexpr int kNickNameHint = 4;
constexpr int kRuleText = 18;
constexpr int kOneCodeText = 19;
constexpr int kAccountHint = 26;
constexpr int kPasswordHint = 27;
constexpr int kConfirmationHint = 28;
constexpr int kTimedOutText = 30;
constexpr int kSaveFailedText = 33;
constexpr int kBindFailedText = 35;
constexpr int kPlatformConnectedText = 36;
constexpr int kNotSignedInText = 37;
constexpr int kSignedInText = 39;
constexpr int kBindingsReadText = 40;
constexpr int kSavedText = 41;
constexpr int kUnboundText = 42;
constexpr int kSomethingWrongText = 43;
constexpr int kNickNameMissingText = 44;
constexpr int kAccountMissingText = 46;
constexpr int kPasswordMissingText = 47;
constexpr int kMismatchText = 48;
constexpr int kAccountTakenText = 49;
constexpr int kNickNameTooLongText = 73;
constexpr int kPasswordLengthText = 82;
constexpr int kNickNameTakenText = 91;
constexpr int kNickNameOnceText = 92;
constexpr int kNickNameCharactersText = 93;
constexpr int kHeadImageChangedText = 94;
constexpr int kInviteLineText = 119;
constexpr int kInviteAcceptedText = 120;
constexpr int kAlreadyInvitedText = 121;
constexpr int kNoSuchUserText = 122;
constexpr int kInviteMissingText = 123;

/// ui_02.ini "100" and ui_wz.ini "100", or null when a section is missing or
/// has fewer entries than the panel reads.
const IniConf* buttons();
const IniConf* captions();
engine::Point mapped(const engine::Point& design);
bool isChinese();
/// The call's code when it is one of `keep`, else kOther.
int kept(const ErrorState* state, std::initializer_list<int> keep);

}  // namespace sliderparts
