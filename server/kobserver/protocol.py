"""The request body as the client writes it, and its "cs" checksum.

Body: name=value&name=value&...&cs=<32 hex digits>.  Names are plain; values
are percent-encoded byte by byte.  The checksum is the MD5 of the method name,
each field's name and raw (decoded) value in byte order of the names, then the
token and the game key.  An empty body has no fields and no checksum.
"""

import hashlib
import re
from dataclasses import dataclass
from typing import Mapping, Optional

_FIELD_NAME = re.compile(rb"[a-z0-9_]+\Z")
_CHECKSUM = re.compile(r"[0-9a-f]{32}\Z")
_STRAY_PERCENT = re.compile(rb"%(?![0-9a-fA-F]{2})")
_ESCAPE = re.compile(rb"%([0-9a-fA-F]{2})")


class MalformedBody(Exception):
    """The body is not in the form the client writes."""


@dataclass(frozen=True)
class SignedBody:
    fields: Mapping[str, bytes]   # decoded values, still bytes: the checksum is over bytes
    cs: Optional[str]             # None when the body carries no "cs"; "" when it is not 32 hex digits


def percent_decode(raw: bytes) -> bytes:
    # The client escapes every byte outside letters, digits and !'()*~ as %xx.
    # Other raw bytes (a "+" included) are taken literally: the client never
    # writes them, and reading "+" as a space would break the checksum of a
    # sender that left it unescaped.
    if _STRAY_PERCENT.search(raw):
        raise MalformedBody("bad percent escape")
    return _ESCAPE.sub(lambda m: bytes([int(m.group(1), 16)]), raw)


def parse_body(body: bytes) -> SignedBody:
    if not body:
        return SignedBody({}, None)
    fields = {}
    cs = None
    for part in body.split(b"&"):
        name, sep, value = part.partition(b"=")
        if not sep or not _FIELD_NAME.match(name):
            raise MalformedBody("bad field")
        key = name.decode("ascii")
        if key in fields or (key == "cs" and cs is not None):
            # The client's fields come from a map: a repeated name is forged.
            raise MalformedBody("repeated field")
        if key == "cs":
            # A checksum that is not 32 hex digits is kept as "", which matches nothing.
            cs = value.decode("latin-1").lower()
            if not _CHECKSUM.match(cs):
                cs = ""
        else:
            fields[key] = percent_decode(value)
    return SignedBody(fields, cs)


def calc_cs(fields: Mapping[str, bytes], method: str, key: str, token: str, extra: str = "") -> str:
    text = bytearray(method.encode("utf-8"))
    if extra:
        text += b"p" + hashlib.md5(extra.encode("utf-8")).hexdigest().encode("ascii")
    for name in sorted(fields, key=lambda n: n.encode("utf-8")):
        text += name.encode("utf-8") + fields[name]
    text += token.encode("utf-8") + key.encode("utf-8")
    return hashlib.md5(bytes(text)).hexdigest()
