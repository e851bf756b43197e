#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

/// One finger (or the mouse button) on the screen. Locations are in the
/// engine's GL space: window units, origin bottom left, y up.
class Touch : public Ref {
 public:
  Touch(int id, const Point& location);

  int getID() const { return m_id; }
  Point getLocation() const { return m_location; }
  Point getPreviousLocation() const { return m_previousLocation; }
  Point getStartLocation() const { return m_startLocation; }
  /// The location in the view's space: origin top left, y down.
  Point getLocationInView() const;
  Point getPreviousLocationInView() const;
  Point getDelta() const;

  /// Moves the finger (the dispatcher does it).
  void setLocation(const Point& location);

 private:
  int m_id;
  Point m_location;
  Point m_previousLocation;
  Point m_startLocation;
};

}  // namespace engine
