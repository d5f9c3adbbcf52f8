# Which tool the update step uses: a working-copy marker before the key UpdateType before the
# command's name; the errors when no client program is known; the unknown tool; the message
# language of the tools during the step and of later steps' children.
. "$TESTS/e2e/pruvo-update/lib.sh"

# A client that prints nothing, notes its arguments and its message language, and succeeds.
tool()
{
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\necho "$0 $1 [${LC_MESSAGES-unset}]" >>%s/calls.txt\n' "$PWD" >"$1"
  chmod +x "$1"
}
T=$PWD/tools
for t in hg usr/local/bin/hg cvs.exe opt/svn-tools/git svn; do tool "$T/$t"; done

# markers | UpdateType | UpdateCommand | the type used | status (git finds no FETCH_HEAD)
while IFS='|' read -r markers type cmd want st; do
  label="markers [$markers] type [$type] command [$cmd]"
  rm -rf tree && mkdir tree
  for m in $markers; do mkdir "tree/$m"; done
  configure bld "SourceDirectory=$PWD/tree" "UpdateType=$type" "UpdateCommand=$T/$cmd"
  update bld
  status_is "$label" "$st"
  out_has "$label" "   Use $want repository type"
  xml_ok "$label" bld
  xml_has "$label" bld "\t<UpdateType>$want</UpdateType>"
done <<'X'
.svn CVS||hg|SVN|0
.git|svn|hg|GIT|1
CVS||hg|CVS|0
.bzr||hg|BZR|0
.hg||svn|HG|0
|SVN|hg|SVN|0
||usr/local/bin/hg|HG|0
||cvs.exe|CVS|0
||opt/svn-tools/git|SVN|0
|Subversion|hg|Unknown|0
||svn|SVN|0
X

# The unknown tool updates nothing and records no command.
configure bld "SourceDirectory=$PWD/tree" UpdateType=Subversion "UpdateCommand=$T/hg"
: >calls.txt
update bld
status_is "unknown" 0
xml_has "unknown" bld '\t<UpdateCommand></UpdateCommand>' '\t<UpdateReturnStatus></UpdateReturnStatus>'
xml_lacks "unknown" bld '<Revision>' '<Directory>'
is_text calls.txt '' || fail "unknown: the tool ran: [$(content calls.txt)]"

# No client program: the error names the key of the type when there is one.
rm -rf tree && mkdir -p tree/.git
while IFS='|' read -r dir want; do
  configure bld "SourceDirectory=$PWD/$dir" Site=s
  update bld
  status_is "no command in [$dir]" 1
  grep -qxF "$want" .err.txt || fail "no command in [$dir]: [$(content .err.txt)]"
  [ -z "$(find bld -name Update.xml)" ] || fail "no command in [$dir]: Update.xml written"
done <<'X'
nowhere|Cannot find UpdateCommand  configuration key.
tree|Cannot find UpdateCommand or GITCommand configuration key.
X

# The tools speak "C"; the children of later steps see the language as it was before.
printf 'add_test(env /bin/sh %s/lang.sh)\n' "$PWD" >bld-lang.plon
printf 'echo "after [${LC_MESSAGES-unset}]" >>%s/calls.txt\n' "$PWD" >lang.sh
rm -rf tree && mkdir tree
while IFS='|' read -r before want; do
  configure bld "SourceDirectory=$PWD/tree" UpdateType=svn "SVNCommand=$T/svn"
  cp bld-lang.plon bld/PruvoTestfile.plon
  : >calls.txt
  if [ "$before" = unset ]; then
    (unset LC_MESSAGES && update bld -T test)
  else
    (export LC_MESSAGES=$before && update bld -T test) 2>/dev/null
  fi
  sed "s|^$T/svn ||" calls.txt >got.txt
  is_text got.txt "cleanup [C]
info [C]
update [C]
info [C]
log [C]
status [C]
after [$want]
" || fail "LC_MESSAGES [$before]: [$(content got.txt)]"
done <<'X'
de_DE|de_DE
C|C
unset|unset
|unset
X

finish
