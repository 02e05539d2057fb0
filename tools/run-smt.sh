#!/usr/bin/env bash
# Prepares the working directory and starts smt.
set -euo pipefail
build=${1:-build}
"$build/app/smt"
