#pragma once

#include <string>
#include <vector>

#include "ServerScreenFixture.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class SettingLayer;
class SliderLayer;

namespace paneltest {

/// The account panel inside the settings frame against the reference game
/// server on a loopback port and the Java host's real profile store (a VM
/// inside the test program), on a running design scene with the game's
/// sheets. The platform side is whatever the test puts there.
class AccountPanelScreenTest : public menustest::ServerScreenTest {
 protected:
  void SetUp() override;

  /// A new running scene in place of the old one and all it held.
  void freshScene();
  /// A new guest on the server, signed in as the title screen leaves it.
  void signInGuest();
  /// The settings frame with its panel, once the panel's first call is over.
  SliderLayer* openPanel();

  std::vector<std::string> toasts() const;
  bool showsToast(int number) const;
  /// Runs frames until the toast `number` shows; then the toasts go.
  bool toastComes(int number);
  void clearToasts();

  static engine::Node* rowPart(SliderLayer* panel, int tag);
  static void press(engine::Node* button);
  /// Where the panel's layout puts entry `entry`, on the screen.
  static engine::Point layoutPoint(int entry);
  static std::string text(int number);

  engine::Scene* m_scene = nullptr;
  SettingLayer* m_settings = nullptr;
};

}  // namespace paneltest
