"""Platform sign-in and the bindings of the account panel."""

import unittest

from harness import ServerTest


def platform_sign_in(client, user_id, domain="fb", name="Fay"):
    reply = client.call("domain_login", token=False, domain_user_id=user_id, domain_type=domain, domain_name=name,
                        head_url="http://pics.example/fay.png", language="1", invite_code="")
    if reply["status"] == 0:
        client.player_id, client.token = reply["player_id"], reply["token"]
    return reply


class DomainLogin(ServerTest):
    def test_first_sight_creates_a_player_and_later_ones_find_it(self):
        first = platform_sign_in(self.server.client(), "fb-1001")
        self.assertStatus(first, 0)
        self.assertNotIn("@", first["account"])
        again = platform_sign_in(self.server.client(), "fb-1001", name="Fay Renamed")
        self.assertEqual((again["player_id"], again["account"], again["password"]),
                         (first["player_id"], first["account"], first["password"]))
        # What the client saves from the reply signs in at the next start.
        self.assertStatus(self.server.client().sign_in(first["account"], first["password"]), 0)
        client = self.server.client()
        platform_sign_in(client, "fb-1001", name="Fay Renamed")
        self.assertEqual(client.call("get_user_sns", player_id=client.player_id)["domain"][0]["domain_name"],
                         "Fay Renamed")

    def test_the_same_user_id_on_another_platform_is_another_player(self):
        fb = platform_sign_in(self.server.client(), "same-id", "fb")
        weibo = platform_sign_in(self.server.client(), "same-id", "weibo")
        self.assertNotEqual(fb["player_id"], weibo["player_id"])
        self.assertStatus(platform_sign_in(self.server.client(), "x", "gree"), 40)

    def test_an_invite_code_given_at_first_sight_counts(self):
        inviter = self.signed_in()
        code = inviter.call("get_user_info", player_id=inviter.player_id)["invite_code"]
        client = self.server.client()
        reply = client.call("domain_login", token=False, domain_user_id="invited-1", domain_type="mixi",
                            domain_name="M", head_url="", language="2", invite_code=code)
        self.assertStatus(reply, 0)
        self.assertEqual(inviter.call("get_user_info", player_id=inviter.player_id)["has_remind"], 1)


class Bindings(ServerTest):
    def bind(self, client, user_id, domain, name="N"):
        return client.call("binding_sns", player_id=client.player_id, domain_user_id=user_id,
                           head_url=f"http://pics.example/{user_id}.png", domain_name=name, domain_type=domain)

    def test_bind_list_cancel(self):
        client = self.signed_in()
        self.assertStatus(self.bind(client, "w-1", "weibo", "Wei"), 0)
        self.assertStatus(self.bind(client, "k-1", "kaixin", "Kai"), 0)
        self.assertStatus(self.bind(client, "k-2", "kaixin", "Kai2"), 0)     # rebinding replaces
        listed = client.call("get_user_sns", player_id=client.player_id)["domain"]
        self.assertEqual(sorted((d["domain_type"], d["domain_user_id"], d["domain_name"]) for d in listed),
                         [("kaixin", "k-2", "Kai2"), ("weibo", "w-1", "Wei")])
        self.assertStatus(client.call("cancel_binding", player_id=client.player_id, domain_type="weibo"), 0)
        self.assertStatus(client.call("cancel_binding", player_id=client.player_id, domain_type="weibo"), 0)
        listed = client.call("get_user_sns", player_id=client.player_id)["domain"]
        self.assertEqual([d["domain_type"] for d in listed], ["kaixin"])

    def test_a_platform_user_belongs_to_one_player(self):
        first, second = self.signed_in(), self.signed_in()
        self.assertStatus(self.bind(first, "r-1", "renren"), 0)
        self.assertStatus(self.bind(second, "r-1", "renren"), 49)

    def test_a_bound_guest_signs_in_through_the_platform(self):
        guest = self.server.client()
        account, password = guest.new_guest()
        self.bind(guest, "me-1", "me2day")
        reply = platform_sign_in(self.server.client(), "me-1", "me2day")
        self.assertEqual((reply["player_id"], reply["account"]), (guest.player_id, account))
        # Both the guest password and the one domain_login handed out sign in, while the binding lasts.
        self.assertStatus(self.server.client().sign_in(account, password), 0)
        self.assertStatus(self.server.client().sign_in(account, reply["password"]), 0)
        guest.call("cancel_binding", player_id=guest.player_id, domain_type="me2day")
        self.assertStatus(self.server.client().sign_in(account, reply["password"]), 1)


class Takeover(ServerTest):
    """What the platform password, which anyone knowing the platform user id gets, cannot do."""

    def rename(self, client, account, old_password, new_account, new_password="mine-pw1"):
        return client.call("change_account_name", old_account=account, new_account=new_account,
                           old_password=old_password, new_password=new_password, player_id=client.player_id,
                           name=client.player_id)

    def test_a_stranger_cannot_rename_a_bound_guest(self):
        owner = self.server.client()
        account, password = owner.new_guest()
        owner.call("binding_sns", player_id=owner.player_id, domain_user_id="fb-victim", head_url="",
                   domain_name="V", domain_type="fb")
        stranger = self.server.client()
        reply = platform_sign_in(stranger, "fb-victim")
        self.assertStatus(self.rename(stranger, account, reply["password"], "thief@example.com"), 1)
        # The client signs in with what domain_login handed out at every start.
        self.assertStatus(self.server.client().sign_in(account, reply["password"]), 0)
        self.assertStatus(self.rename(owner, account, password, "owner@example.com"), 0)

    def test_a_platform_account_uses_the_platform_password_once(self):
        first = self.server.client()
        reply = platform_sign_in(first, "fb-once")
        self.assertStatus(self.rename(first, reply["account"], reply["password"], "once@example.com"), 0)
        stranger = self.server.client()
        again = platform_sign_in(stranger, "fb-once")
        self.assertEqual(again["account"], "once@example.com")
        self.assertStatus(self.rename(stranger, again["account"], again["password"], "thief2@example.com"), 1)
        self.assertStatus(self.rename(stranger, again["account"], "mine-pw1", "other@example.com"), 0)
        self.assertStatus(self.server.client().sign_in("other@example.com", again["password"]), 0)


if __name__ == "__main__":
    unittest.main()
