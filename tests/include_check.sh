#!/usr/bin/env bash
# Dependencies point one way only, in the sources and in their tests. A file
# under src/X/ is X's logic, one under src/X/ui/ X's windows; tests/X/ and
# tests/X/ui/ test them and keep to the same rules:
#   - a file includes headers of X and of the folders X builds on
#     (tests/layers.sh), never of a folder above it or beside it, however the
#     include is written: in quotes or angle brackets, found in src/, in
#     tests/ or beside the including file ("ui/printer.h");
#   - a path with "." or ".." is refused outright: headers are named from
#     src/ or tests/ ("folder/name.h"), so that what a file uses can be read;
#   - logic never includes a ui/ header (of any folder), and never a header
#     of a Qt module other than Qt Core and Gui (Widgets, Multimedia,
#     PrintSupport, Svg, Network...): the logic links only Core and Gui. The
#     logic's tests may use Qt Test as well;
#   - a folder's windows may use the logic and the windows of the folders X
#     builds on, and X's logic.
# The headers at the top of tests/ (testsupport.h...) serve the tests of
# every folder: each is followed from every test that includes it and held
# to that test's layer. A .cpp there (testmain.cpp) counts as platform's
# windows. tests/fuzz/ and tests/helpers/ hold programs of the logic of any
# folder. The class headers of the other Qt modules are read from the Qt
# include folder, so the list never goes stale.
# Usage: include_check.sh ROOT [QT-INCLUDE-FOLDER]
#   ROOT: the project folder, holding src/ and tests/
set -euo pipefail
root=${1:?usage: include_check.sh ROOT [QT-INCLUDE-FOLDER]}
root=${root%/}
qtheaders=${2:-}
. "$(dirname "$0")/layers.sh"
if [ -z "$qtheaders" ]; then
  qtheaders=$( (qmake6 -query QT_INSTALL_HEADERS || qmake -query QT_INSTALL_HEADERS) 2>/dev/null || true)
fi
if [ ! -d "$qtheaders/QtCore" ] || [ ! -d "$qtheaders/QtGui" ]; then
  echo "no Qt include folder with QtCore and QtGui at '$qtheaders'"
  exit 1
fi
if [ ! -d "$root/src" ]; then
  echo "no src/ folder in '$root'"
  exit 1
fi

# The headers logic may not include: every class header of a Qt module
# other than Core and Gui (a name that Core or Gui has too is theirs), by
# class name, with its module.
declare -A refused=()
while read -r class module; do
  refused[$class]=$module
done < <(
  for module in "$qtheaders"/Qt*/; do
    module=${module%/}
    name=${module##*/}
    case $name in QtCore | QtGui) continue ;; esac
    find "$module" -maxdepth 1 -type f -name 'Q*' ! -name '*.h' -printf "%f $name\n"
  done | sort -u |
    awk 'NR == FNR { ours[$1] = 1; next } !($1 in ours)' \
      <(find "$qtheaders/QtCore" "$qtheaders/QtGui" -maxdepth 1 -type f -name 'Q*' ! -name '*.h' -printf "%f\n") -
)
for widgetclass in QPushButton QMediaPlayer QPrinter; do
  if [ -z "${refused[$widgetclass]:-}" ]; then
    echo "the Qt include folder '$qtheaders' lacks $widgetclass: cannot tell the widget headers"
    exit 1
  fi
done

status=0
report() {
  echo "$1"
  status=1
}

# The layer of a file, from its path under ROOT, in `layer`: "X" for X's
# logic, "X/ui" for its windows, "shared" for the top of tests/, empty when
# the path has no place in the layers.
layerof() {
  local path=$1 rest folder
  layer=
  case $path in
    src/*/*) rest=${path#src/} ;;
    src/*) layer=mainwindow/ui && return ;; # main.cpp starts the whole program
    tests/fuzz/* | tests/helpers/*) layer=mainwindow && return ;;
    tests/*/*) rest=${path#tests/} ;;
    tests/*) layer=shared && return ;;
    *) return 0 ;;
  esac
  folder=${rest%%/*}
  rest=${rest#*/}
  [ -n "${layers[$folder]:-}" ] || return 0
  case $rest in
    ui/*/*) ;;
    ui/*) layer=$folder/ui ;;
    */*) ;;
    *) layer=$folder ;;
  esac
}

