#!/usr/bin/env bash
# A soak test of the reference server: many players at once for 5 minutes
# (--seconds N to change), each call checked against the player's state, and
# at the end the database's integrity and money audit. Prints calls per
# second, latency and the server's memory. Options: see server/soak.py --help.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python=$(command -v python3 || echo /usr/bin/python3)
exec "$python" "$root/server/soak.py" "$@"
