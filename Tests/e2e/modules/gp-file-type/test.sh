# gp_file_type of GetPrerequisites by paths alone (no file needs to exist): a library in the
# program's directory or below it is local, one in a sibling directory whose name starts with
# the program directory's name is not, nor one reached through "..", nor one in a directory
# whose name differs only where a regular expression would match any character; system
# directories (not others merely starting like them) are system, @executable_path and
# @loader_path items embedded.
. "$TESTS/e2e/lib.sh"
# program | library | type
table='/opt/app/bin/prog|/opt/app/bin/libx.so|local
/opt/app/bin/prog|/opt/app/bin/plugins/libx.so|local
/opt/app/bin/prog|/opt/app/bin2/libx.so|other
/opt/app/bin/prog|/opt/app/bin.old/libx.so|other
/opt/app/bin/prog|/opt/app/bin/../lib/libx.so|other
/opt/app/bin/prog|/opt/app/libx.so|other
/opt/a.b/prog|/opt/aXb/libx.so|other
/opt/a+b/prog|/opt/a+b/libx.so|local
/opt/app/bin/prog|/usr/lib/libc.so.6|system
/opt/app/bin/prog|/lib64/ld-linux-x86-64.so.2|system
/opt/app/bin/prog|/usr/libexec/libx.so|other
/opt/app/bin/prog|/lib2/libx.so|other
/opt/app/bin/prog|@executable_path/libx.so|embedded
/opt/app/bin/prog|@loader_path/../lib/libx.so|embedded'
{
  echo 'include(GetPrerequisites)'
  while IFS='|' read -r prog lib want; do
    printf 'gp_file_type("%s" "%s" t)\nmessage(STATUS "%s %s: ${t}")\n' "$prog" "$lib" "$prog" "$lib"
  done <<<"$table"
} >probe.plon
run plon -P probe.plon
status_is "probe" 0
stderr_is "probe" ""
while IFS='|' read -r prog lib want; do
  out_has "$prog $lib" "-- $prog $lib: $want"
done <<<"$table"
finish
