# The find modules older projects include (lemon's Wget, VXL's Java, JNI, AVIFile and MFC,
# LibRaw's Jasper): what each finds on this Debian system, NOTFOUND with a false _FOUND when the
# search is re-rooted into an empty directory, a program built with what JNI and AVIFile found;
# JAVA_HOME's kit before the system's (an old version's parts, a java that never answers);
# Jasper in a prefix given to the search (libjasper is not packaged here), REQUIRED and QUIET;
# MFC never found, quietly.  The values wanted come from the system's own tools.
. "$TESTS/e2e/modules/find-lib.sh"
unset JAVA_HOME
L=/usr/lib/$(gcc -print-multiarch)
K=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
jv=$(java -version 2>&1 | sed -n 's/^.* version "\([^"]*\)".*$/\1/p')
IFS=. read -r jmajor jminor jpatch <<<"$jv"
[ -n "$jv" ] && [ -f "$K/include/jni.h" ] || fail "fixture: no JDK [$K] [$jv]"
av=$(pkg-config --modversion avifile)
java_found="-- Found Java: $(command -v java) (found version \"$jv\")"

# variable | value when found | value when hidden
table="WGET_FOUND|TRUE|FALSE
Wget_FOUND|TRUE|FALSE
WGET_EXECUTABLE|$(command -v wget)|WGET_EXECUTABLE-NOTFOUND
Java_FOUND|TRUE|FALSE
JAVA_FOUND|TRUE|FALSE
Java_JAVA_EXECUTABLE|$(command -v java)|Java_JAVA_EXECUTABLE-NOTFOUND
Java_JAVAC_EXECUTABLE|$(command -v javac)|Java_JAVAC_EXECUTABLE-NOTFOUND
Java_JAR_EXECUTABLE|$(command -v jar)|Java_JAR_EXECUTABLE-NOTFOUND
Java_JAVADOC_EXECUTABLE|$(command -v javadoc)|Java_JAVADOC_EXECUTABLE-NOTFOUND
JAVA_RUNTIME|$(command -v java)|Java_JAVA_EXECUTABLE-NOTFOUND
JAVA_COMPILE|$(command -v javac)|Java_JAVAC_EXECUTABLE-NOTFOUND
JAVA_ARCHIVE|$(command -v jar)|Java_JAR_EXECUTABLE-NOTFOUND
Java_VERSION_STRING|$jv|
Java_VERSION|$jmajor.${jminor:-0}.${jpatch:-0}|
Java_VERSION_MAJOR|$jmajor|
Java_VERSION_MINOR|${jminor:-0}|
Java_VERSION_PATCH|${jpatch:-0}|
Java_VERSION_TWEAK||
JNI_FOUND|TRUE|FALSE
JAVA_INCLUDE_PATH|$K/include|JAVA_INCLUDE_PATH-NOTFOUND
JAVA_INCLUDE_PATH2|$K/include/linux|JAVA_INCLUDE_PATH2-NOTFOUND
JAVA_AWT_INCLUDE_PATH|$K/include|JAVA_AWT_INCLUDE_PATH-NOTFOUND
JAVA_AWT_LIBRARY|$K/lib/libjawt.so|JAVA_AWT_LIBRARY-NOTFOUND
JAVA_JVM_LIBRARY|$K/lib/server/libjvm.so|JAVA_JVM_LIBRARY-NOTFOUND
JNI_INCLUDE_DIRS|$K/include;$K/include/linux;$K/include|
JNI_LIBRARIES|$K/lib/libjawt.so;$K/lib/server/libjvm.so|
AVIFILE_FOUND|TRUE|FALSE
AVIFILE_INCLUDE_DIR|/usr/include/avifile-0.7|AVIFILE_INCLUDE_DIR-NOTFOUND
AVIFILE_AVIPLAY_LIBRARY|$L/libaviplay.so|AVIFILE_AVIPLAY_LIBRARY-NOTFOUND
AVIFILE_LIBRARIES|$L/libaviplay.so|
AVIFILE_DEFINITIONS||
AVIFILE_VERSION_STRING|$av|
JASPER_FOUND|FALSE|FALSE
Jasper_FOUND|FALSE|FALSE
JASPER_INCLUDE_DIR|JASPER_INCLUDE_DIR-NOTFOUND|JASPER_INCLUDE_DIR-NOTFOUND
JASPER_LIBRARY|JASPER_LIBRARY-NOTFOUND|JASPER_LIBRARY-NOTFOUND
JASPER_LIBRARIES||
MFC_FOUND|FALSE|FALSE"
find_both "$table"
reports() { grep -E -- '^-- (Found|Could NOT find) ' "$1"; }
[ "$(reports found.log)" = "-- Found Wget: $(command -v wget)
$java_found
-- Found JNI: $K/lib/libjawt.so
-- Found AVIFile: $L/libaviplay.so (found version \"$av\")
-- Could NOT find Jasper (missing: JASPER_LIBRARY JASPER_INCLUDE_DIR)" ] ||
  fail "found lines: [$(reports found.log)]"
[ "$(reports hidden.log)" = "-- Could NOT find Wget (missing: WGET_EXECUTABLE)
-- Could NOT find Java (missing: Java_JAVA_EXECUTABLE Java_JAVAC_EXECUTABLE Java_JAR_EXECUTABLE)
-- Could NOT find JNI (missing: JAVA_AWT_LIBRARY JAVA_JVM_LIBRARY JAVA_INCLUDE_PATH JAVA_INCLUDE_PATH2 JAVA_AWT_INCLUDE_PATH)
-- Could NOT find AVIFile (missing: AVIFILE_AVIPLAY_LIBRARY AVIFILE_INCLUDE_DIR)
-- Could NOT find Jasper (missing: JASPER_LIBRARY JASPER_INCLUDE_DIR)" ] ||
  fail "hidden lines: [$(reports hidden.log)]"
cat found.log hidden.log | grep -v -- '^-- MFC_FOUND=' | grep MFC && fail "MFC: not quiet"
grep -q '^Plon \(Warning\|Error\)' found.log hidden.log && fail "messages: $(content found.log)"

# A program that starts nothing but asks the JVM library for its defaults, one that opens no
# file through avifile.
mkdir use
run sh -c 'cd use && plon -DUSE=1 ../src && make'
status_is "use" 0
run use/use/jni
status_is "jni" 0
stdout_is "jni" "JNI 10008
"
run use/use/avi
status_is "avi" 0
[ "$(tail -n 1 .out.txt)" = "avifile ${av%.*} no file" ] || fail "avi: [$(content .out.txt)]"

# configure LABEL STATUS ARGS...: a fresh build tree configured with ARGS.
n=0
configure()
{
  local label=$1 want=$2
  shift 2
  n=$((n + 1))
  mkdir "t$n"
  run sh -c 'cd "$0" && exec plon "$@" ../src' "t$n" "$@"
  status_is "$label" "$want"
}
# An old kit named by JAVA_HOME: its programs and its jre/lib/<architecture> libraries come
# first; the version's parts as such a java spells them.
kit=$PWD/kit arch=$(uname -m | sed 's/^x86_64$/amd64/;s/^i[3-6]86$/i386/')
mkdir -p kit/bin kit/include/linux "kit/jre/lib/$arch/server"
printf '#!/bin/sh\necho '\''java version "1.8.0_292"'\'' >&2\n' >kit/bin/java
printf '#!/bin/sh\n' | tee kit/bin/javac kit/bin/jar >/dev/null
chmod +x kit/bin/*
touch kit/include/jni.h kit/include/linux/jni_md.h kit/include/jawt.h \
  "kit/jre/lib/$arch/libjawt.so" "kit/jre/lib/$arch/server/libjvm.so"
show="Java_JAVA_EXECUTABLE;Java_JAR_EXECUTABLE;Java_VERSION_STRING;Java_VERSION;Java_VERSION_MAJOR"
show="$show;Java_VERSION_MINOR;Java_VERSION_PATCH;Java_VERSION_TWEAK;Java_FOUND;JNI_INCLUDE_DIRS;JNI_LIBRARIES"
JAVA_HOME=$kit configure "old kit" 0 -DFINDS="Java;JNI" -DSHOW="$show"
out_has "old kit" "-- Java_JAVA_EXECUTABLE=$kit/bin/java" "-- Java_JAR_EXECUTABLE=$kit/bin/jar" \
  "-- Java_VERSION_STRING=1.8.0_292" "-- Java_VERSION=1.8.0.292" "-- Java_VERSION_MAJOR=1" \
  "-- Java_VERSION_MINOR=8" "-- Java_VERSION_PATCH=0" "-- Java_VERSION_TWEAK=292" \
  "-- Java_FOUND=TRUE" "-- JNI_INCLUDE_DIRS=$kit/include;$kit/include/linux;$kit/include" \
  "-- JNI_LIBRARIES=$kit/jre/lib/$arch/libjawt.so;$kit/jre/lib/$arch/server/libjvm.so"
JAVA_HOME=$kit configure "old kit, newer wanted" 0 -DFINDS="Java,1.9" -DSHOW=Java_FOUND
out_has "old kit, newer wanted" "-- Java_FOUND=FALSE" \
  "-- Could NOT find Java: Found unsuitable version \"1.8.0.292\", but required is at least \"1.9\" (found $kit/bin/java)"
# A java that never answers leaves the version unknown after a few seconds.
printf '#!/bin/sh\nexec sleep 60\n' >kit/bin/java
JAVA_HOME=$kit configure "hung java" 0 -DFINDS=Java -DSHOW="Java_VERSION_STRING;Java_FOUND"
out_has "hung java" "-- Java_VERSION_STRING=" "-- Java_FOUND=TRUE"

# JasPer in a prefix of the search: its version from jas_config.h, the JPEG library beside it.
root=$PWD/jasper-root
mkdir -p "$root/include/jasper" "$root/lib"
touch "$root/include/jasper/jasper.h" "$root/lib/libjasper.so"
printf '#define JAS_VERSION "4.0.0"\n' >"$root/include/jasper/jas_config.h"
show="JASPER_FOUND;JASPER_INCLUDE_DIR;JASPER_LIBRARIES;JASPER_VERSION_STRING"
configure "jasper prefix" 0 -DPLON_PREFIX_PATH="$root" -DFINDS=Jasper -DSHOW="$show"
out_has "jasper prefix" "-- Found Jasper: $root/lib/libjasper.so (found version \"4.0.0\")" \
  "-- JASPER_FOUND=TRUE" "-- JASPER_INCLUDE_DIR=$root/include" \
  "-- JASPER_LIBRARIES=$root/lib/libjasper.so;$L/libjpeg.so" "-- JASPER_VERSION_STRING=4.0.0"
configure "jasper too old" 0 -DPLON_PREFIX_PATH="$root" -DFINDS="Jasper,5" -DSHOW=JASPER_FOUND
out_has "jasper too old" "-- JASPER_FOUND=FALSE"
configure "jasper quiet" 0 -DFINDS="Jasper,QUIET" -DSHOW=JASPER_FOUND
out_has "jasper quiet" "-- JASPER_FOUND=FALSE"
grep -q 'Could NOT' .out.txt .err.txt && fail "jasper quiet: [$(content .out.txt)]"
configure "jasper required" 1 -DFINDS="Jasper,REQUIRED"
has_text .err.txt "Could NOT find Jasper (missing: JASPER_LIBRARY JASPER_INCLUDE_DIR)" ||
  fail "jasper required: [$(content .err.txt)]"
configure "mfc required" 1 -DFINDS="MFC,REQUIRED"
has_text .err.txt "Could NOT find MFC: it comes only with Microsoft's compilers on Windows" ||
  fail "mfc required: [$(content .err.txt)]"

# The help lists each module with the brief of its opening comment.
plon --help-module-list >list.txt
for name in Wget Java JNI AVIFile Jasper MFC; do
  grep -qxF "Find$name" list.txt || fail "help list: no Find$name"
  brief=$(sed -n '1s/^# - //p' "$TESTS/../Modules/Find$name.plon")
  run plon --help-module "Find$name"
  status_is "help Find$name" 0
  [ -n "$brief" ] && tr -s ' \n' ' ' <.out.txt | grep -qF -- "$brief" ||
    fail "help Find$name: [$brief] not in $(content .out.txt)"
done
finish
