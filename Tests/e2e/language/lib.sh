# Helpers of the script-language cases beyond the common ones; each case sources this file and
# ends with "finish".
. "$TESTS/e2e/lib.sh"

# same LABEL FILE TEXT: the file must hold exactly TEXT (trailing line feeds included); a
# mismatch shows the difference.
same()
{
  is_text "$2" "$3" || {
    fail "$1"
    diff .want.txt "$2" | sed 's/^/  /'
  }
}
