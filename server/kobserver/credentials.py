"""Password digests, tokens and the other secrets the server hands out.

The client never sends a password for sign-in, only its unsalted MD5 digest,
so that digest is what a stolen database must not reveal: it is stored only as
PBKDF2-SHA256 with a random salt per account.  Calls that carry a plain
password (register, change_account_name) are reduced to the same digest first.
"""

import hashlib
import hmac
import re
import secrets

_SCHEME = "pbkdf2_sha256"
_MD5_HEX = re.compile(r"[0-9a-f]{32}\Z")
_CODE_LETTERS = "abcdefghjkmnpqrstuvwxyz23456789"       # nothing to mistake for another letter
_INVITE_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"


def md5_hex(text: str) -> str:
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def is_md5_hex(text: str) -> bool:
    return bool(_MD5_HEX.match(text))


def hash_digest(md5_digest: str, iterations: int) -> str:
    salt = secrets.token_bytes(16)
    derived = hashlib.pbkdf2_hmac("sha256", md5_digest.encode("ascii"), salt, iterations)
    return f"{_SCHEME}${iterations}${salt.hex()}${derived.hex()}"


def verify_digest(md5_digest: str, stored: str) -> bool:
    try:
        scheme, rounds, salt_hex, derived_hex = stored.split("$")
        if scheme != _SCHEME:
            return False
        derived = hashlib.pbkdf2_hmac("sha256", md5_digest.encode("ascii"),
                                      bytes.fromhex(salt_hex), int(rounds))
    except (ValueError, UnicodeEncodeError):
        return False
    return hmac.compare_digest(derived.hex(), derived_hex)


def spend_equal_time(md5_digest: str, iterations: int) -> None:
    # An unknown account answers as slowly as a wrong password, so timing does
    # not tell which account names exist.
    hash_digest(md5_digest, iterations)


def new_token() -> str:
    return secrets.token_hex(16)


def new_guest_password() -> str:
    # Typed by nobody (the client stores it), so long and random.
    return "".join(secrets.choice(_CODE_LETTERS) for _ in range(12))


def new_reset_code() -> str:
    # Typed by the player into the password field: 10 letters fit the client's 6..16 rule.
    return "".join(secrets.choice(_CODE_LETTERS) for _ in range(10))


def new_invite_code() -> str:
    return "".join(secrets.choice(_INVITE_LETTERS) for _ in range(8))


def new_secret() -> str:
    return secrets.token_hex(32)


def platform_password(secret: str, player_id: int) -> str:
    """The password that domain_login hands back for the account.

    domain_login must reply with the account's password so the client can sign
    in with it at the next start, but the server keeps no password it could
    send.  Deriving it from a server secret gives the same text every time
    without storing it anywhere.
    """
    mac = hmac.new(bytes.fromhex(secret), f"platform:{player_id}".encode("ascii"), hashlib.sha256)
    return mac.hexdigest()[:16]
