#!/usr/bin/env bash
# Installs what is missing, builds Wölbkraft and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target woelbkraft
exec build/woelbkraft "$@"
