// The account panel: its parts, the fields' focus, the sign-in of a player
// who opens it signed out, and the dialogs. The account changes (save,
// invite code, head image) are in SliderLayerAccount.cpp, the platform
// bindings in SliderLayerBindings.cpp.
#include "menus/SliderLayer.h"

#include <cstdio>

#include "data/GameInfo.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "menus/ExitLayer.h"
#include "menus/SliderLayerParts.h"
#include "menus/LoginLayer.h"
#include "net/ErrorState.h"
#include "net/SignInSteps.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "social/CPlatformsCallback.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/SceneFlow.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/WaittingLayer.h"
#include "widgets/TextFieldTTFWithCursor.h"

using namespace sliderparts;

SliderLayer* SliderLayer::create() { return engine::create<SliderLayer>(); }

// Leaves the platform callbacks first, so none can reach a destroyed panel, then gives back the
// reference addField took on each field. A field that could not be created is null and skipped.
SliderLayer::~SliderLayer() {
  CPlatformsCallback::sharedPlatformsCallback()->removeListener(this);
  for (TextFieldTTFWithCursor* field :
       {m_nickNameField, m_accountField, m_passwordField, m_confirmationField, m_inviteCodeField}) {
    if (field != nullptr) field->release();
  }
}

// Builds the panel and then picks how it gets its platform bindings: already read, fetched for a
// signed-in player, or after a sign-in.
bool SliderLayer::init() {
  // Refuses to build without both layout sections, because the code below indexes them unchecked.
  if (buttons() == nullptr || captions() == nullptr) {
    engine::log("account panel: layout section ui_02.ini or ui_wz.ini \"100\" is missing or short");
    return false;
  }
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("head01.plist");
  // The settings frame's close button, beneath the panel, still sees the touches.
  setSwallowsTouches(false);
  const engine::Size design = GameInfo::getDesignSize();
  // Scrolls until the last platform row sits just above the screen's lower edge.
  const float upperLimit = kLastRowMargin - buttons()[rowEntry(kRows - 1)].pos.y;
  if (!KobScrollView::init(design, upperLimit, kPanelTouchPriority)) return false;
  // The screen is the panel's window: what is scrolled away is neither drawn nor touched.
  setScissorArea(engine::Point(0.0f, 0.0f), engine::Point(design.width, design.height));
  // Has to precede initFieldTexts, which writes into the fields created here.
  initLabel();
  initFieldTexts();
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  if (player->getIsReadSnsState()) {
    setPlatformInformation();
  } else if (player->isLogin()) {
    showSpinner();
    // Cleared before the request so that an early answer is kept. A request that cannot start
    // stores kOther, and the poll then ends the wait like any failed answer.
    m_getUserSnsState = ErrorState::kNoResult;
    if (!GameState::sharedGameState()->doGetUserSns(player->getPlayerId(), this,
                                                    engine::memberCallback<&SliderLayer::onGetUserSnsCallback>())) {
      m_getUserSnsState = kOther;
    }
    schedule(engine::memberCallback<&SliderLayer::onGetUserSnsState>(), kPollSeconds);
  } else {
    signIn();
  }
  return true;
}

void SliderLayer::initLabel() {
  const IniConf* ui = buttons();
  setBackground(ui[0].image.c_str(), ui[0].pos);
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  if (engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(player->getHeadImageFilePath())) {
    head->setPosition(mapped(ui[kPhotoEntry].pos));
    addChild(head, kHeadImageZ, kHeadImageTag);
  }
  const bool chinese = isChinese();
  // Field positions are passed on as they stand, while the labels and pictures here go through
  // mapped(). The Chinese layout sets the account and password fields 5 units lower.
  m_nickNameField = addField(kNickNameWidth, 18.0f, engine::Point(248.0f, 295.0f));
  m_accountField = addField(kFieldWidth, 16.0f, engine::Point(248.0f, chinese ? 235.0f : 240.0f));
  m_passwordField = addField(kFieldWidth, 18.0f, engine::Point(248.0f, chinese ? 175.0f : 180.0f));
  m_confirmationField = addField(kFieldWidth, 18.0f, engine::Point(248.0f, 115.0f));
  // A negative y places this field below the screen until the panel is scrolled up.
  m_inviteCodeField = addField(kFieldWidth, 18.0f, engine::Point(256.0f, -177.0f));
  addRuleTexts();
  for (int row = 0; row < kRows; ++row) {
    engine::LabelTTF* name = engine::LabelTTF::create("", "", 20.0f);
    if (name == nullptr) continue;
    name->setAnchorPoint(engine::Point(0.0f, 0.5f));
    // Dark: white would not read on the pale name box.
    name->setColor(engine::Color3B(0, 0, 0));
    name->setPosition(mapped(ui[nameEntry(row)].pos));
    // The tag is built from the platform's id and not from the row number, so a name label can be
    // found by platform whatever the order of the rows. The text starts empty.
    addChild(name, kNameZ, kNameTag + kRowPlatforms[row]);
  }
}

