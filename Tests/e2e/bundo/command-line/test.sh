# The packager's command line: each way a run is refused names what is missing, with status 1;
# values of the command line and of -D are laid over the configuration script, -D last.
. "$TESTS/e2e/bundo/lib.sh"

install_way="-D BUNDO_INSTALL_COMMANDS=true"
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  run bundo $args
  status_is "[$args]" 1
  stdout_is "[$args]" ""
  stderr_is "[$args]" "$(printf '%b' "$message")
"
done <<X
|Bundo Error: Bundo generator not specified
-P proj -R 1|Bundo Error: Bundo generator not specified
-G TGZ|Bundo Error: Bundo project name not specified
-G TGZ -P proj|Bundo Error: Bundo project version not specified\nSpecify BUNDO_PACKAGE_VERSION, or BUNDO_PACKAGE_VERSION_MAJOR, BUNDO_PACKAGE_VERSION_MINOR, and BUNDO_PACKAGE_VERSION_PATCH.
-G tgz -P proj -R 1 $install_way|Bundo Error: Cannot initialize Bundo generator: tgz
-G NOPE -P proj -R 1|Bundo Error: Cannot initialize Bundo generator: NOPE\nBundo Error: Please specify build tree of the project that uses Plon using BUNDO_INSTALL_PLON_PROJECTS, specify BUNDO_INSTALL_COMMANDS, or specify BUNDO_INSTALLED_DIRECTORIES.
-G TGZ -P proj -R 1|Bundo Error: Please specify build tree of the project that uses Plon using BUNDO_INSTALL_PLON_PROJECTS, specify BUNDO_INSTALL_COMMANDS, or specify BUNDO_INSTALLED_DIRECTORIES.
-D FOO|Bundo Error: Please specify Bundo definitions as: KEY=VALUE
-G TGZ --config missing.plon|Bundo Error: Cannot find Bundo config file: "missing.plon"
-G|Bundo Error: Missing value for command-line argument: -G
-P proj -R 1 -G TGZ -C|Bundo Error: Missing value for command-line argument: -C
--help-full|Bundo Error: Missing value for command-line argument: --help-full
X

# A version made of its three parts is enough.
run bundo -G NOPE -P proj -D BUNDO_PACKAGE_VERSION_MAJOR=1 -D BUNDO_PACKAGE_VERSION_MINOR=2 \
  -D BUNDO_PACKAGE_VERSION_PATCH=3 $install_way
stderr_is "version parts" "Bundo Error: Cannot initialize Bundo generator: NOPE
"

# The configuration script sets every value; the command line wins over it, and -D over both.
# A word after an unknown argument is never read: "-DKEY=V" in one word is such an argument, so
# the -G behind it does not count.  The script's package directory lies in this case's
# directory, so that a package put there in error stays here.
cat >conf.plon <<Y
set(BUNDO_GENERATOR "SCRIPTGEN")
set(BUNDO_PACKAGE_NAME "proj")
set(BUNDO_PACKAGE_VERSION "1")
set(BUNDO_INSTALL_COMMANDS "true")
set(BUNDO_PACKAGE_DIRECTORY "$PWD/script-dir")
Y
while IFS='|' read -r args want; do
  # shellcheck disable=SC2086
  run bundo --config conf.plon $args
  status_is "[$args]" 1
  stderr_is "[$args]" "Bundo Error: Cannot initialize Bundo generator: $want
"
done <<X
|SCRIPTGEN
-G CLIGEN|CLIGEN
-G CLIGEN -D BUNDO_GENERATOR=DGEN|DGEN
-DBUNDO_GENERATOR=JOINED -G CLIGEN|SCRIPTGEN
stray -G CLIGEN|SCRIPTGEN
-D BUNDO_GENERATOR=A=B|A=B
X

# -D alone packages without any configuration script; -B is always the package directory, also
# over the script's value.
mkdir -p tree out
echo x >tree/f.txt
cd out
run bundo --config ../conf.plon -G TGZ $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$OLDPWD/tree;."
status_is "packaged" 0
[ -f proj-1.0-Linux.tar.gz ] || fail "packaged: no proj-1.0-Linux.tar.gz in $PWD"
file_has "packaged" .out.txt "Bundo: - package: $PWD/proj-1.0-Linux.tar.gz generated."
[ -e ../script-dir ] && fail "packaged: the script's directory was made"
cd ..
run bundo -G TGZ $proj_options -B "$PWD/elsewhere" -D "BUNDO_INSTALLED_DIRECTORIES=$PWD/tree;."
status_is "-B" 0
[ -f elsewhere/proj-1.0-Linux.tar.gz ] || fail "-B: package not in elsewhere/"

# -V shows the steps, --debug the source position of each message.
run bundo -V -G NOPE -P proj -R 1 $install_way
file_has "-V" .out.txt "Bundo: Enable Verbose" "Bundo Verbose: Specified generator: NOPE"
run bundo --debug -G NOPE -P proj -R 1 $install_way
grep -q '^Bundo: .*bundo.cxx:[0-9]* Enable Debug$' .out.txt ||
  fail "--debug: [$(content .out.txt)]"

# Without a scratch directory for the platform scripts nothing runs (they would write into /).
TMPDIR=$PWD/no-such-dir run bundo -G TGZ $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$PWD/tree;."
status_is "no scratch directory" 1
grep -q "Cannot create a scratch directory" .err.txt .out.txt ||
  fail "no scratch directory: [$(content .err.txt)]"

# Help runs package nothing; the generators are listed in name order.
run bundo --help -G TGZ $proj_options
status_is "--help" 0
file_has "--help" .out.txt "  bundo -G <generator> [options]"
[ "$(grep -E '^  (STGZ|TBZ2|TGZ|TZ|ZIP) ' .out.txt | tr -s ' ' | tr '\n' '|')" = \
  " STGZ = Self extracting Tar GZip compression| TBZ2 = Tar BZip2 compression| TGZ = Tar GZip compression| TZ = Tar Compress compression| ZIP = ZIP file format|" ] ||
  fail "--help generators: [$(content .out.txt)]"
[ -e _Bundo_Packages ] && fail "--help packaged"
run bundo --help-full full.txt
status_is "--help-full" 0
file_has "--help-full" full.txt "  bundo - Packaging driver provided by Plon."
finish
