# Helpers of the install command cases: the target command helpers (project_with, error_is,
# quiet, out_has) and a project head with one target of each kind and a directory and file of
# the source tree to name.
. "$TESTS/e2e/targets/lib.sh"

targets='add_executable(app main.c)
add_library(st STATIC s.c)
add_library(sh SHARED s.c)
add_library(mod MODULE s.c)
add_custom_target(ut)'
mkdir -p src/subdir
: >src/file.txt
: >src/main.c
: >src/s.c
