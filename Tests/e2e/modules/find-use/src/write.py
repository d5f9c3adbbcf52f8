import platform
import sys
with open(sys.argv[1], "w") as out:
    out.write('#define PYTHON_SAYS "python %s"\n' % platform.python_version())
