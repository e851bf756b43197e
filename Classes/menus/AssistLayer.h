#pragma once

#include "toolkit/BasicLayer.h"

/// The help: three pages of a picture and a text, and a button that plays
/// the tutorial again.
class AssistLayer : public BasicLayer {
 public:
  static constexpr int kPageCount = 3;
  static constexpr int kPictureTag = 10;
  static constexpr int kTextTag = 11;
  static constexpr int kMenuTag = 12;
  static constexpr int kPageUp = 13;
  static constexpr int kPageUpFirst = 14;   ///< page-up look on page 0
  static constexpr int kPageDown = 15;
  static constexpr int kPageDownLast = 16;  ///< page-down look on the last page

  static AssistLayer* create();
  bool init() override;

  void initSprites() override;
  void initMenu() override;
  virtual void initAssistInterface();
  virtual void onCloseClick(engine::Ref* sender);
  virtual void onNextClick(engine::Ref* sender);
  virtual void onPreClick(engine::Ref* sender);
  /// Plays the intro and the tutorial again from a new game scene.
  void onTutorialClick(engine::Ref* sender);

  int getPage() const { return m_page; }
  engine::MenuItem* closeButton() override;

 protected:
  ~AssistLayer() override = default;

 private:
  void showPage();

  int m_page = 0;
};