// Creates an input field, adds it to the panel and keeps an extra reference, which the destructor
// releases. Returns null, and adds nothing, when the field cannot be made.
TextFieldTTFWithCursor* SliderLayer::addField(float width, float fontSize, const engine::Point& at) {
  TextFieldTTFWithCursor* field =
      TextFieldTTFWithCursor::textFieldWithWidthHeight(width, kFieldHeight, "", fontSize, engine::TextHAlignment::Left);
  if (field == nullptr) return nullptr;
  field->retain();
  field->setPosition(at);
  field->setIsIsNeedToHideTTF(false);
  // Dark on the pale input boxes.
  field->setFontColor(engine::Color3B(0, 0, 0));
  addChild(field, kFieldZ);
  return field;
}

void SliderLayer::addRuleTexts() {
  GameInfo* info = GameInfo::shareGameInfo();
  const std::string inviteCode = GameState::sharedGameState()->getPlayerState()->getInviteCode();
  // A box of zero width means a plain label sized by its text; a real box centres the text inside
  // it.
  auto add = [this](const std::string& text, float size, const engine::Point& anchor, const engine::Color3B& colour,
                    const engine::Point& at, const engine::Size& box) {
    engine::LabelTTF* label = box.width > 0.0f ? engine::LabelTTF::create(text, "", size, box,
                                                                          engine::TextHAlignment::Center)
                                               : engine::LabelTTF::create(text, "", size);
    if (label == nullptr) return;
    label->setAnchorPoint(anchor);
    label->setColor(colour);
    label->setPosition(mapped(at));
    addChild(label, kRuleTextZ);
  };
  const engine::Point centre(0.5f, 0.5f);
  const engine::Point bottom(0.5f, 0.0f);
  const engine::Color3B black(0, 0, 0);
  const engine::Color3B red(255, 0, 0);
  const engine::Size noBox(0.0f, 0.0f);
  // The Chinese text and the invite code form one label; the other languages use two, with the
  // code 25 units lower.
  if (isChinese()) {
    add(info->getText(kRuleText), 15.0f, centre, black, engine::Point(256.0f, -110.0f), noBox);
    // Clear of the invite-code box above it.
    add(info->getText(kOneCodeText), 15.0f, centre, red, engine::Point(256.0f, -190.0f), noBox);
    // One line with the code: centred further in than the English caption, or
    // its start runs over the panel's left border.
    add(info->getText(kInviteLineText) + inviteCode, 25.0f, centre, black, engine::Point(200.0f, -60.0f), noBox);
    return;
  }
  add(info->getText(kRuleText), 13.0f, bottom, black, engine::Point(450.0f, -118.0f), engine::Size(400.0f, 36.0f));
  // Below the invite-code box rather than across its lower edge.
  add(info->getText(kOneCodeText), 12.0f, bottom, red, engine::Point(450.0f, -200.0f), noBox);
  add(info->getText(kInviteLineText), 25.0f, centre, black, engine::Point(140.0f, -47.0f), noBox);
  add(inviteCode, 25.0f, centre, black, engine::Point(200.0f, -72.0f), noBox);
}

