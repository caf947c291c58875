#!/usr/bin/env python3
"""The last step of `make web`, once the game and the page are in the site folder: the service worker
with the list of files it keeps for offline play and the build's content hash, a gzip and (with
Debian's `brotli`) a brotli copy of every file worth compressing, and SITE.tar.gz beside the folder.

    finish-site.py SITE
"""
import gzip
import hashlib
import io
import json
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, str(HERE))
import serve  # noqa: E402  (web/serve.py, beside this folder)

WORKER = "sw.js"
# Already compressed inside.
NOT_COMPRESSED = (".png",)


def content_hash(site, names):
    h = hashlib.sha256()
    for name in names:
        data = (site / name).read_bytes()
        h.update(f"{name}\0{len(data)}\0".encode())
        h.update(data)
    return h.hexdigest()[:16]


def write_worker(site, names):
    template = (HERE / "shell" / "sw.js").read_text(encoding="utf-8")
    build = content_hash(site, names)
    text = template.replace("'@BUILD@'", json.dumps(build)).replace("'@FILES@'", json.dumps(names))
    if "@BUILD@" in text or "@FILES@" in text:
        sys.exit("web/shell/sw.js lost its @BUILD@ or @FILES@ place")
    worker = site / WORKER
    if not worker.is_file() or worker.read_text(encoding="utf-8") != text:
        worker.write_text(text, encoding="utf-8")
    return build


def compress(site, names):
    """Writes NAME.gz and NAME.br where they are smaller than NAME; a copy older than its file, or
    one that is no smaller, goes (a server would send it for the newer file)."""
    brotli = shutil.which("brotli")
    for name in names:
        path = site / name
        for suffix in (".gz", ".br"):
            copy = site / (name + suffix)
            if copy.is_file() and (name.endswith(NOT_COMPRESSED) or copy.stat().st_mtime < path.stat().st_mtime):
                copy.unlink()
        if name.endswith(NOT_COMPRESSED):
            continue
        size = path.stat().st_size
        gz = site / (name + ".gz")
        if not gz.is_file():
            packed = gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
            if len(packed) < size:
                gz.write_bytes(packed)
        br = site / (name + ".br")
        if brotli and not br.is_file():
            subprocess.run([brotli, "-q", "11", "-f", "-n", "-o", str(br), str(path)], check=True)
            br.chmod(0o644)  # brotli makes its output private; a static host must be able to read it
            if br.stat().st_size >= size:
                br.unlink()
    return brotli is not None


def write_archive(site, names):
    archive = site.parent / (site.name + ".tar.gz")
    served = [n for name in names for n in (name, name + ".gz", name + ".br") if (site / n).is_file()]
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w:gz", format=tarfile.PAX_FORMAT) as tar:
        for name in sorted(served):
            info = tar.gettarinfo(str(site / name), arcname=f"{site.name}/{name}")
            info.uid = info.gid = 0
            info.uname = info.gname = ""
            info.mode = 0o644
            with open(site / name, "rb") as f:
                tar.addfile(info, f)
    archive.write_bytes(buffer.getvalue())
    return archive


def main():
    site = Path(sys.argv[1]).resolve()
    names = sorted(serve.SITE_FILES)
    missing = [n for n in names if n != WORKER and not (site / n).is_file()]
    if missing:
        sys.exit(f"the site in {site} lacks {', '.join(missing)}")
    cached = [n for n in names if n != WORKER]
    build = write_worker(site, cached)
    with_brotli = compress(site, names)
    archive = write_archive(site, names)
    print(f"web site: build {build}, {len(names)} files, gzip{' and brotli' if with_brotli else ''} copies; "
          f"{archive.name} beside it")


if __name__ == "__main__":
    main()
