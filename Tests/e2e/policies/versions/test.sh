# Policy versions: which policies a requested release sets to NEW, what the
# PLON_POLICY_DEFAULT_ variables give the newer ones, and the refused versions.
. "$TESTS/e2e/lib.sh"

show()
{
  cat >show.plon <<X
$1
foreach(p PLP0000 PLP0007 PLP0008 PLP0009 PLP0010 PLP0014 PLP0015 PLP0016 PLP0017)
  plon_policy(GET \${p} s)
  set(line "\${line} \${p}=\${s}")
endforeach()
message("\${line}")
X
  plon -P show.plon
  echo "exit $?"
}

for v in 2.4 2.4.0.0 2.6 2.6.2 2.6.3 2.8.0 2.8.3 2.8.4; do
  echo "== $v"
  show "plon_policy(VERSION $v)"
done

echo "== defaults"
show "set(PLON_POLICY_DEFAULT_PLP0016 OLD)
set(PLON_POLICY_DEFAULT_PLP0017 NEW)
plon_policy(VERSION 2.8.0)"

echo "== bad default"
show "set(PLON_POLICY_DEFAULT_PLP0017 new)
plon_policy(VERSION 2.8.3)"

for v in 2.3.9 1.9 3 x 2.8.4.1 2.8.5 2.9; do
  echo "== $v"
  printf 'plon_policy(VERSION %s)\nmessage("not reached")\n' "$v" >bad.plon
  plon -P bad.plon
  echo "exit $?"
done
