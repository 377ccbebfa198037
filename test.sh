#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest; then the tests of the
# Qt-free libraries and the engines once more, built with AddressSanitizer and UBSan.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
tidvex_install_missing
# The tests build with warnings as errors: the code has none and must stay so.
tidvex_build -DTIDVEX_WARNINGS_AS_ERRORS=ON
status=0
(cd "$TIDVEX_BUILD" && ctest --output-on-failure --parallel "$(nproc)" "$@") || status=1
# A sanitizer report ends the test that met it, so it fails here like any other test.
tidvex_build_sanitized
(cd "$TIDVEX_SANITIZE_BUILD" && ctest --output-on-failure --parallel "$(nproc)" -L sanitize "$@") || status=1
exit "$status"
