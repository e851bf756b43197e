"""Every "status" value the server puts in a reply.

The client passes a reply's status through to the screen unchanged, and the
screens give some values a meaning of their own; those are used here only for
that meaning.  The client itself produces 15 (a short rank page), 28 and -98
(time-outs) and -1 (transport failure), and the screens use 4 and 29
internally, so the server never sends any of these.  The server's own refusals
live from 40 up, well away from everything the client reads.
"""

OK = 0
NO_SUCH_USER = 1           # sign-in refused (unknown account or wrong password); unknown invite code
BATTLE_WAITING = 9         # battle_match: in a room, no opponent yet
ACCOUNT_TAKEN = 12         # the account name belongs to another player
NOT_ENOUGH_MONEY = 16      # purchase_props: the wallet is short
NICKNAME_TAKEN = 17
NICKNAME_FIXED = 18        # the nickname was chosen once already
RECOVERY_RECORDED = 19     # do_recover_password accepted (said whether or not the address has an account)
NOT_AN_EMAIL = 20          # do_recover_password: the text is not an e-mail address
ALREADY_INVITED = 21       # submit_invite_code: this player has used an invite code before
TOKEN_EXPIRED = 27         # signed with a token that has run out or was replaced: sign in again

BAD_REQUEST = 40           # malformed body, missing/unknown/repeated field, value out of range, wrong HTTP method
BAD_CHECKSUM = 41          # "cs" missing or matching no token the request may use
BAD_TOKEN = 42             # a call that needs the player's token was signed without it, or with another player's
UNKNOWN_METHOD = 43
BODY_TOO_LARGE = 44
TOO_MANY_ATTEMPTS = 45     # failed sign-in limit, new-account limit or recovery limit reached
SERVER_ERROR = 46          # a fault inside the server; the details go to the server's own log only
UNKNOWN_ITEM = 47          # purchase_props: no such props id
OWN_INVITE_CODE = 48
PLATFORM_ID_TAKEN = 49     # binding_sns: that platform user is bound to another player
NOT_IN_ROOM = 50           # battle calls: the player is not in that (matched) room


class ApiError(Exception):
    """Ends a call with a status; raised anywhere below the dispatcher."""

    def __init__(self, status, reason=""):
        super().__init__(reason or str(status))
        self.status = status
