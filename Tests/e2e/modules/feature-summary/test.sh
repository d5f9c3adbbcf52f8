# FeatureSummary: what feature_summary prints, writes and stores for packages found and not
# found (QUIET ones, one found on a second try), their properties and the project's features,
# the calls of older projects, and its errors.  The packages are the project's own find
# modules, so the text does not depend on what the machine has.
. "$TESTS/e2e/lib.sh"
mkdir -p src/plon b
for p in Alpha:TRUE Beta:TRUE Gamma:FALSE Delta:FALSE; do
  printf 'set(%s_FOUND %s)\n' "${p%:*}" "${p#*:}" >"src/plon/Find${p%:*}.plon"
done
printf 'set(Late_FOUND ${LATE_NOW})\n' >src/plon/FindLate.plon
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Summary NONE)
list(APPEND PLON_MODULE_PATH "${PLON_SOURCE_DIR}/plon")
include(FeatureSummary)
find_package(Alpha 1.2)
find_package(Beta QUIET)
find_package(Gamma)
find_package(Delta QUIET)
find_package(Late QUIET)
set(LATE_NOW TRUE)
find_package(Late)
set_package_properties(Alpha PROPERTIES URL "https://alpha.example" DESCRIPTION "The alpha library"
  TYPE RECOMMENDED PURPOSE "Reads alpha files")
# A second call adds a purpose and cannot lower the type.
set_package_properties(Alpha PROPERTIES PURPOSE "Writes them too" TYPE RUNTIME)
set_package_properties(Gamma PROPERTIES TYPE ${GAMMA_TYPE} DESCRIPTION "The gamma tools")
set_package_info(Late "Found on the second try" "https://late.example" "Nothing much")
set(WITH_ONE ON)
set(WITH_TWO OFF)
add_feature_info(One WITH_ONE "The first feature")
add_feature_info(Two "WITH_ONE AND WITH_TWO" "The second feature")
add_feature_info(Three "${WITH_UNSET}" "A feature of an empty condition")
set_feature_info(One "The first feature, as older projects describe it")
message(STATUS "BEGIN all")
feature_summary(WHAT ALL)
message(STATUS "BEGIN old")
print_enabled_features()
print_disabled_features()
message(STATUS "BEGIN some")
feature_summary(WHAT PACKAGES_FOUND PACKAGES_NOT_FOUND DESCRIPTION "Packages:")
message(STATUS "END")
feature_summary(WHAT ENABLED_FEATURES FILENAME summary.txt)
feature_summary(WHAT OPTIONAL_PACKAGES_FOUND FILENAME summary.txt APPEND INCLUDE_QUIET_PACKAGES)
feature_summary(WHAT ALL VAR text INCLUDE_QUIET_PACKAGES FATAL_ON_MISSING_REQUIRED_PACKAGES)
file(WRITE "${PLON_BINARY_DIR}/var.txt" "${text}")
P

run sh -c 'cd b && plon -DGAMMA_TYPE=OPTIONAL ../src'
status_is "configure" 0
sed -n '/^-- BEGIN all$/,/^-- END$/p' .out.txt >got.txt
cat >want.txt <<'W'
-- BEGIN all
-- The following features have been enabled:

 * One, The first feature, as older projects describe it

-- The following OPTIONAL packages have been found:

 * Late, Found on the second try, <https://late.example>
   Nothing much

-- The following RECOMMENDED packages have been found:

 * Alpha (required version >= 1.2), The alpha library, <https://alpha.example>
   Reads alpha files
   Writes them too

-- The following features have been disabled:

 * Two, The second feature
 * Three, A feature of an empty condition

-- The following OPTIONAL packages have not been found:

 * Gamma, The gamma tools
-- BEGIN old
-- Enabled features:
 * Alpha (required version >= 1.2), The alpha library, <https://alpha.example>
   Reads alpha files
   Writes them too
 * Late, Found on the second try, <https://late.example>
   Nothing much
 * One, The first feature, as older projects describe it
-- Disabled features:
 * Gamma, The gamma tools
 * Two, The second feature
 * Three, A feature of an empty condition
-- BEGIN some
-- Packages:
-- The following packages have been found:

 * Alpha (required version >= 1.2), The alpha library, <https://alpha.example>
   Reads alpha files
   Writes them too
 * Late, Found on the second try, <https://late.example>
   Nothing much

-- The following packages have not been found:

 * Gamma, The gamma tools
-- END
W
cmp -s want.txt got.txt || fail "printed: $(diff want.txt got.txt)"
printf '%s' ' * Alpha (required version >= 1.2), The alpha library, <https://alpha.example>
   Reads alpha files
   Writes them too
 * Late, Found on the second try, <https://late.example>
   Nothing much
 * One, The first feature, as older projects describe it
 * Beta
 * Late, Found on the second try, <https://late.example>
   Nothing much
