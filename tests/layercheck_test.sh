#!/usr/bin/env bash
# The layer checks bite: include_check.sh and link_check.sh run over a small
# tree and links that keep the layers, and pass; then over the same with one
# wrong include or link planted at a time, each of which must fail the check
# with its reason.
# Usage: layercheck_test.sh QT-INCLUDE-FOLDER WINDOWS-PROGRAM
#   WINDOWS-PROGRAM: a built program that loads Qt Widgets, for the ldd part
set -euo pipefail
qtheaders=${1:?usage: layercheck_test.sh QT-INCLUDE-FOLDER WINDOWS-PROGRAM}
windowsprogram=${2:?usage: layercheck_test.sh QT-INCLUDE-FOLDER WINDOWS-PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree that keeps the layers.
plant() {
  local root=$1
  rm -rf "$root"
  mkdir -p "$root"/src/{platform/ui,widgets,organizer,school} "$root"/tests/{platform,school/ui}
  printf '#pragma once\n#include <QString>\n' >"$root/src/platform/ansi.h"
  printf '#include "platform/ansi.h"\n\n#include <QByteArray>\n' >"$root/src/platform/ansi.cpp"
  printf '#pragma once\n#include "platform/ansi.h"\n#include <QPrinter>\n' >"$root/src/platform/ui/printer.h"
  printf '#pragma once\n#include "platform/ansi.h"\n' >"$root/src/widgets/pagetable.h"
  printf '#pragma once\n#include "widgets/pagetable.h"\n' >"$root/src/organizer/calendar.h"
  printf '#pragma once\n#include "widgets/pagetable.h"\n' >"$root/src/school/marks.h"
  printf '#pragma once\n#include "platform/ansi.h"\n#include <QTest>\n' >"$root/tests/testsupport.h"
  printf '#include "platform/ansi.h"\n#include "testsupport.h"\n#include <gtest/gtest.h>\n' \
    >"$root/tests/platform/ansi_test.cpp"
  printf '#include "platform/ui/printer.h"\n#include "school/marks.h"\n#include "testsupport.h"\n' \
    >"$root/tests/school/ui/print_test.cpp"
}

# includes LINE FILE PATTERN: with LINE added to FILE the include check fails
# and says PATTERN.
includes() {
  local line=$1 file=$2 pattern=$3 out
  plant "$work/tree"
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '%s\n' "$line" >>"$work/tree/$file"
  if out=$("$here/include_check.sh" "$work/tree" "$qtheaders" 2>&1); then
    fail "'$line' in $file passes the include check"
  elif ! grep -qF -- "$pattern" <<<"$out"; then
    fail "'$line' in $file: the include check does not say '$pattern': $out"
  fi
}

plant "$work/tree"
out=$("$here/include_check.sh" "$work/tree" "$qtheaders" 2>&1) || fail "the include check refuses a tree that keeps the layers: $out"

includes '#include "widgets/pagetable.h"' src/platform/ansi.cpp \
  'src/platform/ansi.cpp includes widgets/pagetable.h, which lies above or beside platform/'
includes '#include <widgets/pagetable.h>' src/platform/ansi.cpp 'which lies above or beside platform/'
includes '#include "../widgets/pagetable.h"' src/platform/ansi.cpp 'a path with "." or ".."'
includes '#include "./ansi.h"' src/platform/ansi.cpp 'a path with "." or ".."'
includes '#include "ui/printer.h"' src/platform/ansi.cpp 'which belongs to the windows (platform/ui/)'
includes '#include "organizer/calendar.h"' src/school/marks.h 'which lies above or beside school/'
includes '#include "platform/ui/printer.h"' src/widgets/pagetable.h 'which belongs to the windows (platform/ui/)'
includes '#include <QPushButton>' src/platform/ansi.cpp 'includes QPushButton of QtWidgets'
includes '#include <QtWidgets/QWidget>' src/platform/ansi.cpp 'of QtWidgets'
includes '#include <QtWidgets>' src/platform/ansi.cpp 'of QtWidgets'
includes '#include <QTest>' src/platform/ansi.cpp 'includes QTest of QtTest'
includes '#include QM_HEADER' src/platform/ansi.cpp 'an include the check cannot read'
includes '#include "platform/ansi.h"' src/extra/extra.h 'src/extra/extra.h: its folder has no place in the layers'
includes '#include "platform/ansi.h"' src/platform/inner/inner.h 'its folder has no place in the layers'
includes '#include "organizer/calendar.h"' tests/school/ui/print_test.cpp \
  'tests/school/ui/print_test.cpp includes organizer/calendar.h, which lies above or beside school/'
includes '#include <organizer/calendar.h>' tests/school/ui/print_test.cpp 'which lies above or beside school/'
includes '#include "platform/ui/printer.h"' tests/platform/ansi_test.cpp 'which belongs to the windows'
includes '#include <QWidget>' tests/platform/ansi_test.cpp 'includes QWidget of QtWidgets'
includes '#include "widgets/pagetable.h"' tests/testsupport.h \
  'tests/platform/ansi_test.cpp includes widgets/pagetable.h (through tests/testsupport.h), which lies above or beside platform/'
includes '#include "platform/ansi.h"' tests/other/other_test.cpp 'its folder has no place in the layers'

# links LINE PATTERN [PROGRAM]: with LINE added to the links the link check
# fails and says PATTERN.
linksfile=$work/links.txt
plantlinks() {
  cat >"$linksfile" <<'EOF'
qm_platform platform: Qt6::Core Qt6::Gui
qm_platform_ui platform/ui: qm_platform Qt6::Widgets Qt6::Core Qt6::Gui
qm_widgets widgets: qm_platform Qt6::Core Qt6::Gui
qm_organizer organizer: qm_widgets qm_platform Qt6::Core Qt6::Gui
qm_organizer_ui organizer/ui: qm_organizer qm_platform_ui qm_widgets qm_platform Qt6::Widgets
qm_school school: qm_widgets qm_platform Qt6::Core Qt6::Gui
qm_school_ui school/ui: qm_school qm_platform_ui qm_widgets qm_platform Qt6::Widgets
qm_testmain platform: qm_platform Qt6::Test Qt6::Core
tests_school school: qm_testmain qm_school qm_widgets qm_platform Qt6::Test
tests_school_ui school/ui: qm_school_ui qm_school qm_platform_ui Qt6::Widgets
EOF
}
links() {
  local target=$1 added=$2 pattern=$3 out
  plantlinks
  if grep -q "^$target " "$linksfile"; then
    sed -i "s|^\($target [^:]*:.*\)$|\1 $added|" "$linksfile"
  else
    printf '%s\n' "$target $added" >>"$linksfile"
  fi
  if out=$("$here/link_check.sh" "$linksfile" 2>&1); then
    fail "$target linking $added passes the link check"
  elif ! grep -qF -- "$pattern" <<<"$out"; then
    fail "$target linking $added: the link check does not say '$pattern': $out"
  fi
}

plantlinks
out=$("$here/link_check.sh" "$linksfile" 2>&1) || fail "the link check refuses links that keep the layers: $out"

links qm_school qm_organizer 'qm_school links qm_organizer, which lies above or beside school/'
links qm_widgets qm_organizer 'qm_widgets links qm_organizer, which lies above or beside widgets/'
links tests_school_ui qm_organizer_ui 'tests_school_ui links qm_organizer_ui, which lies above or beside school/'
links tests_school qm_school_ui 'tests_school links qm_school_ui, which belongs to the windows (school/ui/)'
links qm_organizer qm_platform_ui 'which belongs to the windows (platform/ui/)'
links qm_widgets Qt6::Widgets 'qm_widgets links Qt6::Widgets: logic links only Qt Core and Gui'
links qm_school Qt6::Multimedia 'logic links only Qt Core and Gui'
links qm_extra 'none: qm_platform' "qm_extra has no place in the layers (its layer: 'none')"

# A program of the logic that loads the widgets.
plantlinks
if out=$("$here/link_check.sh" "$linksfile" "$windowsprogram" 2>&1); then
  fail "a program that loads Qt Widgets passes as one of the logic"
elif ! grep -qE 'loads .*libQt6Widgets' <<<"$out"; then
  fail "a program that loads Qt Widgets: the link check does not say so: $out"
fi

if [ $failures -gt 0 ]; then
  echo "$failures of the planted faults were not caught as they should be"
  exit 1
fi
echo "every planted wrong include and link fails its check"
