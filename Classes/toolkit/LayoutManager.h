#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

/// Maps positions of the 800 x 480 design space to the real game size. The
/// scenes themselves are scaled to the window, so with the start size of
/// 800 x 480 both factors are 1 and positions pass unchanged; screens still
/// route every position through here, so that a real game size other than the
/// design size needs no change to them.
class LayoutManager : public engine::Ref {
 public:
  /// The real game size; 800 x 480 until `reSetRealGameSize`.
  static float s_realGameWidth;
  static float s_realGameHeight;

  /// The shared instance, created on first use with factors from the statics.
  static LayoutManager* sharedLayoutManager();
  /// Releases the shared instance; the next call creates a new one.
  static void purgeSharedLayoutManager();

  /// Recomputes both factors from the statics; true.
  virtual bool init();
  /// Stores the real game size and recomputes both factors.
  void reSetRealGameSize(float width, float height);

  engine::Point toRealPosition(const engine::Point& designPoint) const;
  engine::Point toRealPosition(float x, float y) const;

  float getHorizontalFactor() const { return m_horizontalFactor; }
  float getVerticalFactor() const { return m_verticalFactor; }

 protected:
  ~LayoutManager() override = default;

 private:
  float m_horizontalFactor = 1.0f;  ///< real width / design width
  float m_verticalFactor = 1.0f;    ///< real height / design height
};