void SliderLayer::initSprites() {
  const IniConf* ui = buttons();
  const IniConf* wz = captions();
  if (ui == nullptr || wz == nullptr) return;
  // The number passed with each index list has to match its length, as the function gets only a
  // pointer.
  static const int kPictures[] = {kPhotoEntry, 24};
  addSprites(ui, kPictures, 2);
  for (int row = 0; row < kRows; ++row) {
    // Beneath the buttons they carry.
    if (engine::Sprite* picture = createSprite(ui, rowEntry(row))) addChild(picture, kRowZ);
    const int avatarFrame[] = {avatarEntry(row)};
    addSprites(ui, avatarFrame, 1);
  }
  // Leaves out 12, 14, 16 and so on, which the loop below adds with tags, and 9, which may be
  // scaled. Listing them here as well would draw them twice.
  static const int kCaptions[] = {0, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 15, 17, 19, 21};
  addSprites(wz, kCaptions, static_cast<int>(sizeof kCaptions / sizeof kCaptions[0]));
  if (engine::Sprite* invite = createSprite(wz, 9)) {
    if (!isChinese()) invite->setScale(0.8f);
    addChild(invite, zorders::kScreenSprites);
  }
  for (int row = 0; row < kRows; ++row) {
    // The marks are every second caption: row 0 uses 12, row 1 uses 14. Each is tagged by platform
    // id so that a single platform's mark can be reached later.
    if (engine::Sprite* mark = createSprite(wz, 12 + 2 * row)) {
      addChild(mark, zorders::kScreenSprites, kMarkTag + kRowPlatforms[row]);
    }
  }
  static const int kIcons[] = {20, 27, 34, 41, 48, 55};
  addSprites(ui, kIcons, 6);
  if (engine::Sprite* backdrop = createSprite(ui, kBackdropEntry)) addChild(backdrop, 0);
  static const int kFrames[][3] = {{8, 9, 10}, {11, 12, 13}, {14, 15, 16}, {17, 18, 19}};
  for (const auto& frame : kFrames) addTextFieldBackground(ui, frame, 19);
  static const int kInviteFrame[] = {21, 22, 23};
  addTextFieldBackground(ui, kInviteFrame, 23);
  for (int row = 0; row < kRows; ++row) {
    // The rows' entries lie seven apart: row 0 takes 28 and 29, row 1 takes 35 and 36, each
    // together with the row's name entry.
    const int frame[] = {28 + 7 * row, 29 + 7 * row, nameEntry(row)};
    addTextFieldBackground(ui, frame, 22);
  }
}

// Puts the panel's buttons into one menu under the screen-menu tag, which is how setMenuEnabled
// and the settings frame find it to switch them all at once.
void SliderLayer::initMenu() {
  const IniConf* ui = buttons();
  if (ui == nullptr) return;
  engine::Menu* menu = engine::Menu::create();
  menu->setPosition(mapped(engine::Point(0.0f, 0.0f)));
  struct Button {
    int entry;
    engine::MenuCallback handler;
  };
  const Button kButtons[] = {{5, engine::memberCallback<&SliderLayer::onSaveClick>()},
                             {6, engine::memberCallback<&SliderLayer::onExitClick>()},
                             {7, engine::memberCallback<&SliderLayer::onReloginClick>()},
                             {25, engine::memberCallback<&SliderLayer::onSureClick>()}};
  for (const Button& button : kButtons) {
    if (engine::MenuItemSprite* item = createMenuItem(ui, button.entry, button.handler)) menu->addChild(item);
  }
  for (int row = 0; row < kRows; ++row) {
    const int id = kRowPlatforms[row];
    // Each platform gets two buttons from the same entry, so they lie on top of each other. The
    // one for cancelling starts hidden, and code that shows one must hide the other. Their tags
    // are a base plus the platform's id.
    if (engine::MenuItemSprite* bind =
            createMenuItem(ui, bindEntry(row), engine::memberCallback<&SliderLayer::onBindClick>())) {
      menu->addChild(bind, 0, kBindTag + id);
    }
    if (engine::MenuItemSprite* unbind =
            createMenuItem(ui, bindEntry(row), engine::memberCallback<&SliderLayer::onCancelBindSnsClick>())) {
      unbind->setVisible(false);
      menu->addChild(unbind, 0, kUnbindTag + id);
    }
  }
  addChild(menu, zorders::kScreenMenu, tags::kScreenMenu);
}

