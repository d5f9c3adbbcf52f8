#!/bin/sh
# Regenerates the scanner and parser of integer expressions (math(EXPR)) in Source/.
# Run from the top of the tree (scripts/make-parsers does so).
set -e

# Puts a first line naming the grammar before a generated file.
mark() {
  { printf '/* Generated from %s by %s; do not edit by hand, run "make parsers". */\n' "$2" "$3"
    cat "$1"; } >"$1.tmp"
  mv "$1.tmp" "$1"
}

flex --noline --header-file=Source/plExprLexer.h -o Source/plExprLexer.cxx Source/plExprLexer.in.l
mark Source/plExprLexer.cxx Source/plExprLexer.in.l flex
mark Source/plExprLexer.h Source/plExprLexer.in.l flex

bison -Wall --no-lines --defines=Source/plExprParser.h -o Source/plExprParser.cxx Source/plExprParser.y
mark Source/plExprParser.cxx Source/plExprParser.y bison
mark Source/plExprParser.h Source/plExprParser.y bison
