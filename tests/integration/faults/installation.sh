#!/bin/sh
# The demo installation every fault test copies, and the file a good run makes of it:
# installation.sh GENDB MANAD FOLDER
set -eu
gendb=$1
manad=$2
folder=$3
rm -rf "$folder"
"$gendb" --year 2023 --scale demo --replace --folder "$folder/instalacao" >/dev/null
"$manad" generate -c "$folder/instalacao" -b "$folder/instalacao/ARQ2023/TALU2023.FDB" -i 3550308 \
  -s "$folder/bom.txt" >/dev/null
