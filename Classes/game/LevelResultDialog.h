#pragma once

#include "toolkit/BasicLayer.h"

class GameLayer;

/// What the pass and fail dialogs share: their panel and pictures, the
/// level's statistics (moves, trapped Generals and Taoists with the gold
/// each earns) and the way back to the map. The move sequence has written
/// the level's records by the time either opens, so neither writes any.
class LevelResultDialog : public BasicLayer {
 public:
  bool init() override;
  void initSprites() override;

  /// The title text and the reward line.
  virtual void initScore() = 0;

  void onMapClick(engine::Ref* sender);

 protected:
  /// `section` of ui_02.ini (its entries 0 and 3 .. 14), `captions` of the
  /// ui_wz.ini section of the same name.
  LevelResultDialog(const char* section, int captions);
  ~LevelResultDialog() override = default;

  const IniConf* entries() const;
  GameLayer* board() const;
  /// The title and the reward as the dialogs show them.
  void addTitleAndReward(int titleText, int reward);
  void addLevelMap();

 private:
  const char* m_section;
  int m_captions;
};
