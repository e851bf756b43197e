#!/usr/bin/env bash
# Runs the reference server's own tests; exits non-zero when one fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python=$(command -v python3 || echo /usr/bin/python3)
cd "$here"
exec "$python" -m unittest discover -s "$here/tests" -t "$here/tests" "$@"
