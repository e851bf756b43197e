"""Everything an operator (or a test) may set when starting the server."""

import time
from dataclasses import dataclass, field
from typing import Callable

DEFAULT_GAME_KEY = "MergeBoard1"   # must equal the client's KOB_GAME_KEY build setting
DEFAULT_PORT = 30303               # the port the client uses


@dataclass
class Settings:
    db_path: str
    host: str = "127.0.0.1"
    port: int = DEFAULT_PORT
    game_key: str = DEFAULT_GAME_KEY

    # PBKDF2-SHA256 rounds for stored password digests.  Tests lower it for speed;
    # each hash records its own count, so changing it never locks anyone out.
    hash_iterations: int = 200_000

    token_ttl: float = 24 * 3600.0      # a token expires this long after sign-in
    sessions_per_player: int = 5        # live tokens per player (devices); older ones expire

    body_limit: int = 16 * 1024         # largest request body read; real bodies are under 2 KiB
    drain_limit: int = 1024 * 1024      # an oversized body up to this size is read and dropped so the
                                        # sender sees the refusal instead of a reset connection
    socket_timeout: float = 10.0        # a client that stalls longer loses its connection
    header_deadline: float = 3.0        # and one whose request headers are not in by then,
    request_deadline: float = 10.0      # or whose whole request is not in by then
    max_connections: int = 128          # connections served at once; more are closed at once
    max_reading_per_address: int = 64   # connections of one address whose request is not in yet

    # Limits; 0 switches one off (load tests only).  Windows are in seconds.
    fail_window: float = 15 * 60.0
    account_fail_limit: int = 5         # failed sign-ins per account name per window
    address_fail_limit: int = 20        # failed sign-ins per client address per window
    new_account_limit: int = 30         # accounts created per address per hour
    recover_address_limit: int = 5      # recovery requests per address per hour
    recover_account_limit: int = 3      # recovery requests per e-mail address per hour
    reset_code_ttl: float = 3600.0

    start_money: int = 0                # wallet of a new account
    quiet: bool = False                 # no request log lines
    clock: Callable[[], float] = field(default=time.time)
