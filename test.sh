#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
tidvex_install_missing
tidvex_build
cd "$TIDVEX_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
