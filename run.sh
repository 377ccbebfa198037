#!/usr/bin/env bash
# Installs what is missing, builds, and runs tidvex with the given arguments.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
tidvex_install_missing
tidvex_build >&2
exec "$TIDVEX_BUILD/bin/tidvex" "$@"
