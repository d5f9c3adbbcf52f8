# Prints the XML log that "bzr log -v -r A..B --xml BRANCH" prints, from python3-breezy: one
# "log" element per revision with its number, committer, time, message and affected files.
import sys
from xml.sax.saxutils import escape

import breezy

args = sys.argv[1:]
first, last = (int(n) for n in args[args.index("-r") + 1].split(".."))
location = args[-1]

KINDS = {"file": "file", "directory": "directory", "symlink": "symlink"}


def path_element(change):
    path = change.path[1] if change.path[1] is not None else change.path[0]
    kind = change.kind[1] if change.kind[1] is not None else change.kind[0]
    # bzr marks a symbolic link by a trailing "@".
    text = path + "@" if kind == "symlink" else path
    return "<%s>%s</%s>" % (KINDS[kind], escape(text), KINDS[kind])


with breezy.initialize():
    import breezy.bzr  # noqa: F401 (registers the formats)
    from breezy import branch, osutils

    b = branch.Branch.open(location)
    b.lock_read()
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<logs>"]
    for revno in range(first, last + 1):
        rid = b.get_rev_id(revno)
        rev = b.repository.get_revision(rid)
        delta = b.repository.get_revision_delta(rid)
        out.append("<log>")
        out.append("<revno>%d</revno>" % revno)
        out.append("<committer>%s</committer>" % escape(rev.committer))
        out.append(
            "<timestamp>%s</timestamp>" % osutils.format_date(rev.timestamp, rev.timezone)
        )
        out.append("<message>%s</message>" % escape(rev.message))
        out.append("<affected-files>")
        for tag, changes in (
            ("removed", delta.removed),
            ("added", delta.added),
            ("renamed", delta.renamed),
            ("kind-changed", delta.kind_changed),
            ("modified", delta.modified),
        ):
            if changes:
                out.append("<%s>%s</%s>" % (tag, "".join(map(path_element, changes)), tag))
        out.append("</affected-files>")
        out.append("</log>")
    out.append("</logs>")
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
