/*
 * Shows a short message that runs its own life cycle. init builds a transparent box, sizes it
 * around the label and starts the action sequence on it; the last action calls showedCallBack,
 * which removes the whole layer. From entering to leaving the scene the layer is marked busy and
 * takes touches at modal priority.
 */
#include "toolkit/TipsDialogLayer.h"

#include <new>

#include "data/GameInfo.h"
#include "engine/ActionFade.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Sequence.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/BusyMarks.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"

namespace {

constexpr int kChinese = 1;
/// A multi-byte script takes about twice the bytes for the same width.
constexpr std::size_t kLongestChineseLine = 100;
constexpr std::size_t kLongestLine = 50;
const engine::Size kWrappedBox(750.0f, 60.0f);
constexpr float kWrappedFontSize = 25.0f;
/// Space between the text and the box's sides.
constexpr float kMargin = 15.0f;
constexpr float kFadeInSeconds = 1.0f;
constexpr float kFadeOutSeconds = 0.5f;

}  // namespace

TipsDialogLayer* TipsDialogLayer::create(std::string text, float holdSeconds, float fontSize,
                                         engine::Color3B textColor, engine::Color4B /*boxColor*/) {
  auto* toast = new (std::nothrow) TipsDialogLayer();
  if (toast == nullptr) return nullptr;
  // Until autorelease, this function owns the toast, so a failed init must release it here.
  if (!toast->init(text, holdSeconds, fontSize, textColor)) {
    toast->release();
    return nullptr;
  }
  toast->autorelease();
  return toast;
}

std::size_t TipsDialogLayer::longestSingleLine(int language) {
  return language == kChinese ? kLongestChineseLine : kLongestLine;
}

bool TipsDialogLayer::init(const std::string& text, float holdSeconds, float fontSize,
                           const engine::Color3B& textColor) {
  if (!engine::Layer::init()) return false;
  // Must be set before actionAboutShowDialog, which builds the delay from it.
  m_holdSeconds = holdSeconds;
  const engine::Size design = GameInfo::getDesignSize();
  setContentSize(design);

  // Starts at alpha 0, so the fade-in has no visible jump at its first frame.
  engine::LayerColor* box = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
  if (box == nullptr) return false;
  box->setIgnoreAnchorPointForPosition(false);
  // Anchored at its middle, the box stays centred when its size is set further down, once the text
  // has been measured.
  box->setAnchorPoint(engine::Point(0.5f, 0.5f));
  box->setPosition(engine::Point(design.width / 2.0f, design.height / 2.0f));
  addChild(box, 0);
  m_box = box;

  // Counts bytes, not characters: a 60-byte text stays on one line for language 1, whose limit is
  // 100, and wraps for the others, whose limit is 50.
  const bool wraps = text.size() > longestSingleLine(GameInfo::shareGameInfo()->getLanguage());
  engine::LabelTTF* label = engine::LabelTTF::create(text, "", wraps ? kWrappedFontSize : fontSize,
                                                     wraps ? kWrappedBox : engine::Size(),
                                                     engine::TextHAlignment::Center);
  if (label == nullptr) return false;
  label->setColor(textColor);
  label->setAnchorPoint(engine::Point(0.0f, 0.0f));
  label->setPosition(engine::Point(kMargin, 0.0f));
  box->addChild(label);
  const engine::Size textSize = label->getContentSize();
  // The margin is added at both sides only: a text 200 wide gives a box 230 wide and as high as
  // the text.
  box->setContentSize(engine::Size(textSize.width + 2.0f * kMargin, textSize.height));

  actionAboutShowDialog();
  setTouchEnabled(true);
  // Reported last, so a toast that failed to build sends no event.
  ScreenEvents::toastShown(text);
  return true;
}

void TipsDialogLayer::actionAboutShowDialog() {
  // The steps run one after another, so a hold of 2 s keeps the toast up for 3.5 s. The callback
  // has to come last, because it removes the layer that owns the box.
  m_box->runAction(engine::Sequence::create({
      engine::FadeIn::create(kFadeInSeconds),
      engine::DelayTime::create(m_holdSeconds),
      engine::FadeOut::create(kFadeOutSeconds),
      engine::CallFunc::create<&TipsDialogLayer::showedCallBack>(this),
  }));
}

void TipsDialogLayer::showedCallBack() { removeFromParentAndCleanup(true); }

void TipsDialogLayer::onEnter() {
  engine::Layer::onEnter();
  engine::markBusy(this);
}

void TipsDialogLayer::onExit() {
  // Undoes the mark set in onEnter; without it the game would still count as busy after the toast
  // has gone.
  engine::markIdle(this);
  engine::Layer::onExit();
}

void TipsDialogLayer::registerWithTouchDispatcher() {
  // The final true swallows a claimed touch, so with touchBegan accepting each one, delegates of
  // lower precedence get none.
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchpriority::kModal, true);
}

bool TipsDialogLayer::touchBegan(engine::Touch* /*touch*/) { return true; }
