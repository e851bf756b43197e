/*
 * Shows a share dialog over the game and posts a screenshot with a message to a chosen platform.
 * open takes the screenshot first; the screen then moves through three steps: the preview, the
 * choice of platform, and the message with its send button. One menu serves all steps by showing
 * and hiding its buttons, while captions and frames are removed and added. Platform answers only
 * set m_loginState or m_publishState, and onPlatformState, polled from the second step on, acts on
 * them. Layout entries are read by fixed index, so the layout files and this code must agree on
 * their order.
 */
#include "social/ShareLayer.h"

#include <new>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "social/CPlatformsCallback.h"
#include "social/CPlatfromsJNI.h"
#include "social/StorePage.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

// The highest entry used is 17, the screenshot's frame; platform buttons take 5 to 10 and their
// frames 11 to 16.
constexpr int kEntryCount = 18;
// Captions 0 and 1 belong to the preview, 2 to 7 name the platforms, and the message step uses 1
// and 8.
constexpr int kCaptionCount = 9;
constexpr int kScreenshotEntry = 4;
constexpr int kNoInviteCodeText = 101;
constexpr int kCaptionText = 114;
constexpr int kPlatformSignInFailedText = 116;
constexpr int kSharedText = 117;
constexpr int kSharingFailedText = 118;
constexpr int kChoiceText = 131;
// These three are the values of m_loginState and m_publishState; kNothing means there is no answer
// left to act on.
constexpr int kSuccess = 0;
constexpr int kFailed = 4;
constexpr int kNothing = 29;
constexpr int kSpinnerZ = 10;
constexpr float kPollSeconds = 0.5f;
constexpr std::uint8_t kShadeOpacity = 100;
/// The platform of each platform button, in the order of their tags.
constexpr int kPlatformOfButton[ShareLayer::kPlatformCount] = {0, 1, 5, 2, 6, 4};
const engine::Color3B kWhite(255, 255, 255);
/// Dark on the pale panel, where white would not be read.
const engine::Color3B kOnPanel(70, 45, 20);

ShareLayer::Publisher& publisher() {
  // Shared by setPublisher and publish. While it is empty, posts go through the platform bridge.
  static ShareLayer::Publisher publish;
  return publish;
}

// Returns null unless the section has at least `needed` entries, so callers may index up to needed
// - 1 without further checks.
const IniConf* layout(const char* file, int needed) {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout(file, "160", &count);
  if (entries == nullptr || count < needed) {
    engine::log("share screen: the layout section 160 of %s is missing or short", file);
    return nullptr;
  }
  return entries;
}

LayoutManager* mapper() { return LayoutManager::sharedLayoutManager(); }

}  // namespace

void ShareLayer::setPublisher(Publisher publish) { publisher() = std::move(publish); }

namespace {

/// `name` in the writable folder.
std::string writableFile(const std::string& name) {
  std::string folder = engine::FileUtils::getWritablePath();
  // Drops one trailing slash, so a folder given with or without it leads to the same path. The
  // screenshot's texture is cached under its path, so the spelling must not vary.
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + "/" + name;
}

}  // namespace

std::string ShareLayer::picturePath() { return writableFile("share.png"); }

// Draws the running scene into an off-screen picture the size of the window and writes it to
// picturePath(), replacing the game's earlier screenshot.
bool ShareLayer::saveScreenshot() {
  engine::Director* director = engine::Director::sharedDirector();
  engine::Scene* scene = director->getRunningScene();
  const engine::Size window = director->getWinSize();
  if (scene == nullptr) {
    engine::log("share screen: no scene to take a screenshot of");
    return false;
  }
  engine::RenderTexture* picture =
      engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
  if (picture == nullptr) {
    engine::log("share screen: no picture for the screenshot");
    return false;
  }
  picture->begin();
  picture->render(scene);
  picture->end();
  return picture->saveToFile(picturePath());
}

void ShareLayer::open(engine::Node* parent, const std::string& message) {
  // The tag marks an open share screen, so a second call neither stacks another one nor overwrites
  // the screenshot in use.
  if (parent == nullptr || parent->getChildByTag(tags::kShareScreen) != nullptr) return;
  // Taken before the share screen covers the game.
  saveScreenshot();
  if (ShareLayer* screen = create(message)) parent->addChild(screen, zorders::kShareScreen, tags::kShareScreen);
}

