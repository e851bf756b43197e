"""The HTTP side: one thread per connection, POST "/" + method, a JSON reply, then close.

Every answer the client can receive is a JSON object with a "status", sent
with HTTP 200: the client treats HTTP 400 and above as a transport failure and
would never see the status.  Other HTTP methods get 405, a broken request line
400, both still with a JSON status.
"""

import json
import logging
import re
import socket
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from .app import App, error_reply
from .status import BAD_REQUEST, BODY_TOO_LARGE

log = logging.getLogger("kobserver")

_METHOD_PATH = re.compile(r"/([a-z0-9_]{1,64})\Z")
_UNPRINTABLE = re.compile(r"[^\x20-\x7e]")


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"    # so that libcurl's "Expect: 100-continue" gets its answer
    server_version = "kobserver/1"
    sys_version = ""

    def setup(self):
        self.timeout = self.server.settings.socket_timeout   # a stalled client cannot hold a thread
        super().setup()

    # --- requests -------------------------------------------------------------------------------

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
        self._send(200, self.server.app.handle(method, body, self.client_address[0]))

    def handle_expect_100(self):
        # Refuse an oversized body before the client sends it.
        length = self._content_length()
        if length is not None and length > self.server.settings.body_limit:
            self.close_connection = True
            self._send(200, error_reply(self._method(), BODY_TOO_LARGE))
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
        return int(text) if text.isdigit() and len(text) < 16 else None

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


class GameServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128

    def __init__(self, settings):
        if ":" in settings.host:
            self.address_family = socket.AF_INET6
        self.settings = settings
        self.app = App(settings)
        self._slots = threading.BoundedSemaphore(settings.max_connections)
        self._open = {}                      # connection -> when it was accepted (monotonic)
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
        # Beyond the connection cap a client is hung up on at once instead of
        # queuing more threads.
        if not self._slots.acquire(blocking=False):
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self._slots.release()
            raise

    def process_request_thread(self, request, client_address):
        with self._open_lock:
            self._open[request] = time.monotonic()
        try:
            super().process_request_thread(request, client_address)
        finally:
            with self._open_lock:
                del self._open[request]
            self._slots.release()

    def service_actions(self):
        # Runs between polls of the accept loop.  The socket time-out only bounds
        # each read, so a client sending a byte every few seconds would otherwise
        # keep its thread for hours.
        cutoff = time.monotonic() - self.settings.request_deadline
        with self._open_lock:
            late = [request for request, accepted in self._open.items() if accepted < cutoff]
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
