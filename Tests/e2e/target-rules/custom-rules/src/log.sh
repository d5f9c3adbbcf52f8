# Records a step of the target's build and whether the program exists yet.
if [ -f app ]; then linked=linked; else linked=unlinked; fi
echo "$1 $linked" >>order.log
