"""Drives the desktop runner as a player would, reading its events.

The runner takes script lines on standard input (--input -) and writes one
JSON event per line on standard output (--events); a Window runs it, keeps
every event, and lets a test send lines and wait for the events they lead to.
"""

import json
import queue
import subprocess
import threading
import time


class DriverError(Exception):
    pass


class Window:
    def __init__(self, command, env=None, log=None):
        self.events = []
        self._queue = queue.Queue()
        self._log = log
        self._process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=env, text=True, bufsize=1)
        threading.Thread(target=self._read_events, daemon=True).start()
        self._errors = []
        threading.Thread(target=self._read_errors, daemon=True).start()

    def _read_events(self):
        for line in self._process.stdout:
            line = line.strip()
            if not line:
                continue
            try:
                event = json.loads(line)
            except ValueError:
                event = {"event": "unreadable", "line": line}
            self._queue.put(event)
        self._queue.put(None)

    def _read_errors(self):
        for line in self._process.stderr:
            self._errors.append(line.rstrip())

    def send(self, *lines):
        for line in lines:
            if self._log:
                self._log.write("> " + line + "\n")
            self._process.stdin.write(line + "\n")
        self._process.stdin.flush()

    def next_event(self, timeout):
        event = self._queue.get(timeout=timeout)
        if event is None:
            raise DriverError("the window ended: " + "\n".join(self._errors[-20:]))
        self.events.append(event)
        if self._log:
            self._log.write(json.dumps(event) + "\n")
        return event

    def wait_for(self, matches, timeout=30.0, what="an event"):
        """The first event from now on for which matches(event) is true."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                recent = [json.dumps(e) for e in self.events[-8:]]
                raise DriverError("no %s within %g s; the last events:\n%s" % (what, timeout, "\n".join(recent)))
            try:
                event = self.next_event(min(left, 1.0))
            except queue.Empty:
                continue
            if matches(event):
                return event

    def wait_for_screen(self, name, timeout=30.0):
        return self.wait_for(lambda e: e.get("event") == "screen" and e.get("class") == name, timeout,
                             "screen " + name)

    def finish(self, timeout=30.0):
        """Ends the script and waits for the window to close; its status."""
        try:
            self._process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            status = self._process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self._process.kill()
            status = self._process.wait()
        while True:
            try:
                event = self._queue.get_nowait()
            except queue.Empty:
                break
            if event is not None:
                self.events.append(event)
        return status

    def errors(self):
        return list(self._errors)


def play_level(window, coach_moves, timeout=20.0):
    """Plays the coach's moves (levelcoach's JSON lines) on the window's board.

    After each move's taps the window must settle on the board the coach
    expects; a different board means the window's rules and the simulator's
    went apart, and the game stops there with both boards.
    """
    played = 0
    for move in coach_moves:
        if move["event"] != "move":
            continue
        window.send(*["cell %d %d" % (x, y) for x, y in move["taps"]])
        expected = move["board"]
        seen = []

        def settled(event):
            if event.get("event") != "board":
                return False
            seen.append(event["board"])
            return event["board"] == expected

        try:
            window.wait_for(settled, timeout, "board after move %d" % (played + 1))
        except DriverError as error:
            raise DriverError("%s\nexpected %s\nseen %s" % (error, expected, seen[-1] if seen else None))
        played += 1
    return played


def coach(levelcoach, level, seed, policy="lookahead"):
    """The coach's moves for one seeded game of a level, and how it ended."""
    out = subprocess.run([levelcoach, "--level", str(level), "--seed", str(seed), "--policy", policy],
                         capture_output=True, text=True, check=True).stdout
    lines = [json.loads(line) for line in out.splitlines() if line.strip()]
    return lines, lines[-1]
