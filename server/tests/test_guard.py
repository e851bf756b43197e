"""Requests the server must refuse with a status, and stay up after."""

import json
import socket
import threading
import time
import unittest
from unittest import mock

from harness import KEY, ServerTest
from kobserver import protocol, registry
from wire import build_body, md5, post

LOGIN = {"account": "a@example.com", "password": md5("pw"), "channel": "c", "version_code": "1"}


def raw_exchange(port, data: bytes, timeout=10.0):
    """Sends bytes as they are and returns (HTTP code, reply object)."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.sendall(data)
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
    head, _, body = answer.partition(b"\r\n\r\n")
    return int(head.split()[1]), json.loads(body)


def signed_raw(method, body_text: str, token=""):
    """A body with hand-made values, signed over the bytes the server will decode."""
    fields = protocol.parse_body(body_text.encode()).fields
    return (body_text + "&cs=" + protocol.calc_cs(fields, method, KEY, token)).encode()


class MalformedRequests(ServerTest):
    def test_each_is_refused_with_its_status(self):
        login_body = build_body(LOGIN, "login", KEY)
        cases = [
            ("unknown method", "no_such_call", login_body, 43),
            ("root path", "", login_body, 43),
            ("query string", "login?x=1", login_body, 43),
            ("missing field", "login", build_body({k: v for k, v in LOGIN.items() if k != "channel"}, "login", KEY), 40),
            ("unknown field", "login", build_body(dict(LOGIN, extra="1"), "login", KEY), 40),
            ("empty body", "login", b"", 40),
            ("repeated field", "login", login_body.replace(b"channel=c", b"channel=c&channel=c"), 40),
            ("bad escape", "login", b"account=a%zz&channel=c&password=" + md5("pw").encode() +
             b"&version_code=1&cs=" + md5("x").encode(), 40),
            ("cut escape", "login", b"account=a%4", 40),
            ("not UTF-8", "login", signed_raw("login", "account=%ff%fe&channel=c&password=" + md5("pw") +
                                              "&version_code=1"), 40),
            ("no checksum", "login", login_body.rsplit(b"&cs=", 1)[0], 41),
            ("checksum not hex", "login", login_body.rsplit(b"&cs=", 1)[0] + b"&cs=xyz", 41),
            ("other game key", "login", build_body(LOGIN, "login", "otherkey123"), 41),
            ("signed for another method", "login", build_body(LOGIN, "register", KEY), 41),
            ("value changed after signing", "login", login_body.replace(b"channel=c", b"channel=d"), 41),
        ]
        for name, method, body, status in cases:
            with self.subTest(name):
                code, reply = post(self.port, method, body)
                self.assertEqual((code, reply.get("status")), (200, status), reply)
        self.assertStatus(self.server.client().call("game_init", token=False, language="1", channel="c",
                                                    version_code="1"), 0)

    def test_out_of_range_values(self):
        client = self.signed_in()
        pid = client.player_id
        for method, fields in [("change_photo", {"photo": "0"}), ("change_photo", {"photo": "x"}),
                               ("change_photo", {"photo": " 3"}), ("get_rank", {"page": "1", "num": "26", "type": "4"}),
                               ("get_rank", {"page": "0", "num": "25", "type": "4"}),
                               ("get_rank", {"page": "1", "num": "25", "type": "5"}),
                               ("upload_score", {"day_score": "-1", "week_score": "0", "month_score": "0",
                                                 "score": "0"}),
                               ("cancel_binding", {"domain_type": "gree"}),
                               ("change_photo", {"photo": "9" * 40})]:
            with self.subTest(method=method, fields=fields):
                self.assertStatus(client.call(method, player_id=pid, **fields), 40)

    def test_huge_bodies(self):
        limit = self.server.settings.body_limit
        # A moderately large body is read and dropped so the refusal arrives cleanly.
        code, reply = post(self.port, "login", b"account=" + b"a" * (limit * 10))
        self.assertEqual((code, reply), (200, {"status": 44}))
        # A huge announced body is refused before a byte of it is read.
        code, reply = raw_exchange(self.port, b"POST /login HTTP/1.1\r\nHost: x\r\n"
                                   b"Content-Length: 100000000000\r\n\r\n")
        self.assertEqual((code, reply), (200, {"status": 44}))
        code, reply = raw_exchange(self.port, b"POST /login HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                                   b"Content-Length: 50000000\r\n\r\n")
        self.assertEqual((code, reply), (200, {"status": 44}))

    def test_http_level_oddities(self):
        cases = [
            ("GET", b"GET /login HTTP/1.1\r\nHost: x\r\n\r\n", 405),
            ("bad version", b"POST /login HTTX/1.1\r\n\r\n", 400),
            ("unknown verb", b"BREW /login HTTP/1.1\r\nHost: x\r\n\r\n", 501),
            ("no length", b"POST /login HTTP/1.1\r\nHost: x\r\n\r\n", 200),
            ("chunked", b"POST /login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 200),
            ("bad length", b"POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n", 200),
            # Header values are read as Latin-1: this is "²", which str.isdigit() takes for a digit.
            ("superscript length", b"POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: \xb2\r\n\r\n", 200),
            ("Arabic-Indic length", "POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: \u0663\r\n\r\nabc"
             .encode("utf-8"), 200),
            ("superscript length, expecting 100", b"POST /login HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
             b"Content-Length: \xb2\r\n\r\n", 200),
        ]
        for name, request, code in cases:
            with self.subTest(name), self.assertNoLogs("kobserver", "ERROR"):
                self.assertEqual(raw_exchange(self.port, request), (code, {"status": 40}))

    def test_expect_100_continue(self):
        # libcurl holds back a large body until the server says "100 Continue".
        body = build_body({"platform": "0"}, "check_item_info_5", KEY)
        with socket.create_connection(("127.0.0.1", self.port), timeout=5) as s:
            s.sendall(b"POST /check_item_info_5 HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                      b"Content-Length: %d\r\n\r\n" % len(body))
            self.assertEqual(s.recv(100), b"HTTP/1.1 100 Continue\r\n\r\n")
            s.sendall(body)
            answer = b""
            while chunk := s.recv(65536):
                answer += chunk
        self.assertStatus(json.loads(answer.partition(b"\r\n\r\n")[2]), 0)

    def test_a_fault_inside_a_call_is_only_a_status(self):
        def broken(app, call):
            raise RuntimeError("secret detail")
        client = self.signed_in()
        faulty = dict(registry.METHODS, get_user_money=registry.Method(("player_id",), "player", broken))
        with mock.patch.dict(registry.METHODS, faulty), self.assertLogs("kobserver", "ERROR"):
            code, reply = post(self.port, "get_user_money",
                               build_body({"player_id": client.player_id}, "get_user_money", KEY, client.token))
        self.assertEqual((code, reply), (200, {"status": 46}))
        self.assertStatus(client.call("get_user_money", player_id=client.player_id), 0)


def hung_up(connection, within=5.0):
    """True when the server closes the connection within the time."""
    connection.settimeout(within)
    try:
        return connection.recv(100) == b""
    except ConnectionResetError:
        return True
    except TimeoutError:
        return False


class SlowClients(ServerTest):
    server_options = {"request_deadline": 0.3}

    def test_a_trickling_request_is_hung_up_on(self):
        with socket.create_connection(("127.0.0.1", self.port)) as s:
            s.sendall(b"POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nab")
            self.assertTrue(hung_up(s, within=3))      # long before the 10 s socket time-out


class SlowClientsOfOneAddress(ServerTest):
    """Trickling clients of one address against a client of another (127.0.0.2 on loopback)."""

    def test_the_other_address_is_answered_at_once(self):
        stop = threading.Event()

        def trickle():
            while not stop.is_set():
                try:
                    with socket.create_connection(("127.0.0.1", self.port), timeout=5) as s:
                        s.sendall(b"POST /login HTTP/1.1\r\n")
                        while not stop.wait(0.3):
                            s.sendall(b"X")
                except OSError:
                    stop.wait(0.01)

        attackers = [threading.Thread(target=trickle, daemon=True) for _ in range(200)]
        for thread in attackers:
            thread.start()
        try:
            time.sleep(self.server.settings.header_deadline + 0.5)   # past the first cut-offs
            body = build_body({"platform": "0"}, "check_item_info_5", KEY)
            slowest = 0.0
            for _ in range(20):
                started = time.monotonic()
                status = other_address_call(self.port, "check_item_info_5", body)
                slowest = max(slowest, time.monotonic() - started)
                self.assertEqual(status, 0)
                time.sleep(0.1)
            self.assertLess(slowest, 1.0)
        finally:
            stop.set()
            for thread in attackers:
                thread.join()


def other_address_call(port, method, body, source="127.0.0.2"):
    """The JSON status of one POST sent from another loopback address."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.settimeout(1.0)
        s.bind((source, 0))
        s.connect(("127.0.0.1", port))
        s.sendall(b"POST /%s HTTP/1.1\r\nHost: x\r\nContent-Length: %d\r\n\r\n%s"
                  % (method.encode(), len(body), body))
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
    return json.loads(answer.partition(b"\r\n\r\n")[2])["status"]


