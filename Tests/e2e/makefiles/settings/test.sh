# The settings that shape the generated makefiles, a row each: the skipped ".i" and ".s"
# goals, quoted include paths, makefile includes from the top build directory, unquoted object
# lists, the line continuation, and the STATIC_LIBRARY_FLAGS of the archiver's line; each tree
# that make can read (not the one whose archiver flag is made up, nor the empty continuation,
# which is for makes that join lines themselves) then builds a working program.
. "$TESTS/e2e/makefiles/lib.sh"

# label | -D settings | file in build/ | extended regex a line must match | one no line may
# match ("-" for none) | whether make builds it
while IFS='|' read -r label settings file want lacks builds; do
  rm -rf build && mkdir build
  # shellcheck disable=SC2086
  configure $settings
  ok "$label: configure"
  grep -qE -- "$want" "build/$file" || fail "$label: no [$want] in [$(content "build/$file")]"
  [ "$lacks" = - ] || ! grep -qE -- "$lacks" "build/$file" || fail "$label: [$lacks] in $file"
  if [ "$builds" = yes ]; then
    mk
    ok "$label: make"
    build/p || fail "$label: the program fails"
  fi
done <<'TABLE'
defaults|-DFLAGS_FOR_AR=|Makefile|^main\.c\.i:|-|yes
defaults: relative includes|-DFLAGS_FOR_AR=|PlonFiles/p.dir/build.make|^include PlonFiles/p\.dir/flags\.make$|^include \$\(PLON_BINARY_DIR\)|no
defaults: assembly|-DFLAGS_FOR_AR=|Makefile|^main\.c\.s:|-|no
defaults: quoted objects|-DFLAGS_FOR_AR=|PlonFiles/p.dir/build.make|^"PlonFiles/p\.dir/main\.c\.o"$|-|no
defaults: unquoted include paths|-DFLAGS_FOR_AR=|PlonFiles/p.dir/flags.make|^C_FLAGS = -I/|-I"|no
no .i goals|-DPLON_SKIP_PREPROCESSED_SOURCE_RULES=ON|Makefile|^main\.c\.s:|^main\.c\.i:|yes
no .s goals|-DPLON_SKIP_ASSEMBLY_SOURCE_RULES=ON|Makefile|^main\.c\.i:|^main\.c\.s:|yes
quoted include paths|-DPLON_QUOTE_INCLUDE_PATHS=1|PlonFiles/p.dir/flags.make|^C_FLAGS = -I"/.*/inc"|-|yes
includes from the root|-DPLON_MAKE_INCLUDE_FROM_ROOT=ON|PlonFiles/p.dir/build.make|^include \$\(PLON_BINARY_DIR\)/PlonFiles/p\.dir/flags\.make$|-|yes
unquoted objects|-DPLON_NO_QUOTED_OBJECTS=OFF|PlonFiles/p.dir/build.make|^PlonFiles/p\.dir/main\.c\.o|"PlonFiles/p\.dir/main\.c\.o"|yes
line continuation|-DPLON_MAKE_LINE_CONTINUE=&&|PlonFiles/p.dir/build.make|^p_OBJECTS = &&$|-|no
no line continuation|-DPLON_MAKE_LINE_CONTINUE=|PlonFiles/p.dir/build.make|^p_OBJECTS = $|^p_OBJECTS = \\|no
archiver flags|-DFLAGS_FOR_AR=--made-up-flag|PlonFiles/s.dir/link.txt| cr libs\.a --made-up-flag PlonFiles/s\.dir/a\.c\.o$|-|no
TABLE
finish
