# Helpers of the compiler cases: they configure fixture projects that enable real languages
# (the module scripts find, identify and test the compilers of this machine) and build them.
. "$TESTS/e2e/makefiles/lib.sh"

# fresh: an empty build tree.
fresh()
{
  rm -rf build && mkdir build
}

# compiler_fact LANG VAR: the value VAR has in the build tree's stored compiler file.
compiler_fact()
{
  sed -n "s/^set($2 \"\(.*\)\")\$/\1/p" "build/PlonFiles/Plon$1Compiler.plon"
}

# err_has LABEL TEXT...: every TEXT is part of the last stderr, read with its messages'
# line wrapping undone (every run of blanks and line breaks counts as one blank).
err_has()
{
  local label=$1 text
  shift
  tr -s ' \n' '  ' <.err.txt >.err.flat
  for text in "$@"; do
    grep -qF -- "$text" .err.flat || fail "$label: no [$text] in [$(content .err.txt)]"
  done
}