ShareLayer* ShareLayer::create(const std::string& message) {
  auto* layer = new (std::nothrow) ShareLayer();
  if (layer == nullptr) return nullptr;
  if (!layer->init(message)) {
    // The new object holds one reference that nobody else has taken, so releasing it here frees
    // the layer after a failed init.
    layer->release();
    return nullptr;
  }
  // The caller has to add the layer to a parent, which retains it, before the pool lets go.
  layer->autorelease();
  return layer;
}

bool ShareLayer::init(const std::string& message) {
  if (!BasicLayer::init()) return false;
  m_message = message;
  setOpacity(kShadeOpacity);
  return true;
}

// publish hands this screen to the bridge as its listener, so it is taken off before the object is
// gone.
ShareLayer::~ShareLayer() { CPlatformsCallback::sharedPlatformsCallback()->removeListener(this); }

void ShareLayer::initSprites() {
  const IniConf* ui = layout("ui_02.ini", kEntryCount);
  if (ui == nullptr) return;
  if (engine::Sprite* panel = createSprite(ui, 0)) addChild(panel, 0);
  // The screenshot of this opening, never an older one the cache still holds.
  const std::string path = writableFile(ui[kScreenshotEntry].image);
  engine::TextureCache::sharedTextureCache()->removeTextureForKey(path);
  if (engine::Sprite* shot = engine::Sprite::create(path)) {
    const engine::Size design = GameInfo::getDesignSize();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // A scale of zero or less in the layout counts as unset and becomes 1.
    const float sx = ui[kScreenshotEntry].scaleX > 0.0f ? ui[kScreenshotEntry].scaleX : 1.0f;
    const float sy = ui[kScreenshotEntry].scaleY > 0.0f ? ui[kScreenshotEntry].scaleY : 1.0f;
    // The picture is as large as the window, so it is first brought down to design units. With a
    // window 1600 wide, a design width of 800 and an entry scale of 0.4, the factor is 0.2 and the
    // picture spans 320 units.
    shot->setScaleX(sx * design.width / window.width);
    shot->setScaleY(sy * design.height / window.height);
    shot->setPosition(mapper()->toRealPosition(ui[kScreenshotEntry].pos));
    addChild(shot, 2, kScreenshotTag);
  } else {
    engine::log("share screen: the screenshot could not be read");
  }
  if (engine::LabelTTF* caption =
          engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(kCaptionText), "", 16.0f,
                                   engine::Size(300.0f, 50.0f), engine::TextHAlignment::Center,
                                   engine::TextVAlignment::Center)) {
    caption->setColor(kOnPanel);
    caption->setPosition(mapper()->toRealPosition(400.0f, 155.0f));
    addChild(caption, 2, kCaptionTag);
  }
  if (const IniConf* captions = layout("ui_wz.ini", kCaptionCount)) {
    addCaption(captions, 0, kCancelCaptionTag);
    addCaption(captions, 1, kShareCaptionTag);
  }
  // At z 1 the frame lies beneath the screenshot, which is at z 2.
  if (engine::Sprite* frame = createSprite(ui, 17)) addChild(frame, 1, kScreenshotFrameTag);
}

void ShareLayer::addCaption(const IniConf* captions, int index, int tag) {
  // Over the buttons, which sit in the menu at z 1.
  if (engine::Sprite* caption = createSprite(captions, index)) addChild(caption, 2, tag);
}

