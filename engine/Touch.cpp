/*
 * Keeps a finger's current, previous and starting points, which coincide at first, so the delta is
 * zero until it moves.
 */
#include "engine/Touch.h"

#include "engine/Director.h"

namespace engine {

Touch::Touch(int id, const Point& location)
    : m_id(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}

Point Touch::getLocationInView() const { return Director::sharedDirector()->convertToUI(m_location); }

Point Touch::getPreviousLocationInView() const { return Director::sharedDirector()->convertToUI(m_previousLocation); }

Point Touch::getDelta() const {
  return Point(m_location.x - m_previousLocation.x, m_location.y - m_previousLocation.y);
}

void Touch::setLocation(const Point& location) {
  // Saved before the overwrite: going from x 10 to x 25 gives a delta of 15.
  m_previousLocation = m_location;
  m_location = location;
}

}  // namespace engine
