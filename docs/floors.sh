#!/usr/bin/env bash
# Draws docs/floors.svg from docs/floors.dot (needs Graphviz: apt-get install graphviz).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dot -Tsvg "$here/floors.dot" -o "$here/floors.svg"
