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


if __name__ == "__main__":
    unittest.main()
