# Cache values given with -D meet the script's cache declarations: an untyped value wins over
# the script's default and, for a PATH or FILEPATH entry, each element that is not a false
# word becomes a full path; a typed value is kept as given.
. "$TESTS/e2e/interpreter/lib.sh"

cat >cache.plon <<'P'
set(P default CACHE PATH "doc")
set(F default CACHE FILEPATH "doc")
set(T default CACHE STRING "doc")
set(U default CACHE STRING "doc")
set(TP default CACHE PATH "doc")
set(N default CACHE PATH "doc")
message("P=${P}")
message("F=${F}")
message("T=${T}")
message("U=${U}")
message("TP=${TP}")
message("N=${N}")
P
check "cache bridge" 0 "P=$PWD/a;OFF;$PWD/b/c
F=/abs/f;NOTFOUND;$PWD/g
T=typed
U=untyped
TP=rel/x
N=default
" cache.plon "-DP=a;OFF;b/./c" "-DF=/abs/f;NOTFOUND;g" -DT:STRING=typed -DU=untyped \
  -DTP:PATH=rel/x

finish
