# string(CONFIGURE) configures text as configure_file does: "#plondefine" and "#plondefine01"
# lines first, then ${} and @VAR@ references; @ONLY keeps ${}, ESCAPE_QUOTES escapes values.
. "$TESTS/e2e/lib.sh"
cat >configure.plon <<'X'
set(ON_VAR 1)
set(OFF_VAR OFF)
set(NF_VAR lib-NOTFOUND)
set(NAME "world")
set(Q "say \"hi\"")
set(at "@")
set(d "$")
set(tmpl "#plondefine ON_VAR and more ${d}{NAME}\n  #plondefine OFF_VAR with text\n#plondefine NF_VAR\n#plondefine01 ON_VAR\n#plondefine01 UNSET_VAR\nhello ${d}{NAME} ${at}NAME${at} [${at}UNSET${at}] [${d}{UNSET}]\nq=${at}Q${at} ${d}{Q}\nlast")
message("template: [${tmpl}]")
string(CONFIGURE "${tmpl}" out)
message("plain: [${out}]")
string(CONFIGURE "${tmpl}" out @ONLY)
message("@ONLY: [${out}]")
string(CONFIGURE "${tmpl}" out ESCAPE_QUOTES)
message("ESCAPE_QUOTES: [${out}]")
X
plon -P configure.plon
echo "status $?"
