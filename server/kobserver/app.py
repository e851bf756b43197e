"""From a method name and a body to the reply: parsing, signature, token, handler."""

import logging

from . import auth, friends, protocol, registry
from .call import Call
from .db import Database
from .status import BAD_REQUEST, OK, SERVER_ERROR, UNKNOWN_METHOD, ApiError

log = logging.getLogger("kobserver")

# The path of the friend filter, outside the signed methods.
FRIEND_FILTER = "friend_filter"


def error_reply(method, status):
    reply = {"status": status}
    if method == "battle_match":
        reply["z"] = status     # the client reports battle_match's "z", not its status
    return reply


class App:
    def __init__(self, settings):
        self.settings = settings
        self.db = Database(settings.db_path)
        self.platform_secret = self.db.meta("platform_secret")

    def handle(self, method, body: bytes, address: str) -> dict:
        """The reply object for one request; never raises."""
        now = self.settings.clock()
        try:
            entry = registry.METHODS.get(method)
            if entry is None:
                raise ApiError(UNKNOWN_METHOD)
            try:
                signed = protocol.parse_body(body)
            except protocol.MalformedBody as e:
                raise ApiError(BAD_REQUEST, str(e)) from None
            if set(signed.fields) != set(entry.fields):
                raise ApiError(BAD_REQUEST, "missing or unknown fields")
            player_id, token = auth.authenticate(self, entry, method, signed, address, now)
            reply = entry.handler(self, Call(method, signed.fields, address, now, player_id, token))
            return {"status": reply.pop("status", OK), **reply}
        except ApiError as e:
            return error_reply(method, e.status)
        except Exception:
            # The fault goes to the server's log (no body: it holds digests and tokens),
            # the client only hears the status.
            log.exception("fault while serving %s", method)
            return error_reply(method, SERVER_ERROR)

    def filter_friends(self, body: bytes):
        """The friend filter's reply: its array, or a status object for a bad body; never raises."""
        try:
            return friends.filter_friends(self, body)
        except friends.FriendFilterError as e:
            log.info("friend filter: %s", e)
            return error_reply(FRIEND_FILTER, BAD_REQUEST)
        except Exception:
            log.exception("fault while serving %s", FRIEND_FILTER)
            return error_reply(FRIEND_FILTER, SERVER_ERROR)

    def close(self):
        self.db.close()
