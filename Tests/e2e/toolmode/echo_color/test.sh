# plon_echo_color: options apply to the texts after them; colour only on a terminal.
. "$TESTS/e2e/toolmode/lib.sh"
export TERM=xterm
unset DASHBOARD_TEST_FROM_PRUVO VOSK_TEST_FROM_VOSK PRUVO_INTERACTIVE_DEBUG_MODE EMACS

check "no operands" 0 "" "" plon -E plon_echo_color
check "plain through a pipe" 0 "Linking x
" "" plon -E plon_echo_color --switch= --red --bold "Linking x"
check "newline switches" 0 "a b
c
" "" plon -E plon_echo_color --no-newline "a " --newline b c
check "misspelt option is text" 0 "--purple
" "" plon -E plon_echo_color --purple

# On a terminal: script(1) gives the program a pseudo-terminal.
on_tty()
{
  script -qec "$1" /dev/null | tr -d '\r'
}
esc=$(printf '\033')
got=$(on_tty 'plon -E plon_echo_color --switch= --red "Linking x"')
[ "$got" = "${esc}[31mLinking x
${esc}[0m" ] || fail "red: [$(printf '%s' "$got" | od -c | head -3)]"
got=$(on_tty 'plon -E plon_echo_color --red --bold --green "Building"')
printf '%s' "$got" | grep -q "^${esc}\[32mBuilding" || fail "green clears bold: [$got]"
printf '%s' "$got" | grep -q "${esc}\[1m" && fail "bold kept after --green"
got=$(on_tty 'plon -E plon_echo_color --magenta --bold "Scanning"')
printf '%s' "$got" | grep -q "^${esc}\[35m${esc}\[1mScanning" || fail "magenta bold: [$got]"
for off in --switch=OFF --switch=0 --switch=no; do
  got=$(on_tty "plon -E plon_echo_color $off --red plain")
  [ "$got" = plain ] || fail "$off: [$got]"
done
got=$(on_tty 'plon -E plon_echo_color --switch=ON --cyan "on"')
printf '%s' "$got" | grep -q "${esc}\[36mon" || fail "--switch=ON: [$got]"

finish
