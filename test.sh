#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
tidvex_install_missing
# The tests build with warnings as errors: the code has none and must stay so.
tidvex_build -DTIDVEX_WARNINGS_AS_ERRORS=ON
cd "$TIDVEX_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
