# A build tree with two install components packed one archive per component, per group or all
# in one, as the grouping switches say; false words switch them off.
. "$TESTS/e2e/bundo/lib.sh"
hello_project "$PWD/src"
configure "$PWD/src" "$PWD/build"
cd build
p=hello-1.2.3-Linux
comp="-D BUNDO_ARCHIVE_COMPONENT_INSTALL=ON -D BUNDO_COMPONENTS_ALL=runtime;docs"
# columns: extra options | package files | members of the first | warning
while IFS='|' read -r extra files members warning; do
  rm -f ./*.tar.gz
  # shellcheck disable=SC2086
  run bundo --config BundoConfig.plon $comp $extra
  status_is "[$extra]" 0
  [ "$(ls ./*.tar.gz | tr '\n' ' ')" = "$files" ] || fail "[$extra]: files [$(ls ./*.tar.gz | tr '\n' ' ')]"
  first=${files%% *}
  [ "$(tar tzf "$first" | sort | tr '\n' ' ')" = "$members" ] ||
    fail "[$extra]: $first lists [$(tar tzf "$first" | sort | tr '\n' ' ')]"
  if [ -n "$warning" ]; then
    file_has "[$extra]" .err.txt "Bundo Warning: $warning"
  else
    stderr_is "[$extra]" ""
  fi
done <<X
|./$p-docs.tar.gz ./$p-runtime.tar.gz |share/doc/README.txt |[TGZ] Some Components defined but NO component group: Ignoring component group.
-D BUNDO_COMPONENTS_IGNORE_GROUPS=OFF|./$p-docs.tar.gz ./$p-runtime.tar.gz |share/doc/README.txt |[TGZ] Some Components defined but NO component group: Ignoring component group.
-D BUNDO_COMPONENT_RUNTIME_GROUP=base|./$p-base.tar.gz |bin/hello |Component docs belongs to no component group and is left out
-D BUNDO_COMPONENT_RUNTIME_GROUP=base -D BUNDO_COMPONENT_DOCS_GROUP=extra|./$p-base.tar.gz ./$p-extra.tar.gz |bin/hello |
-D BUNDO_COMPONENTS_ALL_IN_ONE_PACKAGE=1|./$p-ALL.tar.gz |bin/hello share/doc/README.txt |[TGZ] Some Components defined but NO component group: Ignoring component group.
-D BUNDO_COMPONENTS_ALL_IN_ONE_PACKAGE=FALSE -D BUNDO_COMPONENT_RUNTIME_GROUP=base -D BUNDO_COMPONENT_DOCS_GROUP=base|./$p-base.tar.gz |bin/hello share/doc/README.txt |
-D BUNDO_COMPONENT_RUNTIME_GROUP=base -D BUNDO_COMPONENTS_ALL_GROUPS_IN_ONE_PACKAGE=1|./$p-ALL.tar.gz |bin/hello |
-D BUNDO_COMPONENT_RUNTIME_GROUP=base -D BUNDO_COMPONENTS_GROUPING=IGNORE|./$p-docs.tar.gz ./$p-runtime.tar.gz |share/doc/README.txt |
-D BUNDO_COMPONENTS_GROUPING=ignore -D BUNDO_COMPONENT_RUNTIME_GROUP=base -D BUNDO_COMPONENT_DOCS_GROUP=base|./$p-base.tar.gz |bin/hello share/doc/README.txt |[TGZ] requested component grouping type <ignore> UNKNOWN not in (ALL_GROUP_IN_ONE,ALL_COMPONENT_IN_ONE,IGNORE)
-D BUNDO_ARCHIVE_COMPONENT_INSTALL=OFF|./$p.tar.gz |$p/bin/hello $p/share/doc/README.txt |
X

# Each component is installed on its own below its name.
run bundo --config BundoConfig.plon $comp
file_has "component installs" .out.txt "Bundo: -   Install component: runtime" "Bundo: -   Install component: docs"
finish
