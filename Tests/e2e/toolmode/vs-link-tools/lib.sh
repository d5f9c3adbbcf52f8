# Fake Visual Studio tools for the link-wrapper cases (no test of its own).  Each tool appends
# its call to calls.txt as "name [arg] [arg]...", writes the files its real counterpart would,
# and then runs the shell text of its *_ACTION variable (e.g. "exit 3" or "kill -9 $$").
. "$TESTS/e2e/toolmode/lib.sh"

tools=$PWD/tools
mkdir -p "$tools"
export CALLS=$PWD/calls.txt
PATH=$tools:$PATH

cat >"$tools/.record" <<'SH'
{ printf '%s' "${0##*/}"; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >>"$CALLS"
SH

# The linker, also standing in for the compiler driver "cl".
cat >"$tools/link" <<'SH'
#!/bin/sh
. "${0%/*}/.record"
out= mf= manifest=
for a in "$@"; do
  case $a in
    /out:*) out=${a#/out:} ;;
    /Fe*) out=${a#/Fe} ;;
    /MANIFESTFILE:*) mf=${a#/MANIFESTFILE:} ;;
    /MANIFEST) manifest=1 ;;
  esac
done
[ -n "$out" ] && echo linked >"$out"
[ -n "$mf" ] && printf '%s' "${FAKE_MANIFEST:-<manifest/>}" >"$mf"
[ -z "$mf" ] && [ -n "$manifest" ] && printf '%s' "${FAKE_MANIFEST:-<manifest/>}" >"$out.manifest"
[ -n "${LINK_SAY:-}" ] && echo "$LINK_SAY"
eval "${LINK_ACTION:-}"
exit 0
SH
cp "$tools/link" "$tools/cl"

cat >"$tools/rc.exe" <<'SH'
#!/bin/sh
. "${0%/*}/.record"
echo "Microsoft (R) Windows (R) Resource Compiler Version 6.1.7600.16385"
echo "Copyright (C) Microsoft Corporation.  All rights reserved."
for a in "$@"; do
  case $a in
    /fo*) echo compiled >"${a#/fo}" ;;
  esac
done
eval "${RC_ACTION:-}"
exit 0
SH

cat >"$tools/mt.exe" <<'SH'
#!/bin/sh
. "${0%/*}/.record"
out= in=
prev=
for a in "$@"; do
  case $a in
    /out:*) out=${a#/out:} ;;
  esac
  [ "$prev" = /manifest ] && in=$a
  prev=$a
done
[ -n "$out" ] && [ -n "$in" ] && cp "$in" "$out"
eval "${MT_ACTION:-}"
exit 0
SH
chmod +x "$tools/link" "$tools/cl" "$tools/rc.exe" "$tools/mt.exe"

# calls_are LABEL TEXT: the recorded tool calls are exactly TEXT (one line per call); clears them.
calls_are()
{
  is_text "$CALLS" "$2" || fail "$1: calls [$(content "$CALLS")], wanted [$2]"
  rm -f "$CALLS"
}
