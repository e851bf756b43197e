"""Bank packs, props prices, the wallet and purchases that spend it."""

import threading
import unittest

from harness import ServerTest

import admin


class Prices(ServerTest):
    def test_bank_packs(self):
        info = self.server.client().call("check_item_info_5", platform="0")["info"]
        self.assertEqual([pack["id"] for pack in info], [1, 2, 3, 4, 5, 11, 12, 13, 14, 15])
        self.assertEqual(info[5], {"id": 11, "gold": 100, "price": 0.99})

    def test_props_prices_come_as_text_for_an_empty_body(self):
        info = self.server.client().call("check_props_info")["info"]
        self.assertEqual([props["id"] for props in info], list(range(1, 19)))
        self.assertTrue(all(isinstance(props["gold"], str) and props["gold"].isdigit() for props in info))


class StartMoney(ServerTest):
    server_options = {"start_money": 25}

    def test_is_a_recorded_credit(self):
        client = self.signed_in()
        self.assertEqual(self.server.sql("SELECT amount, source FROM credits WHERE player_id = ?",
                                         int(client.player_id)), [(25, "start")])
        self.assertEqual(client.call("get_user_money", player_id=client.player_id)["num"], 25)


class Purchases(ServerTest):
    def credit(self, client, amount):
        admin.credit(self.server.server.app.db, int(client.player_id), amount)

    def buy(self, client, props_id):
        return client.call("purchase_props", player_id=client.player_id, id=str(props_id))

    def money(self, client):
        return client.call("get_user_money", player_id=client.player_id)["num"]

    def test_with_and_without_enough_money(self):
        client = self.signed_in()
        self.assertEqual(self.buy(client, 3), {"status": 16})          # ruby, price 10, wallet 0
        self.credit(client, 15)
        self.assertEqual(self.money(client), 15)
        self.assertEqual(self.buy(client, 3), {"status": 0, "money": 5})
        self.assertEqual(self.buy(client, 3), {"status": 16})
        self.assertEqual(self.money(client), 5)
        self.assertEqual(self.buy(client, 99), {"status": 47})

    def test_kept_items_are_owned_and_never_charged_twice(self):
        client = self.signed_in()
        self.credit(client, 100)
        self.assertEqual(self.buy(client, 11), {"status": 0, "money": 70})
        self.assertEqual(self.buy(client, 18), {"status": 0, "money": 20})
        self.assertEqual(self.buy(client, 11), {"status": 0, "money": 20})
        info = client.call("get_user_info", player_id=client.player_id)
        self.assertEqual((info["props"], info["money"]), ([{"props_id": 11}, {"props_id": 18}], 20))

    def test_credits_keep_the_wallet_within_the_int_range(self):
        client = self.signed_in()
        db = self.server.server.app.db
        top = 2**31 - 1
        self.assertEqual(admin.credit(db, int(client.player_id), top - 10)[0], True)
        for amount in [11, 2**31, 2**63, 10**30, -top - 1]:
            with self.subTest(amount=amount):
                self.assertEqual(admin.credit(db, int(client.player_id), amount)[0], False)
        self.assertTrue(admin.credit(db, int(client.player_id), 10)[0])
        self.assertEqual(self.money(client), top)
        self.assertEqual(self.buy(client, 3), {"status": 0, "money": top - 10})

    def test_the_audit_finds_every_wallet_equal_to_its_credits_less_its_purchases(self):
        client = self.signed_in()
        self.credit(client, 40)
        self.buy(client, 3)
        self.buy(client, 11)
        self.assertEqual(admin.audit(self.server.server.app.db)[0], True)
        self.server.sql("UPDATE players SET money = money + 1 WHERE id = ?", int(client.player_id))
        ok, text = admin.audit(self.server.server.app.db)
        self.assertEqual(ok, False)
        self.assertIn(f"player {client.player_id}: wallet 1, credits 40, purchases 40", text)

    def test_purchases_at_once_never_overspend(self):
        client = self.signed_in()
        self.credit(client, 30)                  # three rubies' worth
        statuses = []
        threads = [threading.Thread(target=lambda: statuses.append(self.buy(client, 3)["status"]))
                   for _ in range(12)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(sorted(statuses), [0] * 3 + [16] * 9)
        self.assertEqual(self.money(client), 0)


if __name__ == "__main__":
    unittest.main()
