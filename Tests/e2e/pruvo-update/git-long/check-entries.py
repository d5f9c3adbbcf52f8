# check-entries.py UPDATE.XML REPO: every Updated entry names the last upstream commit of its
# file, with that commit's whole message as its log; prints what differs.
import subprocess
import sys
import xml.etree.ElementTree as ET

xml, repo = sys.argv[1], sys.argv[2]


def git(*args):
    return subprocess.run(["git", "-C", repo] + list(args), check=True, capture_output=True,
                          text=True).stdout


count = 0
for entry in ET.parse(xml).getroot().iter("Updated"):
    count += 1
    path = entry.findtext("FullName")
    rev = git("rev-list", "-n", "1", "main", "--", path).strip()
    if entry.findtext("Revision") != rev:
        print(f"{path}: revision {entry.findtext('Revision')}, wanted {rev}")
    # The message as git stores it; each of its lines ends with a newline in the log.
    message = git("cat-file", "commit", rev).split("\n\n", 1)[1] + "\n"
    if entry.findtext("Log") != message:
        print(f"{path}: log [{entry.findtext('Log')}], wanted [{message}]")
print(count)
