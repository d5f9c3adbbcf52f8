#!/bin/sh
# Regenerates the scanner and parser of variable references in script texts in Source/.
# Run from the top of the tree (scripts/make-parsers does so).
set -e

# Puts a first line naming the grammar before a generated file.
mark() {
  { printf '/* Generated from %s by %s; do not edit by hand, run "make parsers". */\n' "$2" "$3"
    cat "$1"; } >"$1.tmp"
  mv "$1.tmp" "$1"
}

flex --noline --header-file=Source/plCommandArgumentLexer.h -o Source/plCommandArgumentLexer.cxx \
  Source/plCommandArgumentLexer.in.l
mark Source/plCommandArgumentLexer.cxx Source/plCommandArgumentLexer.in.l flex
mark Source/plCommandArgumentLexer.h Source/plCommandArgumentLexer.in.l flex

bison -Wall --no-lines --defines=Source/plCommandArgumentParser.h -o Source/plCommandArgumentParser.cxx \
  Source/plCommandArgumentParser.y
mark Source/plCommandArgumentParser.cxx Source/plCommandArgumentParser.y bison
mark Source/plCommandArgumentParser.h Source/plCommandArgumentParser.y bison
