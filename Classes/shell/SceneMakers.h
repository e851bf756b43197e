#pragma once

/// Hands the shell's scene builders (main scene, game scene) to the screens'
/// scene flow. The application delegate does it at start; so does any
/// program that runs screens without the delegate.
void installSceneMakers();
