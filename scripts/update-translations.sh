#!/usr/bin/env bash
# Gathers our texts into the translation files (translations/*.ts) after
# texts are added or changed; lrelease builds them into the programs.
#   scripts/update-translations.sh
# The main windows (fracquad/, trigquad/) are left out: their texts stay as
# they are in every locale.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=lupdate
"$lupdate" -no-obsolete -locations none -silent -I . \
  terminal/*.cpp gui/press/*.cpp gui/shell/*.cpp plots/*.cpp \
  -ts translations/mcquad_en.ts translations/mcquad_ru.ts
