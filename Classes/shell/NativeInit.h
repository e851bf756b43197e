#pragma once

/// The native initialisation entry: the host's renderer calls it with the
/// drawing surface's size each time the surface is created. The first time it
/// sizes the window, creates the application delegate and launches the game;
/// a later call means the drawing context was lost and made anew while the
/// game lived on, so the pictures are reloaded and the running scene stays.
void nativeInit(int width, int height);

/// Ends the application delegate made by `nativeInit` (the desktop runner at
/// exit); the next `nativeInit` launches afresh.
void nativeShutdown();

/// The notification posted when the drawing context has been made anew.
extern const char* const kComeToForegroundEvent;
