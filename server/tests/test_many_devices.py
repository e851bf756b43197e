"""Many devices calling at once through the threaded server."""

import threading
import unittest

from harness import ServerTest


class ManyDevices(ServerTest):
    server_options = {"new_account_limit": 0}

    def test_fifty_threads_at_once(self):
        clients = [self.signed_in() for _ in range(20)]
        results = []

        def play(n):
            client = clients[n % 20]
            # Every thread of one player sets the same photo, so the end state is known.
            results.append(client.call("change_photo", player_id=client.player_id, photo=str(n % 20 % 6 + 1)))
            results.append(client.call("get_user_money", player_id=client.player_id))

        threads = [threading.Thread(target=play, args=(n,)) for n in range(50)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual([reply["status"] for reply in results], [0] * 100)
        photos = [client.call("get_user_info", player_id=client.player_id)["photo"] for client in clients]
        self.assertEqual(photos, [k % 6 + 1 for k in range(20)])


    def test_calls_that_name_no_player_find_any_token_of_a_shared_address(self):
        # Players behind one address, each signed in on a few devices, the first one longest ago.
        players = [self.signed_in() for _ in range(30)]
        for client in players[1:]:
            for _ in range(2):
                self.server.clock.advance(1)
                client.sign_in(*client.credentials)
        first = players[0]
        self.assertStatus(first.call("check_item_info_5", platform="0"), 0)
        self.assertStatus(first.call("do_recover_password", email="x@example.com", language="1"), 19)

    def signed_in(self):
        client = self.server.client()
        client.credentials = client.new_guest()
        return client


if __name__ == "__main__":
    unittest.main()
