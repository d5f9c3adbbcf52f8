# Writes 1,000,000 bytes to the file it is given, or with --launch runs the compile line that
# follows, which writes the object after -o.  A stop (SIGINT, SIGTERM, SIGHUP) makes it write
# 1,000 bytes of its file as it ends, after the make that ran it has looked at the file.  With
# WRITER_HOLD set it creates that file once its handlers are in place and waits to be stopped.
import os
import signal
import subprocess
import sys
import time

args = sys.argv[1:]
launch = args[0] == "--launch"
out = args[args.index("-o") + 1] if launch else args[0]


def stopped(sig, frame):
    with open(out, "wb") as f:
        f.write(b"w" * 1000)
    sys.exit(128 + sig)


for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    signal.signal(sig, stopped)
hold = os.environ.get("WRITER_HOLD")
if hold:
    open(hold, "w").close()
    time.sleep(60)
if launch:
    sys.exit(subprocess.call(args[1:]))
with open(out, "wb") as f:
    f.write(b"w" * 1000000)