// Fills the fields from the player's state. It does not test the fields for null, so they must
// have been created.
void SliderLayer::initFieldTexts() {
  GameInfo* info = GameInfo::shareGameInfo();
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  const std::string account = player->getAccount();
  // An account with an @ is shown as it is, and the password fields get a fixed filler in place of
  // the real password. Any other account name is replaced by the hints.
  if (account.find('@') != std::string::npos) {
    m_accountField->setString(account);
    m_passwordField->setString(kHiddenPassword);
    m_confirmationField->setString(kHiddenPassword);
  } else {
    m_accountField->setString(info->getText(kAccountHint));
    m_passwordField->setString(info->getText(kPasswordHint));
    m_confirmationField->setString(info->getText(kConfirmationHint));
  }
  const std::string nickName = player->getNickName();
  const std::string playerId = player->getPlayerId();
  // A nickname equal to the player id counts as not chosen yet: the field shows a hint and stays
  // editable. Any other name is fixed, and ifTouchTextField then refuses to edit it.
  if (nickName == playerId) {
    m_nickNameField->setString(info->getText(kNickNameHint));
    m_isNickNameFixed = false;
  } else {
    m_nickNameField->setString(nickNameDisplay(nickName, playerId));
    m_isNickNameFixed = true;
  }
  m_inviteCodeField->setString("");
}

// "Ann" with id "1234" is shown as "Ann (1234)". The field then holds more than the bare name, so
// its text must not be taken for the nickname.
std::string SliderLayer::nickNameDisplay(const std::string& nickName, const std::string& playerId) {
  return nickName + " (" + playerId + ")";
}

void SliderLayer::registerWithTouchDispatcher() { KobScrollView::registerWithTouchDispatcher(); }

bool SliderLayer::touchBegan(engine::Touch* touch) {
  // The base class's answer is ignored and the touch claimed anyway, because touchEnded has to see
  // it to find out which field was tapped.
  KobScrollView::touchBegan(touch);
  return true;
}

void SliderLayer::touchEnded(engine::Touch* touch) {
  // Goes first so that the scroll view finishes its drag before the distance is judged.
  KobScrollView::touchEnded(touch);
  const float moved = getTouchDistance();
  // A finger that scrolled the panel meant no field.
  if (moved > kTapDistance || moved < -kTapDistance) return;
  // Converted to the panel's own coordinates, so the hit areas stay right however far the panel
  // has been scrolled.
  ifTouchTextField(convertTouchToNodeSpace(touch));
}

// Gives the tapped field the keyboard and takes it from the others. Each field decides for itself,
// so a tap outside all of them closes the keyboard.
void SliderLayer::ifTouchTextField(const engine::Point& point) {
  if (m_nickNameField != nullptr) {
    if (!m_nickNameField->isClickMe(point)) {
      m_nickNameField->detachWithIME();
    } else if (!m_isNickNameFixed) {
      m_nickNameField->setString("");
      m_nickNameField->attachWithIME();
    }
  }
  if (m_accountField != nullptr) {
    if (m_accountField->isClickMe(point)) {
      m_accountField->setString("");
      m_accountField->attachWithIME();
    } else {
      m_accountField->detachWithIME();
    }
  }
  for (TextFieldTTFWithCursor* secret : {m_passwordField, m_confirmationField}) {
    if (secret == nullptr) continue;
    if (secret->isClickMe(point)) {
      secret->setString("");
      // Masking is switched on with the tap, after the hint has been cleared, so it applies to
      // what the player types.
      secret->setIsCipherEnabled(true);
      secret->attachWithIME();
    } else {
      secret->detachWithIME();
    }
  }
  if (m_inviteCodeField != nullptr) {
    if (m_inviteCodeField->isClickMe(point)) {
      // Not emptied on a tap, unlike the other fields: it starts without a hint, and a code typed
      // in part can be continued.
      m_inviteCodeField->attachWithIME();
    } else {
      m_inviteCodeField->detachWithIME();
    }
  }
  // The head picture's area, 80 by 80 units in panel coordinates. It is tested apart from the
  // fields because the picture is a plain sprite with no button of its own.
  if (point.x >= 603.0f && point.x < 683.0f && point.y >= 169.0f && point.y <= 249.0f) headImageChoose();
}

// Keeps an open dialog fixed on the screen and notices when it has gone. Dialogs can be closed
// from several places, so watching for the missing child saves each of them from having to unlock
// the panel.
void SliderLayer::update(float deltaSeconds) {
  KobScrollView::update(deltaSeconds);
  engine::Node* dialog = getChildByTag(kDialogTag);
  if (dialog != nullptr) {
    // The dialog covers the screen however far the panel is scrolled.
    dialog->setPosition(engine::Point(-getPositionX(), -getPositionY()));
  } else if (m_locked) {
    // Closed by its own button, the settings frame's close or the quit
    // question's cancel: the panel is usable again.
    lockPanel(false);
  }
}

