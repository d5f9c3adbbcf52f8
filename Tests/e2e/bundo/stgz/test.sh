# Self-extracting packages: the configured header, its line count, the archive behind it, the
# script's own options and licence, the file mode, and a missing template.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
make_tree
# A licence line that equals the usual here-document end must not end the licence early.
printf 'Licence line one\nBUNDO_LICENSE_END\n$(touch pwned) and `touch pwned2`\n' >LICENSE.txt
mkdir out
cd out
run bundo -G STGZ $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$OLDPWD/src;." \
  -D "BUNDO_IGNORE_FILES=/CVS/;~$" -D "BUNDO_RESOURCE_FILE_LICENSE=$OLDPWD/LICENSE.txt"
status_is "STGZ" 0
sh=proj-1.0-Linux.sh
[ "$(stat -c %a $sh)" = 755 ] || fail "mode $(stat -c %a $sh)"
grep -aq "###BUNDO_HEADER_LENGTH###" $sh && fail "placeholder left in the header"
grep -aq "proj 1.0" $sh || fail "project name and version not configured"
# The header's "tail -n +N" names the first line of the archive, right after the header.
count=$(grep -a -m1 -o 'tail -n +[0-9]*' $sh | sed 's/.*+//')
[ "$(head -n $((count - 1)) $sh | tail -n 1)" = "exit 0" ] || fail "line $count is not the archive start"
list=$(tail -n +"$count" $sh | tar tzf -)
[ "$list" = "a/b.txt" ] || fail "archive lists [$list]"

# The script run by sh in a fresh directory: --help, a refused licence, --prefix, and the
# licence text shown as written.
mkdir ../run && cd ../run
run sh "../out/$sh" --help
status_is "--help" 0
file_has "--help" .out.txt "  --prefix=dir      directory in which to install [current directory]"
echo n | sh "../out/$sh" --prefix="$PWD/no" >refused.txt 2>&1
[ $? = 1 ] || fail "refused licence: status"
file_has "refused" refused.txt "Licence line one" "BUNDO_LICENSE_END" '$(touch pwned) and `touch pwned2`'
[ -e pwned ] || [ -e pwned2 ] && fail "licence text was run"
[ -e no/a/b.txt ] && fail "refused licence still installed"
echo y | sh "../out/$sh" --prefix="$PWD/inst dir" >accepted.txt 2>&1
[ "$(cat "inst dir/a/b.txt")" = hello ] || fail "accepted: [$(cat accepted.txt)]"
run sh "../out/$sh" --skip-license
status_is "--skip-license" 0
[ -f a/b.txt ] || fail "--skip-license did not install into the current directory"
run sh "../out/$sh" --bogus
status_is "unknown option" 1

# The options installers are run with: the package's version, and the files straight in the
# prefix or in a directory of it named after the package file; the later of the two counts.
# An unknown option fails with the usage and installs nothing.
# label | options | status | the line stdout holds | where a/b.txt lands ("-": nowhere)
while IFS='|' read -r label options want line where; do
  rm -rf p
  # shellcheck disable=SC2086
  run sh "../out/$sh" $options
  status_is "$label" "$want"
  file_has "$label" .out.txt "$line"
  if [ "$where" = - ]; then
    [ -e p ] && fail "$label: installed [$(find p)]"
  elif [ "$(cat "$where/a/b.txt" 2>/dev/null)" != hello ]; then
    fail "$label: nothing in $where [$(find p 2>&1)] [$(content .out.txt)]"
  elif [ "$(find p -name b.txt | wc -l)" != 1 ]; then
    fail "$label: installed [$(find p)]"
  fi
done <<CASES
exclude-subdir|--prefix=$PWD/p --exclude-subdir --skip-license|0|Unpacking finished successfully|p
include-subdir|--prefix=$PWD/p --include-subdir --skip-license|0|Using target directory: $PWD/p/proj-1.0-Linux|p/proj-1.0-Linux
exclude after include|--include-subdir --prefix=$PWD/p --exclude-subdir --skip-license|0|Unpacking finished successfully|p
include after exclude|--exclude-subdir --prefix=$PWD/p --skip-license --include-subdir|0|Unpacking finished successfully|p/proj-1.0-Linux
version|--version --prefix=$PWD/p --skip-license|0|1.0|-
help|--help|0|  --include-subdir  install into the subdirectory proj-1.0-Linux of the prefix|-
help lists exclude-subdir|--help|0|  --exclude-subdir  install straight into the prefix [yes]|-
help lists version|--help|0|  --version         print the version of the package|-
unknown option|--bogus --prefix=$PWD/p --skip-license|1|Unknown option: --bogus|-
unknown option's usage|--prefix=$PWD/p --bogus --skip-license|1|  --include-subdir  install into the subdirectory proj-1.0-Linux of the prefix|-
CASES
run sh "../out/$sh" --version
stdout_is "version alone" "1.0
"

