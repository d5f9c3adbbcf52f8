# Helpers of the older-command cases: those of the property commands (lists, project_case,
# status_lines, has_text, check, check_err); each case sources this file and ends with "finish".
. "$TESTS/e2e/properties-cmd/lib.sh"
