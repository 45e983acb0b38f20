#!/usr/bin/env bash
# Checks that translations/woelbkraft_en.ts knows every text of the code: lupdate
# reads the sources into a copy of it, which must come out unchanged (a new or
# changed text would be added to it unfinished, a removed one dropped).
#
# Usage: up-to-date.sh LUPDATE SOURCE_DIR WORK_DIR
set -euo pipefail
lupdate=$1 source=$2 work=$3
mkdir -p "$work"
copy=$work/woelbkraft_en.ts
cp "$source/translations/woelbkraft_en.ts" "$copy"
cd "$source"
"$lupdate" -silent -I . -source-language de -no-obsolete -locations none statics drawing animation scene output window startup -ts "$copy"
if ! diff -u "$source/translations/woelbkraft_en.ts" "$copy"; then
    echo "translations/woelbkraft_en.ts is out of date: run the update_translations target and translate what it adds" >&2
    exit 1
fi
echo "translations/woelbkraft_en.ts holds every text of the code"
