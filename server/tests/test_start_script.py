"""run_server.py as an operator starts it."""

import os
import signal
import subprocess
import sys
import tempfile
import unittest

from harness import KEY
from wire import Client

SERVER_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class StartScript(unittest.TestCase):
    def test_starts_answers_and_stops(self):
        with tempfile.TemporaryDirectory() as folder:
            db = os.path.join(folder, "game.db")
            process = subprocess.Popen(
                [sys.executable, os.path.join(SERVER_DIR, "run_server.py"), "--host", "127.0.0.1", "--port", "0",
                 "--db", db, "--game-key", "testkey0001", "--hash-iterations", "1000", "--quiet"],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                line = process.stdout.readline()
                self.assertRegex(line, r"^kobserver listening on 127\.0\.0\.1:\d+$")
                port = int(line.rsplit(":", 1)[1])
                self.assertStatus(Client(port, "testkey0001"), 0)
                self.assertStatus(Client(port, KEY), 41)       # signed with another key
            finally:
                process.send_signal(signal.SIGTERM)
                _, errors = process.communicate(timeout=10)
            self.assertEqual(process.returncode, 0, errors)
            self.assertTrue(os.path.exists(db))

    def test_stops_when_its_starter_goes(self):
        # The starter's end, however it came, closes the pipe of standard input.
        with tempfile.TemporaryDirectory() as folder:
            process = subprocess.Popen(
                [sys.executable, os.path.join(SERVER_DIR, "run_server.py"), "--port", "0",
                 "--db", os.path.join(folder, "game.db"), "--quiet", "--stop-with-stdin"],
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                self.assertRegex(process.stdout.readline(), r"^kobserver listening on ")
                process.stdin.close()
                process.wait(timeout=10)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
                process.stdout.close()
                process.stderr.close()
            self.assertEqual(process.returncode, 0)

    def assertStatus(self, client, status):
        reply = client.call("game_init", token=False, language="1", channel="c", version_code="1")
        self.assertEqual(reply["status"], status, reply)


if __name__ == "__main__":
    unittest.main()
