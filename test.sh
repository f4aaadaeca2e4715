#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless, with a
# private sound server that plays into nothing).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
ensure_packages
build_tree build
with_sound_server env QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
