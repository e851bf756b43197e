"""The database file: its schema, the reference price lists, and a locked connection.

One connection serves every request thread under one lock.  Each request
holds it only for a few short statements (slow password hashing always
happens outside it), which keeps the code free of SQLite's busy/retry cases.
With all access serialised, a write-ahead log would gain nothing, so the
default rollback journal keeps the state in the one file.  Every statement
takes its values as parameters.
"""

import contextlib
import sqlite3
import threading

from . import credentials

SCHEMA_VERSION = "1"

SCHEMA = """
CREATE TABLE IF NOT EXISTS meta (
    key   TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS players (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,   -- the client's player id, as decimal text
    account        TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash  TEXT NOT NULL,                       -- PBKDF2 of the MD5 digest the client sends
    kind           TEXT NOT NULL,                       -- 'guest', 'registered', 'platform', 'named'
    nickname       TEXT UNIQUE COLLATE NOCASE,          -- NULL: not chosen yet, the player id stands in
    photo          INTEGER NOT NULL DEFAULT 1,
    money          INTEGER NOT NULL DEFAULT 0 CHECK (money BETWEEN 0 AND 2147483647),
    invite_code    TEXT NOT NULL UNIQUE,
    invited_by     INTEGER REFERENCES players(id),
    reward_notices INTEGER NOT NULL DEFAULT 0,          -- invitations not yet reported by get_user_info
    language       TEXT NOT NULL DEFAULT '',
    channel        TEXT NOT NULL DEFAULT '',
    version_code   TEXT NOT NULL DEFAULT '',
    created_at     REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    token      TEXT PRIMARY KEY,     -- kept in clear: the checksum is computed with it
    player_id  INTEGER NOT NULL REFERENCES players(id),
    address    TEXT NOT NULL,
    issued_at  REAL NOT NULL,
    expires_at REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player_id, expires_at);
CREATE INDEX IF NOT EXISTS sessions_by_address ON sessions (address, expires_at);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires_at);
CREATE TABLE IF NOT EXISTS attempts (
    kind    TEXT NOT NULL,           -- 'fail_account', 'fail_address', 'new_account', 'recover_*'
    subject TEXT NOT NULL,           -- lower-case account name or client address
    at      REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS attempts_by_subject ON attempts (kind, subject, at);
CREATE INDEX IF NOT EXISTS attempts_by_time ON attempts (at);
CREATE TABLE IF NOT EXISTS bindings (
    player_id      INTEGER NOT NULL REFERENCES players(id),
    domain_type    TEXT NOT NULL,    -- 'fb', 'weibo', ...
    domain_user_id TEXT NOT NULL,
    domain_name    TEXT NOT NULL,    -- the player's name on that platform
    head_url       TEXT NOT NULL,
    bound_at       REAL NOT NULL,
    PRIMARY KEY (player_id, domain_type),
    UNIQUE (domain_type, domain_user_id)
);
CREATE TABLE IF NOT EXISTS scores (
    player_id  INTEGER NOT NULL REFERENCES players(id),
    period     TEXT NOT NULL,        -- 'day', 'week', 'month', 'total'
    period_key TEXT NOT NULL,        -- which day/week/month; 'all' for the total
    score      INTEGER NOT NULL,
    reached_at REAL NOT NULL,        -- earlier wins a tie
    PRIMARY KEY (player_id, period, period_key)
);
CREATE INDEX IF NOT EXISTS scores_ranked ON scores (period, period_key, score DESC, reached_at, player_id);
CREATE TABLE IF NOT EXISTS bank_items (
    id    INTEGER PRIMARY KEY,       -- 1..5 sold in Chinese, 11..15 in other languages
    gold  INTEGER NOT NULL,          -- money units in the pack
    price REAL NOT NULL              -- real-money price
);
CREATE TABLE IF NOT EXISTS props (
    id      INTEGER PRIMARY KEY,     -- store item + 1
    price   INTEGER NOT NULL,        -- in money units
    ownable INTEGER NOT NULL         -- 1: bought once and kept (scenes, looks)
);
CREATE TABLE IF NOT EXISTS owned_props (
    player_id INTEGER NOT NULL REFERENCES players(id),
    props_id  INTEGER NOT NULL REFERENCES props(id),
    PRIMARY KEY (player_id, props_id)
);
CREATE TABLE IF NOT EXISTS purchases (
    id        INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id),
    props_id  INTEGER NOT NULL,
    price     INTEGER NOT NULL,
    at        REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS credits (
    id        INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id),
    amount    INTEGER NOT NULL,      -- money units added (below zero: taken back)
    source    TEXT NOT NULL,         -- 'start' (a new account's money), 'admin'
    at        REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS credits_by_player ON credits (player_id);
CREATE TABLE IF NOT EXISTS password_resets (
    player_id  INTEGER PRIMARY KEY REFERENCES players(id),
    code_hash  TEXT NOT NULL,        -- PBKDF2 of the MD5 of the reset code
    expires_at REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS outbox (
    id         INTEGER PRIMARY KEY,
    created_at REAL NOT NULL,
    to_address TEXT NOT NULL,
    subject    TEXT NOT NULL,
    body       TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS battle_ready (
    player_id INTEGER PRIMARY KEY REFERENCES players(id),
    name      TEXT NOT NULL,
    ready_at  REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS battle_rooms (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    player_a   INTEGER NOT NULL REFERENCES players(id),
    player_b   INTEGER REFERENCES players(id),          -- NULL while waiting for an opponent
    updated_at REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS battle_rooms_by_a ON battle_rooms (player_a, id);
CREATE INDEX IF NOT EXISTS battle_rooms_by_b ON battle_rooms (player_b, id);     -- NULL: the waiting rooms
CREATE TABLE IF NOT EXISTS battle_grids (
    room_id   INTEGER NOT NULL REFERENCES battle_rooms(id),
    player_id INTEGER NOT NULL REFERENCES players(id),
    grid_num  INTEGER NOT NULL,
    PRIMARY KEY (room_id, player_id)
);
CREATE TABLE IF NOT EXISTS battle_skills (
    id          INTEGER PRIMARY KEY,
    room_id     INTEGER NOT NULL REFERENCES battle_rooms(id),
    to_player   INTEGER NOT NULL REFERENCES players(id),
    skill       TEXT NOT NULL,
    delivered   INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS battle_skills_waiting ON battle_skills (room_id, to_player, delivered, id);
"""

