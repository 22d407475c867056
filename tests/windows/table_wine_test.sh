#!/usr/bin/env bash
# The table interface of varnet.dll under Wine: table_host.exe opens every
# corpus table from its bytes, and each field is the one varnet-query.exe
# --table gives; a device tree is no table here (tests/table_corpus.sh).
# Usage: table_wine_test.sh BUILD_FOLDER CORPUS TREE_CORPUS
set -u
build=$1 corpus=$2 trees=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/pe_wine.sh"
start_wine_prefix "$build/table_host.exe"
cd "$build" || exit 1
# shellcheck disable=SC2086 # $wine is a command of one or more words
bash "$here/../table_corpus.sh" table_host.exe varnet-query.exe "$corpus" "$trees" no-trees $wine