' >want.txt
cmp -s want.txt b/summary.txt || fail "file: $(diff want.txt b/summary.txt)"
# With the QUIET packages, and as a variable: the text printed, without the status line's "-- ".
grep -qxF ' * Beta' b/var.txt || fail "var: no Beta: $(content b/var.txt)"
grep -qxF ' * Delta' b/var.txt || fail "var: no Delta: $(content b/var.txt)"
head -1 b/var.txt | grep -qxF -- '-- The following features have been enabled:' ||
  fail "var: $(content b/var.txt)"
grep -q 'BEGIN\|Found\|Could NOT' .err.txt && fail "stderr: $(content .err.txt)"

# Conditions read the same whatever the caller's policies (a -P script sets none, or the
# caller's PLP0012 is OLD), without a policy warning from the module, and the caller's policies
# stay as they were.
for policy in "" "plon_policy(SET PLP0012 OLD)"; do
  cat >script.plon <<S
$policy
include(FeatureSummary)
set(WITH_ONE ON)
add_feature_info(Fonts ON "The fonts")
add_feature_info(Yes TRUE "Yes")
add_feature_info(Both "WITH_ONE AND 2" "Both")
add_feature_info(Off OFF "Off")
add_feature_info(None "WITH_ONE AND NOT 1" "None")
feature_summary(WHAT ENABLED_FEATURES VAR on)
feature_summary(WHAT DISABLED_FEATURES VAR off)
plon_policy(GET PLP0012 after)
message("on=[\${on}] off=[\${off}] after=[\${after}]")
S
  run plon -P script.plon
  status_is "script [$policy]" 0
  want="on=[ * Fonts, The fonts
 * Yes, Yes
 * Both, Both
] off=[ * Off, Off
 * None, None
] after=[$(case $policy in *OLD*) echo OLD ;; esac)]"
  [ "$(cat .err.txt)" = "$want" ] || fail "script [$policy]: $(content .err.txt)"
done

# A REQUIRED package that is missing stops the configure only where the project asks for it.
run sh -c 'cd b && plon -DGAMMA_TYPE=REQUIRED .'
status_is "required" 1
tr -s ' \n' ' ' <.err.txt |
  grep -qF 'feature_summary() Error: REQUIRED package(s) are missing, aborting Plon run.' ||
  fail "required: $(content .err.txt)"
grep -qxF -- '-- The following REQUIRED packages have not been found:' .out.txt ||
  fail "required: $(content .out.txt)"

# A package searched QUIET and not found is left out of the lists, unless its type is REQUIRED;
# the project's own types say which.
mkdir -p q/b
cp -R src/plon q/
printf 'set(Epsilon_FOUND FALSE)\n' >q/plon/FindEpsilon.plon
cat >q/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Quiet NONE)
list(APPEND PLON_MODULE_PATH "${PLON_SOURCE_DIR}/plon")
include(FeatureSummary)
find_package(Delta QUIET)
find_package(Epsilon QUIET)
set_package_properties(Delta PROPERTIES TYPE REQUIRED DESCRIPTION "The delta library")
set_package_properties(Epsilon PROPERTIES TYPE RECOMMENDED)
feature_summary(WHAT PACKAGES_NOT_FOUND VAR lost)
feature_summary(WHAT REQUIRED_PACKAGES_NOT_FOUND VAR required)
feature_summary(WHAT RECOMMENDED_PACKAGES_NOT_FOUND VAR recommended)
file(WRITE "${PLON_BINARY_DIR}/lists.txt"
  "lost=[${lost}] required=[${required}] recommended=[${recommended}]")
P
run sh -c 'cd q/b && plon ..'
status_is "quiet required" 0
is_text q/b/lists.txt "lost=[ * Delta, The delta library
] required=[ * Delta, The delta library
] recommended=[]" || fail "quiet required: [$(content q/b/lists.txt)]"

# Errors: Label | the call | the message
while IFS='|' read -r label call message; do
  mkdir -p "e-$label/src" "e-$label/b"
  printf 'plon_minimum_required(VERSION 2.8)\nproject(E NONE)\ninclude(FeatureSummary)\n%s\n' \
    "$call" >"e-$label/src/PlonLists.txt"
  run sh -c "cd e-$label/b && plon ../src"
  status_is "$label" 1
  tr -s ' \n' ' ' <.err.txt | grep -qF -- "$message" || fail "$label: $(content .err.txt)"
done <<'E'
what|feature_summary(WHAT NOTHING)|feature_summary(): bad value for WHAT: "NOTHING"
no-what|feature_summary(FILENAME x.txt)|feature_summary(): the WHAT argument is missing.
unknown|feature_summary(LOUDLY WHAT ALL)|feature_summary(): unknown arguments: LOUDLY
all-and-more|feature_summary(WHAT ALL LOUDLY)|feature_summary(): bad value for WHAT: "LOUDLY"
type|set_package_properties(A PROPERTIES TYPE MUST)|set_package_properties(A): TYPE "MUST" is none of RUNTIME, OPTIONAL, RECOMMENDED and REQUIRED.
properties|set_package_properties(A URL x)|set_package_properties(A): the second argument must be PROPERTIES, not "URL".
E
finish