# Reference prices, written once into a new database; operators edit the tables.
BANK_ITEMS = [
    (1, 60, 6.0), (2, 300, 30.0), (3, 680, 68.0), (4, 1280, 128.0), (5, 3280, 328.0),
    (11, 100, 0.99), (12, 550, 4.99), (13, 1200, 9.99), (14, 2500, 19.99), (15, 6500, 49.99),
]
PROPS = [
    (1, 5, 0), (2, 9, 0), (3, 10, 0), (4, 8, 0), (5, 12, 0),
    (6, 3, 0), (7, 6, 0), (8, 10, 0), (9, 15, 0), (10, 2, 0),
    (11, 30, 1), (12, 30, 1), (13, 30, 1), (14, 30, 1), (15, 30, 1), (16, 30, 1),
    (17, 50, 1), (18, 50, 1),
]


class Database:
    def __init__(self, path: str):
        self._lock = threading.Lock()
        self._conn = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self._conn.row_factory = sqlite3.Row
        self._conn.execute("PRAGMA foreign_keys = ON")
        self._conn.execute("PRAGMA busy_timeout = 5000")
        self._create()

    def _create(self):
        with self._lock:
            self._conn.executescript(SCHEMA)     # every statement is IF NOT EXISTS
        with self.transaction() as c:
            c.execute("INSERT OR IGNORE INTO meta (key, value) VALUES ('schema_version', ?)",
                      (SCHEMA_VERSION,))
            c.execute("INSERT OR IGNORE INTO meta (key, value) VALUES ('platform_secret', ?)",
                      (credentials.new_secret(),))
            if c.execute("SELECT COUNT(*) FROM bank_items").fetchone()[0] == 0:
                c.executemany("INSERT INTO bank_items (id, gold, price) VALUES (?, ?, ?)", BANK_ITEMS)
            if c.execute("SELECT COUNT(*) FROM props").fetchone()[0] == 0:
                c.executemany("INSERT INTO props (id, price, ownable) VALUES (?, ?, ?)", PROPS)

    @contextlib.contextmanager
    def transaction(self):
        """One atomic unit of work; rolled back when the block raises."""
        with self._lock:
            self._conn.execute("BEGIN IMMEDIATE")
            try:
                yield self._conn
            except BaseException:
                self._conn.execute("ROLLBACK")
                raise
            self._conn.execute("COMMIT")

    def meta(self, key: str) -> str:
        with self.transaction() as c:
            return c.execute("SELECT value FROM meta WHERE key = ?", (key,)).fetchone()[0]

    def close(self):
        with self._lock:
            self._conn.close()