// Creates the buttons of all three steps at once; the later steps only change which are visible.
void ShareLayer::initMenu() {
  const IniConf* ui = layout("ui_02.ini", kEntryCount);
  if (ui == nullptr) return;
  std::vector<engine::MenuItem*> items;
  // An item that cannot be made is left out and the menu is built without it, so later code must
  // look buttons up by tag and allow for null.
  auto add = [&](int entry, engine::MenuCallback handler, int tag, bool visible) {
    engine::MenuItemSprite* item = createMenuItem(ui, entry, handler);
    if (item == nullptr) return;
    if (tag != engine::kTagInvalid) item->setTag(tag);
    item->setVisible(visible);
    items.push_back(item);
  };
  // This has to be the first add, because m_closeButton is taken from the back of the list right
  // after it.
  add(3, engine::memberCallback<&ShareLayer::onCancelClick>(), engine::kTagInvalid, true);
  // The corner's close shows in every step, unlike the cancel button.
  m_closeButton = items.empty() ? nullptr : items.back();
  add(1, engine::memberCallback<&ShareLayer::onShareClick>(), kShareButtonTag, true);
  // Made from the same layout entry as the share button, so the two are never meant to show
  // together; it stays hidden until a platform is chosen.
  add(1, engine::memberCallback<&ShareLayer::onSendClick>(), kSendButtonTag, false);
  add(2, engine::memberCallback<&ShareLayer::onCancelClick>(), kCancelButtonTag, true);
  for (int k = 0; k < kPlatformCount; ++k) {
    // The tag carries the button's index, from which onPlatformClick works out the platform.
    add(5 + k, engine::memberCallback<&ShareLayer::onPlatformClick>(), kFirstPlatformButtonTag + k, false);
  }
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, 1, kMenuTag);
}

// Null when the menu was never built or holds no item with this tag.
engine::MenuItem* ShareLayer::button(int tag) const {
  engine::Node* menu = getChildByTag(kMenuTag);
  return menu == nullptr ? nullptr : dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag));
}

engine::MenuItem* ShareLayer::closeButton() { return m_closeButton; }

// Goes from the preview to the choice of platform: clears the preview's sprites and captions,
// hides its two buttons and shows the platform buttons with their names and frames.
void ShareLayer::onShareClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  for (int tag : {kScreenshotTag, kCaptionTag, kCancelCaptionTag, kShareCaptionTag, kScreenshotFrameTag}) {
    removeChildByTag(tag);
  }
  for (int tag : {kShareButtonTag, kCancelButtonTag}) {
    if (engine::MenuItem* item = button(tag)) item->setVisible(false);
  }
  for (int k = 0; k < kPlatformCount; ++k) {
    if (engine::MenuItem* item = button(kFirstPlatformButtonTag + k)) item->setVisible(true);
  }
  if (const IniConf* captions = layout("ui_wz.ini", kCaptionCount)) {
    for (int k = 0; k < kPlatformCount; ++k) addCaption(captions, 2 + k, kFirstPlatformNameTag + k);
  }
  if (const IniConf* ui = layout("ui_02.ini", kEntryCount)) {
    for (int k = 0; k < kPlatformCount; ++k) {
      // Round the buttons, beneath the menu.
      if (engine::Sprite* frame = createSprite(ui, 11 + k)) addChild(frame, 0, kFirstPlatformFrameTag + k);
    }
  }
  removeChildByTag(kChoiceCaptionTag);
  if (engine::LabelTTF* caption =
          engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(kChoiceText), "", 24.0f,
                                   engine::Size(280.0f, 300.0f), engine::TextHAlignment::Center,
                                   engine::TextVAlignment::Center)) {
    caption->setColor(kOnPanel);
    caption->setPosition(mapper()->toRealPosition(400.0f, 207.0f));
    addChild(caption, 2, kChoiceCaptionTag);
  }
  // Removing an earlier schedule first leaves a single poll running. It starts in this step,
  // before the send button can be reached, so the first answer is already watched for.
  unschedule(engine::memberCallback<&ShareLayer::onPlatformState>());
  schedule(engine::memberCallback<&ShareLayer::onPlatformState>(), kPollSeconds);
}

