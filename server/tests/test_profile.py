"""Photo, the account panel's save (account, password, nickname) and invite codes."""

import unittest

from harness import ServerTest


class Photo(ServerTest):
    def test_change_photo(self):
        client = self.signed_in()
        self.assertStatus(client.call("change_photo", player_id=client.player_id, photo="4"), 0)
        self.assertEqual(client.call("get_user_info", player_id=client.player_id)["photo"], 4)
        self.assertStatus(client.call("change_photo", player_id=client.player_id, photo="7"), 40)


class AccountPanelSave(ServerTest):
    def save(self, client, account, password, new_account, new_password, name):
        return client.call("change_account_name", old_account=account, new_account=new_account,
                           old_password=password, new_password=new_password, player_id=client.player_id, name=name)

    def guest(self):
        client = self.server.client()
        account, password = client.new_guest()
        return client, account, password

    def test_guest_becomes_a_named_account(self):
        client, account, password = self.guest()
        other_device = self.server.client()
        other_device.sign_in(account, password)
        self.assertStatus(self.save(client, account, password, "ann@example.com", "annpass1", "Ann"), 0)
        self.assertEqual(client.call("get_user_info", player_id=client.player_id)["name"], "Ann")
        self.assertStatus(self.server.client().sign_in(account, password), 1)
        self.assertStatus(self.server.client().sign_in("ann@example.com", "annpass1"), 0)
        # The device that made the change stays signed in; the others must sign in again.
        self.assertStatus(other_device.call("get_user_money", player_id=other_device.player_id), 27)
        self.assertStatus(client.call("get_user_money", player_id=client.player_id), 0)

    def test_nickname_once_and_account_later(self):
        client, account, password = self.guest()
        self.assertStatus(self.save(client, account, password, "bob@example.com", "bobpass1", "Bob"), 0)
        # Same nickname sent again (the field left as it was) while the account changes.
        self.assertStatus(self.save(client, "bob@example.com", "bobpass1", "bob2@example.com", "bobpass2", "Bob"), 0)
        self.assertStatus(self.save(client, "bob2@example.com", "bobpass2", "bob2@example.com", "bobpass2", "Rob"), 18)

    def test_refusals(self):
        taken, t_account, t_password = self.guest()
        self.save(taken, t_account, t_password, "cy@example.com", "cypass11", "Cy")
        client, account, password = self.guest()
        cases = [
            ("account of another player", "CY@example.com", "Dee", 12),
            ("nickname of another player", "dee@example.com", "cy", 17),
            ("digits only", "dee@example.com", "12345", 17),
            ("space", "dee@example.com", "D ee", 40),
            ("double quote", "dee@example.com", 'D"ee', 40),
            ("13 ASCII letters", "dee@example.com", "a" * 13, 40),
            ("7 wide letters", "dee@example.com", "名" * 7, 40),
            ("not an e-mail", "dee", "Dee", 40),
        ]
        for name, new_account, nickname, status in cases:
            with self.subTest(name):
                self.assertStatus(self.save(client, account, password, new_account, "deepass1", nickname), status)
        self.assertStatus(self.save(client, account, "wrong", "dee@example.com", "deepass1", "Dee"), 1)
        self.assertStatus(self.save(client, t_account, t_password, "dee@example.com", "deepass1", "Dee"), 1)
        # 12 ASCII letters and 6 wide letters are the longest nicknames.
        self.assertStatus(self.save(client, account, password, "dee@example.com", "deepass1", "名" * 6), 0)


class InviteCodes(ServerTest):
    def test_invite_once_and_the_inviter_hears_of_it(self):
        inviter, guest, third = self.signed_in(), self.signed_in(), self.signed_in()
        code = inviter.call("get_user_info", player_id=inviter.player_id)["invite_code"]
        self.assertStatus(guest.call("submit_invite_code", player_id=guest.player_id, code=code.lower()), 0)
        self.assertStatus(guest.call("submit_invite_code", player_id=guest.player_id, code=code), 21)
        self.assertStatus(third.call("submit_invite_code", player_id=third.player_id, code=code), 0)
        self.assertEqual(inviter.call("get_user_info", player_id=inviter.player_id)["has_remind"], 2)
        self.assertEqual(inviter.call("get_user_info", player_id=inviter.player_id)["has_remind"], 0)

    def test_refusals(self):
        client = self.signed_in()
        own = client.call("get_user_info", player_id=client.player_id)["invite_code"]
        self.assertStatus(client.call("submit_invite_code", player_id=client.player_id, code="NOSUCH99"), 1)
        self.assertStatus(client.call("submit_invite_code", player_id=client.player_id, code=own), 48)


if __name__ == "__main__":
    unittest.main()
