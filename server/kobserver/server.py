"""The HTTP side: one thread per connection, POST "/" + method, a JSON reply, then close.

The friend filter ("/friend_filter") answers its JSON array; a bad body there
gets the status object like any other request.

Every answer the client can receive is a JSON object with a "status", sent
with HTTP 200: the client treats HTTP 400 and above as a transport failure and
would never see the status.  Other HTTP methods get 405, a broken request line
400, both still with a JSON status.
"""

import collections
import json
import logging
import re
import socket
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from .app import FRIEND_FILTER, App, error_reply
from .status import BAD_REQUEST, BODY_TOO_LARGE

log = logging.getLogger("kobserver")

_METHOD_PATH = re.compile(r"/([a-z0-9_]{1,64})\Z")
_UNPRINTABLE = re.compile(r"[^\x20-\x7e]")
_LENGTH = re.compile(r"[0-9]{1,15}\Z", re.ASCII)


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"    # so that libcurl's "Expect: 100-continue" gets its answer
    server_version = "kobserver/1"
    sys_version = ""

    def setup(self):
        self.timeout = self.server.settings.socket_timeout   # a stalled client cannot hold a thread
        super().setup()

    # --- requests -------------------------------------------------------------------------------

    def parse_request(self):
        parsed = super().parse_request()
        self.server.headers_read(self.request)
        return parsed

    def do_POST(self):
        self.close_connection = True
        method = self._method()
        length = self._content_length()
        if length is None:
            return self._send(200, error_reply(method, BAD_REQUEST))
        if length > self.server.settings.body_limit:
            self._drop_body(length)
            return self._send(200, error_reply(method, BODY_TOO_LARGE))
        try:
            body = self.rfile.read(length)
        except OSError:
            return
        if len(body) != length:
            return      # the client went away in the middle of its body
        self.server.request_read(self.request)
        if method == FRIEND_FILTER:
            return self._send(200, self.server.app.filter_friends(body))
        self._send(200, self.server.app.handle(method, body, self.client_address[0]))

    def handle_expect_100(self):
        # Refuse a body of no or an oversized length before the client sends it.
        length = self._content_length()
        if length is None or length > self.server.settings.body_limit:
            self.close_connection = True
            self._send(200, error_reply(self._method(), BAD_REQUEST if length is None else BODY_TOO_LARGE))
            return False
        return super().handle_expect_100()

    def _refuse_http_method(self):
        self.close_connection = True
        self._send(405, {"status": BAD_REQUEST})

    do_GET = do_HEAD = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = _refuse_http_method

    def send_error(self, code, message=None, explain=None):
        # Replaces the library's HTML error page (bad request line, unknown HTTP verb, ...).
        # HTTP/0.9 is not spoken here, so the answer always has a status line and headers.
        self.close_connection = True
        if self.request_version == "HTTP/0.9":
            self.request_version = "HTTP/1.0"
        self._send(code, {"status": BAD_REQUEST})

    # --- helpers --------------------------------------------------------------------------------

    def _method(self):
        match = _METHOD_PATH.match(self.path)
        return match.group(1) if match else None

    def _content_length(self):
        if "Transfer-Encoding" in self.headers:
            return None     # libcurl sends a length; chunked bodies are not part of the protocol
        text = self.headers.get("Content-Length", "")
        # ASCII digits only: str.isdigit() and int() also take "²" or "٣".
        return int(text) if _LENGTH.match(text) else None

    def _drop_body(self, length):
        # Reading a moderately oversized body lets the sender see the refusal; a
        # body beyond the drain limit is not read at all and the connection just ends.
        if length > self.server.settings.drain_limit:
            return
        try:
            while length > 0:
                chunk = self.rfile.read(min(length, 65536))
                if not chunk:
                    return
                length -= len(chunk)
        except OSError:
            pass

    def _send(self, code, reply):
        data = json.dumps(reply, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        try:
            self.send_response(code)
            self.send_header("Content-Type", "application/json; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Connection", "close")
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)
        except OSError:
            pass

    def log_message(self, fmt, *args):
        # The request line and the HTTP code only: bodies hold password digests and tokens.
        if not self.server.settings.quiet:
            line = _UNPRINTABLE.sub("?", fmt % args)
            log.info("%s %s", self.client_address[0], line)


class _Connection:
    """A connection being served, and how far its request has come."""

    __slots__ = ("address", "accepted", "headers_done", "reading")

    def __init__(self, address, accepted):
        self.address = address
        self.accepted = accepted
        self.headers_done = False
        self.reading = True          # until the whole request is in


class GameServer(ThreadingHTTPServer):
    """Connections are limited in three ways, so that slow clients cannot keep
    the others out: at most `max_connections` at once; a request's headers
    must be in within `header_deadline` and the whole request within
    `request_deadline`; and one address may have at most
    `max_reading_per_address` connections whose request is not in yet, so
    that one address trickling bytes holds only part of the slots.  A request
    that is in is served however long that takes."""

    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128

    def __init__(self, settings):
        if ":" in settings.host:
            self.address_family = socket.AF_INET6
        self.settings = settings
        self.app = App(settings)
        self._slots = threading.BoundedSemaphore(settings.max_connections)
        self._open = {}                      # socket -> _Connection
        self._reading = collections.Counter()   # address -> connections still reading their request
        self._open_lock = threading.Lock()
        try:
            super().__init__((settings.host, settings.port), _Handler)
        except BaseException:
            self.app.close()
            raise

    @property
    def port(self):
        return self.server_address[1]

    def process_request(self, request, client_address):
        # Beyond a cap a client is hung up on at once instead of queuing more threads.
        address = client_address[0]
        with self._open_lock:
            crowded = self._reading[address] >= self.settings.max_reading_per_address
            if not crowded:
                self._open[request] = _Connection(address, time.monotonic())
                self._reading[address] += 1
        if crowded or not self._slots.acquire(blocking=False):
            if not crowded:
                self._forget(request)
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self._forget(request)
            self._slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self._forget(request)
            self._slots.release()

    def headers_read(self, request):
        with self._open_lock:
            connection = self._open.get(request)
            if connection is not None:
                connection.headers_done = True

    def request_read(self, request):
        with self._open_lock:
            connection = self._open.get(request)
            if connection is not None and connection.reading:
                connection.reading = False
                self._release_reading(connection.address)

    def _forget(self, request):
        with self._open_lock:
            connection = self._open.pop(request, None)
            if connection is not None and connection.reading:
                self._release_reading(connection.address)

    def _release_reading(self, address):
        self._reading[address] -= 1
        if self._reading[address] <= 0:
            del self._reading[address]

    def service_actions(self):
        # Runs between polls of the accept loop.  The socket time-out only bounds
        # each read, so a client sending a byte every few seconds would otherwise
        # keep its thread for hours.
        now = time.monotonic()
        header_cutoff = now - self.settings.header_deadline
        request_cutoff = now - self.settings.request_deadline
        with self._open_lock:
            late = [request for request, c in self._open.items()
                    if c.reading and (c.accepted < request_cutoff or
                                      (not c.headers_done and c.accepted < header_cutoff))]
        for request in late:
            try:
                request.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def handle_error(self, request, client_address):
        log.exception("connection from %s failed", client_address[0])

    def server_close(self):
        super().server_close()
        self.app.close()