# Input as installers and programs give it, run in p: a relative prefix starting with "-", a
# backslash in the prefix (echo of dash reads "\c" as "stop here"), the licence answered by a
# program without a line end, also under "sh -e", and no answer at all under "sh -e".
# label | answer | shell | options | status | the line stdout holds | where a/b.txt lands below p
while IFS='|' read -r label answer shell options want line where; do
  rm -rf p && mkdir p
  # shellcheck disable=SC2086
  (cd p && printf '%s' "$answer" | $shell "$top/out/$sh" $options) >.out.txt 2>.err.txt
  status=$?
  status_is "$label" "$want"
  file_has "$label" .out.txt "$line"
  if [ "$where" = - ]; then
    [ -n "$(find p -type f)" ] && fail "$label: installed [$(find p)]"
  elif [ "$(cat "p/$where/a/b.txt" 2>/dev/null)" != hello ]; then
    fail "$label: nothing in p/$where [$(find p 2>&1)] [$(content .out.txt)] [$(content .err.txt)]"
  fi
done <<CASES
leading dash||sh|--prefix=-d --skip-license|0|Using target directory: -d|-d
backslash||sh|--prefix=c\\cX --skip-license|0|Using target directory: c\\cX|c\\cX
answer without line end|y|sh|--prefix=in|0|Unpacking finished successfully|in
answer without line end, sh -e|y|sh -e|--prefix=in|0|Unpacking finished successfully|in
no answer, sh -e||sh -e|--prefix=in|1|Do you accept the license? [yN]: License not accepted. Exiting ...|-
CASES
cd ../out

# A version and a package file name with quotes, "$" and blanks reach the script as written.
run bundo -G STGZ -P odd -R "2'\$(x)" -D "BUNDO_PACKAGE_FILE_NAME=odd 'p' \$HOME" \
  -D BUNDO_PACKAGE_DESCRIPTION=d -D "BUNDO_INSTALLED_DIRECTORIES=$top/src;."
status_is "odd names" 0
run sh "odd 'p' \$HOME.sh" --version
stdout_is "odd version" "2'\$(x)
"
run sh "odd 'p' \$HOME.sh" --prefix="$top/odd" --include-subdir --skip-license
status_is "odd subdirectory" 0
[ "$(cat "$top/odd/odd 'p' \$HOME/a/b.txt" 2>/dev/null)" = hello ] ||
  fail "odd subdirectory: [$(find "$top/odd" 2>&1)] [$(content .out.txt)]"

# A line end in the name or the version stays inside the header's comment: what follows it is
# not run, and the version prints as given.
run bundo -G STGZ -P "nl
touch pwned_name" -R "3
touch pwned_version" -D BUNDO_PACKAGE_FILE_NAME=nl -D BUNDO_PACKAGE_DESCRIPTION=d \
  -D "BUNDO_INSTALLED_DIRECTORIES=$top/src;."
status_is "line end in names" 0
mkdir ../nl
(cd ../nl && sh ../out/nl.sh --skip-license) >.out.txt 2>&1
[ -e ../nl/pwned_name ] || [ -e ../nl/pwned_version ] && fail "line end in names: a name was run"
[ "$(cat ../nl/a/b.txt 2>/dev/null)" = hello ] || fail "line end in names: [$(content .out.txt)]"
run sh nl.sh --version
stdout_is "line end in version" "3
touch pwned_version
"

# A program installed by the package runs.
mkdir -p ../prog/bin
printf '#!/bin/sh\necho packaged program runs\n' >../prog/bin/tool
chmod 755 ../prog/bin/tool
run bundo -G STGZ -P tool -R 2 -D BUNDO_PACKAGE_FILE_NAME=tool -D BUNDO_PACKAGE_DESCRIPTION=d \
  -D "BUNDO_INSTALLED_DIRECTORIES=$top/prog;."
status_is "tool" 0
sh tool.sh --prefix="$PWD/t" --skip-license >/dev/null
[ "$("$PWD/t/bin/tool")" = "packaged program runs" ] || fail "installed program does not run"

# Without the template the generator cannot start: two errors.
mkdir -p ../root/Modules
cp "$TESTS"/../Modules/PlonDetermineSystem.plon "$TESTS"/../Modules/PlonSystemSpecificInformation.plon \
  "$TESTS"/../Modules/PlonSystem.plon.in ../root/Modules/
cp -R "$TESTS"/../Modules/Platform ../root/Modules/
run bundo -G STGZ $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$top/src;." -D "PLON_ROOT=$top/root"
status_is "no template" 1
stderr_is "no template" "Bundo Error: Cannot find template file: Bundo.STGZ_Header.sh.in
Bundo Error: Cannot initialize the generator STGZ
"
finish
