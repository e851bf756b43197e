"""A server on a free loopback port with a fresh database, for one test class."""

import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from kobserver.server import GameServer  # noqa: E402
from kobserver.settings import Settings  # noqa: E402

from wire import Client  # noqa: E402

KEY = "MergeBoard1"


class FakeClock:
    def __init__(self, now=1_700_000_000.0):   # a Tuesday, 14 November 2023, 22:13 UTC
        self.now = now

    def __call__(self):
        return self.now

    def advance(self, seconds):
        self.now += seconds


class RunningServer:
    def __init__(self, **overrides):
        self._dir = tempfile.TemporaryDirectory()
        self.clock = FakeClock()
        options = dict(db_path=os.path.join(self._dir.name, "game.db"), port=0, game_key=KEY,
                       hash_iterations=1000, quiet=True, clock=self.clock)
        options.update(overrides)
        self.settings = Settings(**options)
        self.server = GameServer(self.settings)
        self.port = self.server.port
        self._thread = threading.Thread(target=self.server.serve_forever, args=(0.05,), daemon=True)
        self._thread.start()

    def client(self):
        return Client(self.port, self.settings.game_key)

    def sql(self, statement, *values):
        """Reads or changes the database the way an operator would, while the server runs."""
        with self.server.app.db.transaction() as c:
            return [tuple(row) for row in c.execute(statement, values).fetchall()]

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self._thread.join()
        self._dir.cleanup()


class ServerTest(unittest.TestCase):
    """One server per test class; a class sets `server_options` to change its settings."""

    server_options = {}

    @classmethod
    def setUpClass(cls):
        cls.server = RunningServer(**cls.server_options)
        cls.port = cls.server.port

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def signed_in(self):
        client = self.server.client()
        client.new_guest()
        return client

    def assertStatus(self, reply, status):
        self.assertEqual(reply.get("status"), status, reply)
