# Helpers of the script-command cases beyond the common ones; each case sources this file,
# writes its scripts and ends with "finish".
. "$TESTS/e2e/lib.sh"

# check LABEL STATUS STDOUT STDERR SCRIPT: runs "plon -P SCRIPT" and compares the
# exit status, stdout and stderr exactly.
check()
{
  run plon -P "$5"
  status_is "$1" "$2"
  stdout_is "$1" "$3"
  stderr_is "$1" "$4"
}

# check_err LABEL STATUS STDOUT TEXT SCRIPT: as check, but stderr need only contain TEXT.
check_err()
{
  run plon -P "$5"
  status_is "$1" "$2"
  stdout_is "$1" "$3"
  has_text .err.txt "$4" || fail "$1: stderr [$(content .err.txt)] lacks [$4]"
}

# A project file for the configured-tree cases: src/PlonLists.txt becomes the standard input
# behind a project() call that is never run, which keeps the implicit one away.
write_lists()
{
  {
    printf 'if(FALSE)\n  project(never)\nendif()\n'
    cat
  } >src/PlonLists.txt
}

# configure [ARGS...]: runs "plon ARGS ../src" in build/ (stdout .out.txt, stderr .err.txt,
# exit status in $status).
configure()
{
  (cd build && plon "$@" ../src) >.out.txt 2>.err.txt
  status=$?
}
