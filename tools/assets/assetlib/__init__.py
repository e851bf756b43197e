"""Placeholder art and sounds for the game's resource folder."""