void SliderLayer::onExit() {
  for (TextFieldTTFWithCursor* field :
       {m_nickNameField, m_accountField, m_passwordField, m_confirmationField, m_inviteCodeField}) {
    // Lets go of the keyboard before the panel leaves the scene, so that typing no longer goes to
    // its fields.
    if (field != nullptr) field->detachWithIME();
  }
  KobScrollView::onExit();
}

engine::Node* SliderLayer::menu() const { return getChildByTag(tags::kScreenMenu); }

void SliderLayer::setMenuEnabled(bool enabled) {
  // The cast also covers a menu that does not exist yet, for which nothing happens.
  if (auto* buttons = dynamic_cast<engine::Menu*>(menu())) buttons->setEnabled(enabled);
}

// Switches the buttons and the panel's own touches together. m_locked records that a dialog did
// this, so update() enables them again only after a lock.
void SliderLayer::lockPanel(bool locked) {
  m_locked = locked;
  setMenuEnabled(!locked);
  setTouchEnabled(!locked);
}

void SliderLayer::openDialog(engine::Node* dialog) {
  // One dialog at a time: a null or a second dialog is dropped without changing the lock.
  if (dialog == nullptr || getChildByTag(kDialogTag) != nullptr) return;
  // Placed at once as well as in update(), otherwise a scrolled panel could show the dialog
  // shifted for a frame.
  dialog->setPosition(engine::Point(-getPositionX(), -getPositionY()));
  addChild(dialog, kDialogZ, kDialogTag);
  lockPanel(true);
}

void SliderLayer::toast(int text) {
  // Shown on the parent so that the tip does not scroll with the panel. During init there is no
  // parent yet, and the panel itself has to serve.
  engine::Node* host = getParent() != nullptr ? getParent() : this;
  if (TipsDialogLayer* tip = TipsDialogLayer::create(GameInfo::shareGameInfo()->getText(text), 1.0f, 30.0f,
                                                     engine::Color3B(255, 255, 255), engine::Color4B(0, 0, 0, 255))) {
    host->addChild(tip, zorders::kToast);
  }
}

void SliderLayer::showSpinner() {
  engine::Node* host = getParent();
  // Does nothing while the panel has no parent, as during init, or when a spinner with this tag is
  // already there, such as the one the settings frame adds. So there are never two from these
  // sources.
  if (host == nullptr || host->getChildByTag(tags::kWaitingOnPanels) != nullptr) return;
  if (WaittingLayer* spinner = WaittingLayer::create()) host->addChild(spinner, kSpinnerZ, tags::kWaitingOnPanels);
}

void SliderLayer::removeSpinner() {
  // Removes by tag, and so also takes away the spinner that the settings frame put up.
  if (engine::Node* host = getParent()) host->removeChildByTag(tags::kWaitingOnPanels);
}

// The sign-in of a player who opens the panel signed out.

void SliderLayer::signIn() {
  // The sign-in runs as a chain of requests: game init, login, user info. Each callback stores a
  // code and each poll either starts the next link or ends the chain with a tip. The spinner stays
  // up across the links.
  showSpinner();
  // A stored account already gives the login its credentials, so the game init step is skipped.
  if (SignInSteps::takeStoredAccount()) {
    startLogin();
    return;
  }
  SignInSteps::startGameInit(this, engine::memberCallback<&SliderLayer::onGameInitCallback>(), m_gameInitState,
                             kOther);
  schedule(engine::memberCallback<&SliderLayer::onGameInitState>(), kPollSeconds);
}

void SliderLayer::startLogin() {
  SignInSteps::startLogin(this, engine::memberCallback<&SliderLayer::onLoginCallback>(), m_loginState, kOther);
  // No interval is passed, unlike the other polls of the sign-in, which use kPollSeconds.
  schedule(engine::memberCallback<&SliderLayer::onLoginState>());
}

// The three callbacks only store a code, and the polls tell apart 0, a timed-out token and
// everything else. No node or later step is touched from here.
void SliderLayer::onGameInitCallback(ErrorState* state) { m_gameInitState = kept(state, {0, kTokenTimeOut}); }
void SliderLayer::onLoginCallback(ErrorState* state) { m_loginState = kept(state, {0, kTokenTimeOut}); }
void SliderLayer::onGetUserInfoCallback(ErrorState* state) { m_getUserInfoState = kept(state, {0, kTokenTimeOut}); }