# A path with its "." and ".." parts worked out, in `normalized`; empty when
# it leaves ROOT.
normalize() {
  local IFS=/ part
  local -a out=()
  set -f
  for part in $1; do
    case $part in
      '' | .) ;;
      ..)
        if [ ${#out[@]} -eq 0 ]; then
          normalized=
          set +f
          return
        fi
        unset 'out[${#out[@]}-1]'
        ;;
      *) out+=("$part") ;;
    esac
  done
  set +f
  normalized="${out[*]}"
}

# Where the compiler finds an include, as a path under ROOT in `found`
# (empty: a system or Qt header): for quotes the including file's folder
# first, then the include folders `roots`.
resolve() {
  local form=$1 name=$2 dir=$3 base
  shift 3
  local -a bases=("$@")
  [ "$form" = '"' ] && bases=("$dir" "${bases[@]}")
  found=
  for base in "${bases[@]}"; do
    normalize "$base/$name"
    if [ -n "$normalized" ] && [ -f "$root/$normalized" ]; then
      found=$normalized
      return
    fi
  done
}

# Each file's includes, read once: lines of `"`, `<` or `?` (an include the
# check cannot read) and the name.
declare -A includes=()
readincludes() {
  local file=$1
  if [ -z "${includes[$file]+set}" ]; then
    includes[$file]=$(sed -n \
      -e 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*\(["<]\)\([^">]*\)[">].*|\1 \2|p' -e 't' \
      -e 's|^[[:space:]]*#[[:space:]]*include.*|? &|p' "$root/$file")
  fi
}

# Checks the includes of `file` for `origin`, whose layer is `own`; `via` is
# the shared header of tests/ they come through, if any.
declare -A followed=()
checkincludes() {
  local origin=$1 own=$2 file=$3 via=$4
  local form name what
  local -a roots=(src)
  case $origin in tests/*) roots=(tests src) ;; esac
  readincludes "$file"
  while read -r form name; do
    [ -n "$form" ] || continue
    what="$origin includes $name${via:+ (through $via)}"
    if [ "$form" = '?' ]; then
      report "$origin${via:+ (through $via)} has '$name', an include the check cannot read: name the header in quotes or angle brackets"
      continue
    fi
    case /$name/ in
      */./* | */../*)
        report "$what: a path with \".\" or \"..\"; name a project header from src/ or tests/ (folder/name.h)"
        continue
        ;;
    esac
    resolve "$form" "$name" "${file%/*}" "${roots[@]}"
    if [ -n "$found" ]; then
      layerof "$found"
      if [ "$layer" = shared ]; then
        if [ -z "${followed[$found]+set}" ]; then
          followed[$found]=1
          checkincludes "$origin" "$own" "$found" "${via:-$found}"
        fi
      elif [ -z "$layer" ]; then
        report "$what, which has no place in the layers"
      elif ! mayuse "$own" "$layer"; then
        report "$what, which $why"
      fi
      continue
    fi
    # A system header: logic takes only Qt Core and Gui (and Qt Test in tests).
    [ "$own" = "${own%/ui}" ] || continue
    case $name in Q*) ;; *) continue ;; esac
    local module=${name%%/*} owner
    if [ "$module" != "$name" ] || [ -d "$qtheaders/$name" ]; then
      owner=$module # <QtModule/QClass> or <QtModule>
    else
      owner=${refused[$name]:-QtCore}
    fi
    case $owner in
      QtCore | QtGui) ;;
      QtTest) [ "${origin%%/*}" = tests ] || report "$what of $owner: logic uses only Qt Core and Gui" ;;
      *) report "$what of $owner: logic uses only Qt Core and Gui" ;;
    esac
  done <<<"${includes[$file]}"
}

files=0
while IFS= read -r file; do
  layerof "$file"
  if [ "$layer" = shared ]; then
    # Headers are followed from the tests that include them.
    case $file in *.cpp) layer=platform/ui ;; *) continue ;; esac
  fi
  if [ -z "$layer" ]; then
    report "$file: its folder has no place in the layers"
    continue
  fi
  files=$((files + 1))
  followed=()
  checkincludes "$file" "$layer" "$file" ""
done < <(cd "$root" && find src tests -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

[ $status -eq 0 ] && echo "the includes of $files files point down the layers, and the logic includes only Qt Core and Gui"
exit $status
