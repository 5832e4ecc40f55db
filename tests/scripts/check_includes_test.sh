#!/usr/bin/env bash
# The include-rule check on a small tree of its own: it passes on includes the table allows,
# and fails, naming file:line, on each kind of include it forbids.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-includes
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

put() { mkdir -p "$tree/$(dirname "$1")" && printf '%s\n' "${@:2}" >"$tree/$1"; }
expect() {  # expect <0|1> <text the output must hold, or empty> <case>
  local out rc
  out=$("$check" "$tree" 2>&1); rc=$?
  if [ "$rc" -ne "$1" ] || { [ -n "$2" ] && ! grep -qF -- "$2" <<<"$out"; }; then
    echo "FAIL: $3 (exit $rc, wanted $1)"; echo "$out"; failures=$((failures + 1))
  fi
}

# Allowed: a subsystem on the services, another subsystem's public and state headers (in a
# .cpp), the engine on the OS layer, the core on a subsystem, a state header on shared types.
put core/services/services.h '#include "platform/engine/objects.h"'
put core/services/shared_types.h '#pragma once'
put catalogue/state.h '#include "core/services/shared_types.h"' '#include <cstdint>'
put catalogue/star_catalogue.cpp '#include "core/services/services.h"' '#include "stars/state.h"' '#include "catalogue/state.h"'
put stars/state.h '#include "core/services/shared_types.h"'
put core/frame_loop.cpp '#include "catalogue/catalogue.h"' '#include "core/state.h"'
put platform/engine/input.cpp '#include "platform/os/keyboard.h"' '#include <SDL2/SDL.h>'
put platform/os/keyboard.cpp '#include "platform/os/keyboard.h"'
expect 0 "" "a tree of allowed includes"

cases=(
  "catalogue/planted.cpp|core/core.h|catalogue may not include core"
  "stars/planted.h|core/state.h|stars may not include core"
  "core/services/planted.cpp|catalogue/state.h|core/services may not include catalogue"
  "platform/os/planted.cpp|platform/engine/input.h|platform/os may not include platform/engine"
  "platform/engine/planted.cpp|core/services/state.h|platform/engine may not include core/services"
  "planets/state.h|catalogue/state.h|a state header includes another state header"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file include message <<<"$c"
  saved=""
  [ -f "$tree/$file" ] && saved=$(cat "$tree/$file")
  put "$file" "#pragma once" "  #  include \"$include\""
  expect 1 "$file:2: $message" "$file including $include"
  if [ -n "$saved" ]; then printf '%s\n' "$saved" >"$tree/$file"; else rm "$tree/$file"; fi
  expect 0 "" "the tree again after $file was taken out"
done

[ "$failures" -eq 0 ] && echo "check-includes: all cases passed"
exit $((failures > 0))
