#!/bin/sh
# Regenerates the scanner and the statement grammar of Fortran sources (the dependency scan)
# in Source/.  Run from the top of the tree (scripts/make-parsers does so).
set -e

# Puts a first line naming the grammar before a generated file.
mark() {
  { printf '/* Generated from %s by %s; do not edit by hand, run "make parsers". */\n' "$2" "$3"
    cat "$1"; } >"$1.tmp"
  mv "$1.tmp" "$1"
}

# flex writes a "#line" for the %top block even with --noline; the buffer allocation failures
# name the functions as the program knows them.
flex --noline --header-file=Source/plDependsFortranLexer.h -o Source/plDependsFortranLexer.cxx \
  Source/plDependsFortranLexer.in.l
for f in Source/plDependsFortranLexer.cxx Source/plDependsFortranLexer.h; do
  sed -e '/^#line /d' \
      -e 's/"out of dynamic memory in yy_create_buffer()"/"out of dynamic memory in plDependsFortran_yy_create_buffer()"/' \
      -e 's/"out of dynamic memory in yyensure_buffer_stack()"/"out of dynamic memory in plDependsFortran_yyensure_buffer_stack()"/' \
      "$f" >"$f.tmp"
  mv "$f.tmp" "$f"
  mark "$f" Source/plDependsFortranLexer.in.l flex
done

bison -Wall --no-lines --defines=Source/plDependsFortranParser.h \
  -o Source/plDependsFortranParser.cxx Source/plDependsFortranParser.y
mark Source/plDependsFortranParser.cxx Source/plDependsFortranParser.y bison
mark Source/plDependsFortranParser.h Source/plDependsFortranParser.y bison
