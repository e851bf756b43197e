"""Reference game server: signed form requests in, JSON replies out, one SQLite file."""