void ShareLayer::onPlatformClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* pressed = dynamic_cast<engine::Node*>(sender);
  if (pressed == nullptr) return;
  // The third platform button gives k = 2, which the table turns into platform 5. A tag outside
  // the range is refused before it can index the table.
  const int k = pressed->getTag() - kFirstPlatformButtonTag;
  if (k < 0 || k >= kPlatformCount) return;
  // The cancel button was hidden for the choice of platform and returns here beside the send
  // button.
  for (int tag : {kSendButtonTag, kCancelButtonTag}) {
    if (engine::MenuItem* item = button(tag)) item->setVisible(true);
  }
  for (int i = 0; i < kPlatformCount; ++i) {
    if (engine::MenuItem* item = button(kFirstPlatformButtonTag + i)) item->setVisible(false);
    removeChildByTag(kFirstPlatformNameTag + i);
    removeChildByTag(kFirstPlatformFrameTag + i);
  }
  if (const IniConf* captions = layout("ui_wz.ini", kCaptionCount)) {
    addCaption(captions, 1, kShareCaptionTag);
    addCaption(captions, 8, kCancelCaptionTag);
  }
  // The label that asked for a platform is reused to show the message that will be posted.
  if (auto* caption = dynamic_cast<engine::LabelTTF*>(getChildByTag(kChoiceCaptionTag))) {
    caption->setString(m_message);
  }
  m_platform = kPlatformOfButton[k];
}

void ShareLayer::onSendClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Pressing send again while a post is under way must not add a second spinner.
  if (getChildByTag(kSpinnerTag) == nullptr) {
    if (WaittingLayer* spinner = WaittingLayer::create()) addChild(spinner, kSpinnerZ, kSpinnerTag);
  }
  // Only a player with an invite code can post; an empty one leads to a notice instead.
  if (!GameState::sharedGameState()->getPlayerState()->getInviteCode().empty()) {
    publish();
    return;
  }
  // Nothing goes to the platform, so no answer would ever end the spinner.
  removeChildByTag(kSpinnerTag);
  showResult(kNoInviteCodeText);
}

void ShareLayer::publish() {
  Post post;
  post.platform = m_platform;
  post.title = kTitle;
  post.message = m_message;
  post.address = StorePage::address();
  post.picture = picturePath();
  // A publisher that has been set takes the place of the bridge, and its result is read the same
  // way: false means that the post was not started.
  const bool started =
      publisher() ? publisher()(post, this)
                  : CPlatfromsJNI::publish(post.platform, post.text, post.title, post.message, post.address,
                                           post.picture, this);
  // A post that never reached the platform gets no answer: it failed now.
  if (!started) {
    engine::log("share screen: the post could not be handed to the platform");
    // Only the state is set here; the next poll shows the message and removes the spinner, as it
    // does for a failure reported by the platform.
    m_publishState = kFailed;
  }
}

void ShareLayer::showResult(int text) {
  if (TipsDialogLayer* box = TipsDialogLayer::create(GameInfo::shareGameInfo()->getText(text), 1.0f, 30.0f, kWhite,
                                                     engine::Color4B(0, 0, 0, 128))) {
    addChild(box, zorders::kToast);
  }
}

// Each state goes back to kNothing before it is acted on, so one answer gives one message however
// often the poll runs.
void ShareLayer::onPlatformState(float /*dt*/) {
  if (m_loginState == kSuccess) {
    m_loginState = kNothing;
    // A post that cannot be started sets m_publishState to kFailed, which the check further down
    // picks up in this same poll.
    publish();
  } else if (m_loginState == kFailed) {
    m_loginState = kNothing;
    showResult(kPlatformSignInFailedText);
    removeChildByTag(kSpinnerTag);
  }
  if (m_publishState == kSuccess) {
    m_publishState = kNothing;
    showResult(kSharedText);
    removeChildByTag(kSpinnerTag);
  } else if (m_publishState == kFailed) {
    m_publishState = kNothing;
    showResult(kSharingFailedText);
    removeChildByTag(kSpinnerTag);
  }
}

void ShareLayer::onCancelClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // The next opening writes a new picture under the same path, so the cached texture of this one
  // is dropped.
  engine::TextureCache::sharedTextureCache()->removeTextureForKey(picturePath());
  // This may free the screen, so it has to stay the last statement.
  removeFromParentAndCleanup(true);
}

// The four answers only record the outcome; the screen changes at the next poll, up to half a
// second later.
void ShareLayer::kobLogin(int /*platform*/) { m_loginState = kSuccess; }
void ShareLayer::kobLoginError(int /*platform*/) { m_loginState = kFailed; }
void ShareLayer::kobPublish(int /*platform*/) { m_publishState = kSuccess; }
void ShareLayer::kobPublishError(int /*platform*/, bool /*flag*/) { m_publishState = kFailed; }