class ConnectionCap(ServerTest):
    server_options = {"max_connections": 2}

    def test_connections_beyond_the_cap_are_closed_at_once(self):
        idle = [socket.create_connection(("127.0.0.1", self.port)) for _ in range(2)]
        time.sleep(0.1)
        with socket.create_connection(("127.0.0.1", self.port)) as extra:
            self.assertTrue(hung_up(extra, within=1))
        self.assertFalse(hung_up(idle[0], within=0.2))   # the first two are still being served
        for s in idle:
            s.close()
        time.sleep(0.1)
        self.assertStatus(self.server.client().call("check_props_info"), 0)


class TokenRules(ServerTest):
    def test_token_calls(self):
        me, other = self.signed_in(), self.signed_in()
        cases = [
            ("signed with my token", me.token, 0),
            ("signed without a token", "", 42),
            ("signed with another player's token", other.token, 42),
            ("signed with a made-up token", "0" * 32, 41),
        ]
        for name, token, status in cases:
            with self.subTest(name):
                body = build_body({"player_id": me.player_id}, "get_user_money", KEY, token)
                self.assertStatus(post(self.port, "get_user_money", body)[1], status)

    def test_player_id_must_be_the_token_owner(self):
        me, other = self.signed_in(), self.signed_in()
        body = build_body({"player_id": other.player_id}, "get_user_money", KEY, me.token)
        self.assertStatus(post(self.port, "get_user_money", body)[1], 42)

    def test_calls_before_sign_in_take_no_token(self):
        me = self.signed_in()
        body = build_body(LOGIN, "login", KEY, me.token)
        self.assertStatus(post(self.port, "login", body)[1], 41)

    def test_calls_that_take_a_token_if_there_is_one(self):
        me = self.signed_in()
        stranger = self.server.client()
        for client in (me, stranger):
            with self.subTest(token=client.token):
                self.assertStatus(client.call("check_item_info_5", platform="0"), 0)
                self.assertStatus(client.call("do_recover_password", email="x@example.com", language="1"), 19)
                self.assertStatus(client.call("check_props_info"), 0)
        forged = build_body({"platform": "0"}, "check_item_info_5", KEY, "f" * 32)
        self.assertStatus(post(self.port, "check_item_info_5", forged)[1], 41)

    def test_an_expired_token_is_27_on_every_call(self):
        me = self.signed_in()
        self.server.clock.advance(self.server.settings.token_ttl + 1)
        try:
            for method, fields in [("get_user_money", {"player_id": me.player_id}),
                                   ("check_item_info_5", {"platform": "0"}),
                                   ("do_recover_password", {"email": "x@example.com", "language": "1"})]:
                with self.subTest(method):
                    self.assertStatus(me.call(method, **fields), 27)
        finally:
            self.server.clock.advance(-self.server.settings.token_ttl - 1)


if __name__ == "__main__":
    unittest.main()
