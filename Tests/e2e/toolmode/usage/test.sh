# Unknown names, missing names and wrong operand counts print the usage text.
plon -E
echo "status $?"
plon -E nosuch-command a b
echo "status $?"
plon -E copy one
echo "status $?"
plon -E Echo x
echo "status $?"
plon -E plon_symlink_library a b
echo "status $?"
