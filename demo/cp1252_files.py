"""Writes content files as the program reads them: Windows-1252 lines ending in CR LF."""

import os
import tempfile


def write_cp1252(path, lines, error=ValueError):
    """Replaces the file at path with the lines; a character the code page cannot hold raises error.

    The file is written beside its final place and then moved there, so a failure never leaves
    half a file behind.
    """
    try:
        data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    except UnicodeEncodeError as e:
        raise error("%s: character outside Windows-1252: %r" % (path, e.object[e.start:e.end]))
    folder = os.path.dirname(path) or "."
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".tmp-")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)