void SliderLayer::onGameInitState(float /*dt*/) {
  // Reads and clears the result in one atomic step, so an answer stored at the same moment is
  // neither lost nor handled twice.
  const int result = m_gameInitState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onGameInitState>());
  if (result == 0) {
    // The credentials have to be stored before the login starts, which is the step that needs
    // them.
    SignInSteps::storeCredentials("account panel");
    startLogin();
    return;
  }
  // A failure ends the chain here, so the spinner that covers all its steps must go.
  removeSpinner();
  toast(result == kTokenTimeOut ? kTimedOutText : kNotSignedInText);
}

void SliderLayer::onLoginState(float /*dt*/) {
  const int result = m_loginState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onLoginState>());
  if (result == 0) {
    SignInSteps::startGetUserInfo(this, engine::memberCallback<&SliderLayer::onGetUserInfoCallback>(),
                                  m_getUserInfoState, kOther);
    schedule(engine::memberCallback<&SliderLayer::onGetUserInfoState>(), kPollSeconds);
    return;
  }
  // A refused login drops the credentials, so that the next attempt does not start again from ones
  // that failed.
  SignInSteps::forgetCredentials();
  removeSpinner();
  toast(result == kTokenTimeOut ? kTimedOutText : kNotSignedInText);
}

void SliderLayer::onGetUserInfoState(float /*dt*/) {
  const int result = m_getUserInfoState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onGetUserInfoState>());
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  // Last link of the chain: the spinner goes for success and failure alike.
  removeSpinner();
  if (result == 0) {
    // Marks the bindings as read. The next panel then shows them without a request, and the
    // settings frame adds no spinner.
    player->setIsReadSnsState(true);
    // Replaces what initFieldTexts wrote while the player was still signed out.
    m_nickNameField->setString(nickNameDisplay(player->getNickName(), player->getPlayerId()));
    toast(kSignedInText);
    return;
  }
  // Without the user info the sign-in is not kept, even though the login itself went through.
  SignInSteps::forgetSignIn();
  toast(result == kTokenTimeOut ? kTimedOutText : kNotSignedInText);
}

// Sign in again and quit.

void SliderLayer::onReloginClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Comes before the sign-in screen is created, so that it does not start with the old account.
  SignInSteps::forgetSignIn();
  if (LoginLayer* signIn = LoginLayer::create()) {
    SceneFlow::showMainScene(signIn, tags::kSignInFromSceneBuilder);
  }
}

void SliderLayer::onExitClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // A dialog that could not be created arrives as null, which openDialog ignores, leaving the
  // panel unlocked.
  openDialog(ExitLayer::create());
}

// The head image dialog.

void SliderLayer::headImageChoose() {
  // openDialog would refuse a second dialog anyway; asking here saves building one for nothing.
  if (getChildByTag(kDialogTag) != nullptr) return;
  engine::LayerColor* dialog = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDialogOpacity));
  if (dialog == nullptr) return;
  const IniConf* ui = buttons();
  engine::Menu* choices = engine::Menu::create();
  choices->setPosition(mapped(engine::Point(0.0f, 0.0f)));
  for (int n = 1; n <= kHeadImageChoices; ++n) {
    char frame[16];
    // Choice 3 becomes "t03.png", a frame from the sheet loaded in init.
    std::snprintf(frame, sizeof frame, "t%02d.png", n);
    // The choices stand in one line, 114 units apart: the first at 114, the second at 228, all at
    // half the screen's height.
    const engine::Point at = mapped(engine::Point(114.0f * static_cast<float>(n), 240.0f));
    if (engine::Sprite* under = engine::Sprite::createWithSpriteFrameName(ui[kPhotoEntry].image)) {
      under->setPosition(at);
      dialog->addChild(under, 1);
    }
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(frame);
    // A number without a picture leaves just the empty frame, with nothing to press; the other
    // choices still appear.
    if (normal == nullptr || pressed == nullptr) continue;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, nullptr, nullptr);
    if (item == nullptr) continue;
    // The lambda holds a bare pointer to the panel. That works because the dialog is the panel's
    // child and goes when the panel does.
    item->setCallback([this](engine::Ref* sender) { onHeadImageChoose(sender); });
    item->setPosition(at);
    // The tag is the picture's number, which lets the handler tell the choices apart by the sender
    // alone.
    choices->addChild(item, 0, n);
  }
  dialog->addChild(choices, 2);
  // Handed over complete; from here openDialog places it, locks the panel and makes the panel its
  // parent.
  openDialog(dialog);
}
