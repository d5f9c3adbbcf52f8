#!/bin/sh
# Runs build/bench/pruvo_helpers and times base64 -w0 (encode and decode) on the same amount
# of data, so the helpers' figures can be read against it.
#   bench/pruvo_helpers.sh [MiB]   (default 64; build first with "make bench")
set -eu
mib=${1:-64}
bench=${BENCH:-build/bench/pruvo_helpers}
"$bench" "$mib"
data=$(mktemp)
trap 'rm -f "$data" "$data.b64"' EXIT
head -c $((mib * 1024 * 1024)) /dev/urandom >"$data"
start=$(date +%s.%N)
base64 -w0 "$data" >"$data.b64"
mid=$(date +%s.%N)
base64 -d "$data.b64" >/dev/null
end=$(date +%s.%N)
echo "base64 -w0 encode: $mib MiB in $(echo "$mid - $start" | bc) s"
echo "base64 -d decode: $mib MiB in $(echo "$end - $mid" | bc) s"
