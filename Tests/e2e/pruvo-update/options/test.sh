# The options of every back-end's update command: "UpdateOptions" wins over the tool's own key,
# which serves when it is empty; CVS alone has options of its own when both are empty.  A log
# that is not well-formed XML is reported in the update log, and the step still ends.
. "$TESTS/e2e/pruvo-update/lib.sh"

client=$PWD/client

# The update log's line of the command that runs VERB (the client's words are quoted there).
update_line()
{
  grep -E "^\"$client\"( \"-z3\")? \"$1\"" "$(update_log bld)"
}

while IFS='|' read -r tool marker verb general own want; do
  rm -rf src
  mkdir -p "src/$marker"
  keys=("SourceDirectory=$PWD/src" "${tool}Command=$client")
  [ -n "$general" ] && keys+=("UpdateOptions=$general")
  [ -n "$own" ] && keys+=("${tool}UpdateOptions=$own")
  configure bld "${keys[@]}"
  update bld
  line=$(update_line "$verb")
  [ "$line" = "\"$client\" $want" ] || fail "$tool/$general/$own: [$line], want [$want]"
done <<'X'
SVN|.svn|update|-g1 -g2|-own|"update" "--non-interactive" "-g1" "-g2"
SVN|.svn|update||-own|"update" "--non-interactive" "-own"
SVN|.svn|update|||"update" "--non-interactive"
BZR|.bzr|pull|-g1|-own|"pull" "-g1" ""
BZR|.bzr|pull||-x -y|"pull" "-x" "-y" ""
HG|.hg|update|-g1|-own|"update" "-v" "-g1"
HG|.hg|update||-own|"update" "-v" "-own"
GIT|.git|fetch|-g1|-own|"fetch" "-g1"
GIT|.git|fetch||-own|"fetch" "-own"
CVS|CVS|update|-g1|-own|"-z3" "update" "-g1"
CVS|CVS|update||-own|"-z3" "update" "-own"
CVS|CVS|update|||"-z3" "update" "-dP"
X

# The log readers that take XML: each names its tool in the error, and nothing is counted.
while IFS='|' read -r tool marker name; do
  rm -rf src
  mkdir -p "src/$marker"
  configure bld "SourceDirectory=$PWD/src" "${tool}Command=$client"
  update bld
  status_is "$tool broken log" 0
  grep -q "^Error parsing $name log xml: " "$(update_log bld)" ||
    fail "$tool broken log: no error in the update log"
  grep -qF 'log-out> <logentry revision="2"><msg>cut</log>' "$(update_log bld)" ||
    fail "$tool broken log: the log is not echoed"
  if grep -q '^Found revision' "$(update_log bld)"; then fail "$tool broken log: counted"; fi
done <<'X'
SVN|.svn|svn
BZR|.bzr|bzr
HG|.hg|hg
X

finish
