# add_custom_command in a configured tree: the argument errors, where outputs land (relative
# ones in the current binary directory, collapsed), the characters refused in outputs (the
# backslash naming the output, as the build files would take it for a "/"), the
# source-tree guard that stops the run, APPEND, a second rule for the same output, and the
# old SOURCE/TARGET form.  What a rule records beyond its outputs is checked by the unit test
# of the command.
. "$TESTS/e2e/targets/lib.sh"
s=$PWD/src b=$PWD/build

while IFS='|' read -r script line text; do
  project_with "$(printf '%b' "$script")"
  error_is "$script" "$line" add_custom_command "$text"
done <<X
add_custom_command(OUTPUT a.h COMMAND)|3|add_custom_command called with wrong number of arguments.
add_custom_command(gen OUTPUT a.h COMMAND gen)|3|add_custom_command Wrong syntax. Unknown type of argument.
add_custom_command(VERBATIM gen OUTPUT a.h COMMAND gen)|3|add_custom_command Wrong syntax. Unknown type of argument.
add_custom_command(COMMAND gen DEPENDS a b c)|3|add_custom_command Wrong syntax. A TARGET or OUTPUT must be specified.
add_custom_command(OUTPUTS o SOURCE s COMMAND c)|3|add_custom_command Wrong syntax. A TARGET or OUTPUT must be specified.
add_custom_command(TARGET app OUTPUT o COMMAND c)|3|add_custom_command Wrong syntax. A TARGET and OUTPUT can not both be specified.
add_custom_command(TARGET app COMMAND c APPEND)|3|add_custom_command given APPEND option with no OUTPUT.
add_custom_command(OUTPUT new.h APPEND COMMAND c)|3|add_custom_command given APPEND option with output "$b/new.h" which is not already a custom command output.
add_custom_command(OUTPUT /abs/x.h APPEND COMMAND c)|3|add_custom_command given APPEND option with output "/abs/x.h" which is not already a custom command output.
add_custom_command(OUTPUT ok.h "a#b" COMMAND c)|3|add_custom_command called with OUTPUT containing a "#".  This character is not allowed.
add_custom_command(OUTPUT "x>y<z" COMMAND c)|3|add_custom_command called with OUTPUT containing a ">".  This character is not allowed.
add_custom_command(SOURCE s TARGET t OUTPUTS "a<b" COMMAND c)|3|add_custom_command called with OUTPUT containing a "<".  This character is not allowed.
add_custom_command(OUTPUT ok.h "e\\\\\\\\f.txt" COMMAND c)|3|add_custom_command called with OUTPUT "e\\f.txt" containing a "\\".  This character is not allowed.
add_custom_command(SOURCE s TARGET t OUTPUTS "/abs/a\\\\\\\\b" COMMAND c)|3|add_custom_command called with OUTPUT "/abs/a\\b" containing a "\\".  This character is not allowed.
X

# Outputs: a relative one lies in the current binary directory, collapsed, so "../" cannot
# hide where it lands; an absolute one stays as written (forward slashes only).  Every output
# becomes a generated source file.
show='function(show file)
  get_source_file_property(g "${file}" GENERATED)
  message(STATUS "${file} GENERATED=${g}")
endfunction()'
project_with "$show
add_custom_command(OUTPUT sub/x.h ../build/./y.h $PWD/abs//z.h COMMAND gen ARGS -x DEPENDS in)
show($b/sub/x.h)
show($b/y.h)
show($PWD/abs/z.h)
show($b/other.h)
add_custom_command(OUTPUT sub/x.h APPEND COMMAND more DEPENDS in2)
add_custom_command(OUTPUT y.h APPEND COMMAND more)
add_custom_command(OUTPUT $PWD/abs/z.h APPEND COMMAND more)"
quiet "outputs"
out_has "outputs" "-- $b/sub/x.h GENERATED=1" "-- $b/y.h GENERATED=1" \
  "-- $PWD/abs/z.h GENERATED=1" "-- $b/other.h GENERATED=NOTFOUND"

# The same output again: the same command lines are accepted, different ones are refused
# with an error that does not stop the script.
project_with "add_custom_command(OUTPUT a.h COMMAND gen a.h)
add_custom_command(OUTPUT a.h COMMAND gen a.h)
add_custom_command(OUTPUT a.h COMMAND gen b.h)
message(STATUS after)"
diagnostics_are "twice" 1 "Plon Error: Attempt to add a custom rule to output \"$b/a.h.rule\" which already has a custom rule."
out_has "twice" "-- after"

# With source changes disabled, an output in the source tree is an error that ends the run,
# also when "../" leads there from the binary directory.
for out in "../src/gen.h" "$s/gen.h" "$b/../src/gen.h"; do
  project_with "set(PLON_DISABLE_SOURCE_CHANGES ON)
add_custom_command(OUTPUT $b/fine.h COMMAND c)
add_custom_command(OUTPUT $out COMMAND c)
message(STATUS after)"
  error_is "guard $out" 5 add_custom_command "add_custom_command attempted to have a file \"$([ "$out" = "$b/../src/gen.h" ] && echo "$out" || echo "$s/gen.h")\" in a source directory as an output of custom command."
  grep -q after .out.txt && fail "guard $out: the script went on"
done
# Without the setting the source tree may be written.
project_with "add_custom_command(OUTPUT ../src/gen.h COMMAND c)"
quiet "no guard"

# The old form: a source that is the target adds a post-build step; another source becomes a
# source of the target when the rule went onto it (its name ends in a source extension);
# without OUTPUTS nothing is recorded; a target not of this directory is an error that does
# not stop the script.
show='function(show name)
  get_target_property(v ${name} SOURCES)
  message(STATUS "${name} SOURCES=${v}")
endfunction()'
project_with "$show
add_custom_target(app)
add_custom_command(SOURCE app TARGET app COMMAND strip app)
add_custom_command(SOURCE gen.in TARGET app COMMAND c)
show(app)
add_custom_command(SOURCE gen.in TARGET app OUTPUTS out.c COMMAND c)
show(app)
get_source_file_property(g $b/out.c GENERATED)
message(STATUS \"out.c GENERATED=\${g}\")
add_custom_command(SOURCE gen.in TARGET nosuch OUTPUTS out2.c COMMAND c)
message(STATUS after)"
diagnostics_are "old form" 1 "Plon Error: Attempt to add a custom rule to a target that does not exist yet for target nosuch"
out_has "old form" "-- app SOURCES=$b/PlonFiles/app" "-- app SOURCES=$b/PlonFiles/app;gen.in" \
  "-- out.c GENERATED=1" "-- after"

finish
