"""The client's side of the wire, written out again on its own terms.

Tests sign and encode with this copy rather than with the server's module, so
a mistake in the server's reading of the protocol cannot hide behind the same
mistake in the test.
"""

import hashlib
import json
import urllib.request

_PLAIN = set(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!'()*~")


def md5(text) -> str:
    return hashlib.md5(text if isinstance(text, bytes) else text.encode("utf-8")).hexdigest()


def urlencode(value: str) -> str:
    return "".join(chr(b) if b in _PLAIN else "%" + format(b, "02x") for b in value.encode("utf-8"))


def calc_cs(fields: dict, method: str, key: str, token: str = "") -> str:
    text = method + "".join(name + fields[name] for name in sorted(fields)) + token + key
    return md5(text)


def build_body(fields: dict, method: str, key: str, token: str = "") -> bytes:
    if not fields:
        return b""
    body = "".join(f"{name}={urlencode(fields[name])}&" for name in sorted(fields))
    return (body + "cs=" + calc_cs(fields, method, key, token)).encode("ascii")


def post(port: int, method: str, body: bytes, timeout: float = 10.0):
    """(HTTP code, reply object) of one POST, as libcurl sends it."""
    request = urllib.request.Request(f"http://127.0.0.1:{port}/{method}", data=body, method="POST",
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
    try:
        with urllib.request.urlopen(request, timeout=timeout) as response:
            return response.status, json.loads(response.read().decode("utf-8"))
    except urllib.error.HTTPError as e:
        with e:
            return e.code, json.loads(e.read().decode("utf-8"))


class Client:
    """One device: holds the token and the player id the way the client's profile does."""

    def __init__(self, port: int, key: str):
        self.port = port
        self.key = key
        self.token = ""
        self.player_id = ""

    def call(self, method: str, token: bool = True, **fields) -> dict:
        body = build_body(fields, method, self.key, self.token if token else "")
        return post(self.port, method, body)[1]

    def sign_in(self, account: str, password: str) -> dict:
        reply = self.call("login", token=False, account=account, password=md5(password),
                          channel="desktop", version_code="1")
        if reply["status"] == 0:
            self.player_id, self.token = reply["player_id"], reply["token"]
        return reply

    def new_guest(self):
        """game_init then login, as the title screen does on a first start; returns (account, password)."""
        reply = self.call("game_init", token=False, language="1", channel="desktop", version_code="1")
        assert reply["status"] == 0, reply
        assert self.sign_in(reply["account"], reply["password"])["status"] == 0
        return reply["account"], reply["password"]
