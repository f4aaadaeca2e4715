#!/usr/bin/env bash
# Dependencies point one way only in what the build links, too. Every
# library and program of src/ and tests/ has its place in the layers
# (tests/layers.sh): "X" for X's logic, "X/ui" for its windows. With all it
# links, as the build sets it up:
#   - it links only the targets of X and of the folders X builds on, never
#     one of a folder above or beside it (qm_school linking qm_organizer, the
#     school's window tests linking qm_organizer_ui);
#   - logic links no window library (qm_X_ui), and none of Qt's Widgets,
#     Multimedia, PrintSupport, Svg or Network modules;
#   - each program of the logic, as the system loads it (read with ldd),
#     brings in none of those Qt modules either.
# Usage: link_check.sh LINKS-FILE PROGRAM...
#   LINKS-FILE: one line per target, "target layer: what it links..." (the
#   layer "none" for a target that was given none)
#   PROGRAM: the programs of the logic
set -euo pipefail
links=${1:?usage: link_check.sh LINKS-FILE PROGRAM...}
shift
. "$(dirname "$0")/layers.sh"
forbidden='Widgets|Multimedia|PrintSupport|Svg|Network'

declare -A layerof=() linksof=()
declare -a targets=()
while IFS= read -r line; do
  [ -n "$line" ] || continue
  head=${line%%:*}
  target=${head% *}
  layerof[$target]=${head#* }
  linksof[$target]=${line#*:}
  targets+=("$target")
done <"$links"
if [ ${#targets[@]} -eq 0 ]; then
  echo "no target listed in $links"
  exit 1
fi

status=0
report() {
  echo "$1"
  status=1
}
for target in "${targets[@]}"; do
  layer=${layerof[$target]}
  if [ -z "${layers[${layer%/ui}]:-}" ]; then
    report "$target has no place in the layers (its layer: '$layer')"
    continue
  fi
  for link in ${linksof[$target]}; do
    if [ -n "${layerof[$link]+set}" ]; then
      mayuse "$layer" "${layerof[$link]}" || report "$target links $link, which $why"
    elif [ "$layer" = "${layer%/ui}" ] && [[ $link =~ ^Qt6?::($forbidden)$ ]]; then
      report "$target links $link: logic links only Qt Core and Gui"
    fi
  done
done

for program in "$@"; do
  if [ ! -x "$program" ]; then
    report "$program is not built"
    continue
  fi
  if found=$(ldd "$program" | grep -oE "libQt6($forbidden)[A-Za-z]*\.so" | sort -u | tr '\n' ' ') && [ -n "$found" ]; then
    report "${program##*/} loads $found: logic links only Qt Core and Gui"
  fi
done
[ $status -eq 0 ] && echo "${#targets[@]} targets link down the layers, and $# programs of the logic load only Qt Core and Gui"
exit $status
