#!/bin/sh
# Regenerates the script scanner Source/plListFileLexer.cxx from its flex grammar.
# Run from the top of the tree (scripts/make-parsers does so).
set -e
grammar=Source/plListFileLexer.in.l
output=Source/plListFileLexer.cxx

flex --noline -o "$output.tmp" "$grammar"
# flex writes a "#line" for the %top block even with --noline; it would misname every later
# line. The buffer's allocation failure names the function as the program knows it.
{ printf '/* Generated from %s by flex; do not edit by hand, run "make parsers". */\n' "$grammar"
  sed -e '/^#line /d' \
      -e 's/"out of dynamic memory in yy_create_buffer()"/"out of dynamic memory in plListFileLexer_yy_create_buffer()"/' \
      "$output.tmp"; } >"$output"
rm -f "$output.tmp"
