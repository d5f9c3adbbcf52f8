# Writes 1,000,000 bytes; a stop (SIGINT, SIGTERM, SIGHUP) makes it write the first 1,000 as it
# ends, after the make that ran it has looked at the file.  With WRITER_HOLD set it creates that
# file once its handlers are in place and waits to be stopped.
import os
import signal
import sys
import time

out = sys.argv[1]
data = b"w" * 1000000


def stopped(sig, frame):
    with open(out, "wb") as f:
        f.write(data[:1000])
    sys.exit(128 + sig)


for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    signal.signal(sig, stopped)
hold = os.environ.get("WRITER_HOLD")
if hold:
    open(hold, "w").close()
    time.sleep(60)
with open(out, "wb") as f:
    f.write(data)
