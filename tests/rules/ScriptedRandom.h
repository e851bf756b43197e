#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <optional>

#include "engine/base/Random.h"

/// Scripts the engine's random draws for the life of the object and restores
/// lrand48 afterwards. Once the script is used up every further draw gives the
/// fallback, or fails the test when there is none, so a test also checks how
/// many numbers the code under test draws.
class ScriptedRandom {
 public:
  ScriptedRandom() { install(); }
  ScriptedRandom(std::initializer_list<long> draws) : m_draws(draws) { install(); }
  ~ScriptedRandom() { engine::setRandomSource({}); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  void push(std::initializer_list<long> draws) { m_draws.insert(m_draws.end(), draws); }
  void push(long draw) { m_draws.push_back(draw); }
  /// The value of every draw past the end of the script.
  void setFallback(long value) { m_fallback = value; }
  /// Draws past the end are taken from lrand48, so the seed still decides them.
  void fallBackToLrand48() { m_useLrand48 = true; }

  int drawCount() const { return m_drawCount; }
  int remaining() const { return static_cast<int>(m_draws.size()); }

 private:
  void install() {
    engine::setRandomSource([this] { return next(); });
  }

  long next() {
    ++m_drawCount;
    if (!m_draws.empty()) {
      const long value = m_draws.front();
      m_draws.pop_front();
      return value;
    }
    if (m_useLrand48) return lrand48();
    if (m_fallback) return *m_fallback;
    ADD_FAILURE() << "random draw " << m_drawCount << " was not expected";
    return 0;
  }

  std::deque<long> m_draws;
  std::optional<long> m_fallback;
  bool m_useLrand48 = false;
  int m_drawCount = 0;
};
