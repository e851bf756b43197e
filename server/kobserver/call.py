"""One request after its checksum and token were accepted, with checked field readers."""

import re
from dataclasses import dataclass
from typing import Mapping, Optional

from .status import BAD_REQUEST, ApiError

_DECIMAL = re.compile(r"-?[0-9]{1,18}\Z")


@dataclass
class Call:
    method: str
    fields: Mapping[str, bytes]
    address: str
    now: float
    player_id: Optional[int] = None   # the signed-in player, for calls that carry the token
    token: str = ""                   # the token the call was signed with

    def text(self, name: str, max_chars: int = 64, min_chars: int = 0) -> str:
        """The field as text: valid UTF-8, no control characters, within the length."""
        try:
            value = self.fields[name].decode("utf-8")
        except UnicodeDecodeError:
            raise ApiError(BAD_REQUEST, f"{name}: not UTF-8") from None
        if not min_chars <= len(value) <= max_chars:
            raise ApiError(BAD_REQUEST, f"{name}: length")
        if any(ord(ch) < 0x20 or ord(ch) == 0x7F for ch in value):
            raise ApiError(BAD_REQUEST, f"{name}: control character")
        return value

    def number(self, name: str, low: int, high: int) -> int:
        """The field as a plain decimal integer within [low, high]."""
        value = self.fields[name].decode("ascii", "replace")
        if not _DECIMAL.match(value) or not low <= int(value) <= high:
            raise ApiError(BAD_REQUEST, f"{name}: not a number in range")
        return int(value)
