"""The friend filter: which of a player's platform friends already play the game.

Unlike the 22 methods this is a plain form POST without a checksum or token,
and its answer is a JSON array of ints, one per posted friend id in their
order: 1 when a player has bound that id on the named platform, else 0.

The ids travel in one field, "other_ids", joined by ",". So that an id
holding "," (or "&", "=", "%") stays one id, the client percent-encodes each
id before joining them and then form-encodes the whole field as usual: here
the form decoding gives back the joined text, the split is on the literal
commas, and each piece is percent-decoded on its own.
"""

import urllib.parse

from .platforms import DOMAINS

MAX_FRIENDS = 5000        # a platform's friend-list limit; longer lists are cut here
MAX_ID_LENGTH = 64        # as a binding's domain_user_id


class FriendFilterError(ValueError):
    pass


def _form(body: bytes) -> dict:
    try:
        text = body.decode("ascii")
        pairs = urllib.parse.parse_qsl(text, keep_blank_values=True, strict_parsing=bool(text),
                                       encoding="utf-8", errors="strict")
    except (UnicodeDecodeError, ValueError):
        raise FriendFilterError("not a form body") from None
    fields = {}
    for name, value in pairs:
        if name in fields:
            raise FriendFilterError("field given twice: " + name)
        fields[name] = value
    if set(fields) != {"other_ids", "domain_type", "domain_user_id"}:
        raise FriendFilterError("missing or unknown fields")
    return fields


def friend_ids(joined: str) -> list:
    """The ids of the "other_ids" field, each decoded on its own."""
    if joined == "":
        return []
    try:
        return [urllib.parse.unquote(piece, encoding="utf-8", errors="strict")
                for piece in joined.split(",")[:MAX_FRIENDS]]
    except UnicodeDecodeError:
        raise FriendFilterError("an id is not UTF-8") from None


def filter_friends(app, body: bytes) -> list:
    """The reply array for one request body; raises FriendFilterError on a bad body."""
    fields = _form(body)
    domain = fields["domain_type"]
    if domain not in DOMAINS:
        raise FriendFilterError("unknown domain")
    ids = friend_ids(fields["other_ids"])
    wanted = sorted({i for i in ids if 0 < len(i) <= MAX_ID_LENGTH})
    playing = set()
    with app.db.transaction() as c:
        # In slices, under SQLite's limit on the number of parameters.
        for start in range(0, len(wanted), 500):
            part = wanted[start:start + 500]
            marks = ",".join("?" * len(part))
            playing.update(row[0] for row in c.execute(
                f"SELECT domain_user_id FROM bindings WHERE domain_type = ? AND domain_user_id IN ({marks})",
                (domain, *part)))
    return [1 if i in playing else 0 for i in ids]
