"""The 22 methods: the fields each one takes, the token it must be signed with, its handler."""

from dataclasses import dataclass
from typing import Callable, Optional, Tuple

from . import accounts, battle, platforms, profile, ranks, shop
from .auth import TOKEN_ANY, TOKEN_NONE, TOKEN_PLAYER


@dataclass(frozen=True)
class Method:
    fields: Tuple[str, ...]
    token: str
    handler: Callable
    account_field: Optional[str] = None   # TOKEN_ANY: this field names an account whose tokens may sign


METHODS = {
    "game_init": Method(("language", "channel", "version_code"), TOKEN_NONE, accounts.game_init),
    "register": Method(("account", "password", "language"), TOKEN_NONE, accounts.register),
    "login": Method(("account", "password", "channel", "version_code"), TOKEN_NONE, accounts.login),
    "get_user_info": Method(("player_id",), TOKEN_PLAYER, profile.get_user_info),
    "domain_login": Method(("domain_user_id", "domain_type", "domain_name", "head_url", "language", "invite_code"),
                           TOKEN_NONE, platforms.domain_login),
    "get_user_sns": Method(("player_id",), TOKEN_PLAYER, platforms.get_user_sns),
    "binding_sns": Method(("player_id", "domain_user_id", "head_url", "domain_name", "domain_type"),
                          TOKEN_PLAYER, platforms.binding_sns),
    "cancel_binding": Method(("player_id", "domain_type"), TOKEN_PLAYER, platforms.cancel_binding),
    "change_account_name": Method(("old_account", "new_account", "old_password", "new_password", "player_id",
                                   "name"), TOKEN_PLAYER, accounts.change_account_name),
    "change_photo": Method(("player_id", "photo"), TOKEN_PLAYER, profile.change_photo),
    # Sent from the sign-in screen, where the client has no token as a rule.
    "do_recover_password": Method(("email", "language"), TOKEN_ANY, accounts.do_recover_password,
                                  account_field="email"),
    "submit_invite_code": Method(("player_id", "code"), TOKEN_PLAYER, profile.submit_invite_code),
    "upload_score": Method(("player_id", "day_score", "week_score", "month_score", "score"), TOKEN_PLAYER,
                           ranks.upload_score),
    "get_rank": Method(("player_id", "page", "num", "type"), TOKEN_PLAYER, ranks.get_rank),
    # The bank asks for its packs before the player has signed in.
    "check_item_info_5": Method(("platform",), TOKEN_ANY, shop.check_item_info_5),
    "get_user_money": Method(("player_id",), TOKEN_PLAYER, shop.get_user_money),
    # No fields, so the client sends an empty body without a checksum.
    "check_props_info": Method((), TOKEN_ANY, shop.check_props_info),
    "purchase_props": Method(("player_id", "id"), TOKEN_PLAYER, shop.purchase_props),
    "user_battle_ready": Method(("player_id", "name"), TOKEN_PLAYER, battle.user_battle_ready),
    "battle_match": Method(("player_id",), TOKEN_PLAYER, battle.battle_match),
    "battle_update_skill": Method(("player_id", "room_id", "skill"), TOKEN_PLAYER, battle.battle_update_skill),
    "user_check_battle": Method(("player_id", "room_id", "grid_num"), TOKEN_PLAYER, battle.user_check_battle),
}
