#!/usr/bin/env python3
"""`make serve-web`: serves the browser build's folder to this machine and the local network, so a
phone on the same network can open the game.

Only the site's own files are served, by name (SITE_FILES): the request path is decoded and
normalized first, every folder and the file itself are opened without following links, and anything
that is not a regular file of the list is a 404. No folder listings. A browser that accepts brotli or
gzip gets the precompressed copy the build wrote beside a file.

    python3 web/serve.py [SITE] [PORT] [--local]     (--local: this machine only, 127.0.0.1)
"""
import argparse
import os
import posixpath
import stat
import subprocess
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# Every file of the site, as web/build.sh writes it.
SITE_FILES = frozenset({
    "index.html", "page.js", "tapparty.js", "tapparty.wasm", "tapparty.data",
    "fonts/VL-Gothic-Regular.ttf", "fonts/VL-Gothic-Regular.head",
    "manifest.webmanifest", "sw.js",
    "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
})

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".ttf": "font/ttf", ".head": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".png": "image/png",
}

# Precompressed copies, best first: (Content-Encoding, file suffix).
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))

CHUNK = 1 << 16


def site_name(raw_path):
    """The SITE_FILES name a request path asks for, or None. The path is percent-decoded before it is
    normalized, so an encoded dot or slash counts as the character it stands for."""
    path = raw_path.split("?", 1)[0].split("#", 1)[0]
    try:
        decoded = urllib.parse.unquote(path, errors="strict")
    except UnicodeDecodeError:
        return None
    if "\0" in decoded or "\\" in decoded or not decoded.startswith("/"):
        return None
    name = posixpath.normpath(decoded).lstrip("/")
    if name in ("", "."):
        name = "index.html"
    return name if name in SITE_FILES else None


def open_in_site(root_fd, name):
    """A file descriptor of the regular file `name` under the site folder, opened one component at a
    time with O_NOFOLLOW (a link anywhere on the way refuses), or None."""
    parts = name.split("/")
    fds = []
    try:
        dir_fd = root_fd
        for part in parts[:-1]:
            dir_fd = os.open(part, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW, dir_fd=dir_fd)
            fds.append(dir_fd)
        fd = os.open(parts[-1], os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK, dir_fd=dir_fd)
    except OSError:
        return None
    finally:
        for d in fds:
            os.close(d)
    if not stat.S_ISREG(os.fstat(fd).st_mode):
        os.close(fd)
        return None
    return fd


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q > 0)."""
    allowed = set()
    for item in (header or "").split(","):
        coding, _, params = item.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if coding and q > 0:
            allowed.add(coding.strip().lower())
    return allowed


class SiteHandler(BaseHTTPRequestHandler):
    server_version = "tapparty"
    sys_version = ""

    def do_GET(self):
        self.send_site_file(with_body=True)

    def do_HEAD(self):
        self.send_site_file(with_body=False)

    def send_site_file(self, with_body):
        name = site_name(self.path)
        fd = open_in_site(self.server.root_fd, name) if name else None
        if fd is None:
            self.send_error(404)
            return
        encoding = None
        allowed = accepted_encodings(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            if coding in allowed:
                packed = open_in_site(self.server.root_fd, name + suffix)
                if packed is not None:
                    os.close(fd)
                    fd, encoding = packed, coding
                    break
        with os.fdopen(fd, "rb") as f:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(posixpath.splitext(name)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(size))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            # A rebuilt game must not meet an older page from the browser's cache; offline play comes
            # from the page's service worker, which keeps its own copies.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if not with_body:
                return
            left = size
            while left > 0:
                chunk = f.read(min(CHUNK, left))
                if not chunk:
                    break
                self.wfile.write(chunk)
                left -= len(chunk)

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if not self.server.quiet:
            super().log_message(format, *args)


class SiteServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, site, address, quiet=False):
        self.root_fd = os.open(site, os.O_RDONLY | os.O_DIRECTORY)
        self.quiet = quiet
        super().__init__(address, SiteHandler)

    def server_close(self):
        super().server_close()
        os.close(self.root_fd)


def local_addresses():
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
    except (OSError, subprocess.SubprocessError):
        return []
    return [a for a in out.split() if ":" not in a]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serves the browser build of tapparty.")
    parser.add_argument("site", nargs="?", default="build-web")
    parser.add_argument("port", nargs="?", type=int, default=8000)
    parser.add_argument("--local", action="store_true", help="listen on 127.0.0.1 only")
    args = parser.parse_args(argv)
    if not 0 <= args.port <= 65535:
        parser.error("the port is 0 to 65535")
    site = os.path.realpath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"no browser build in {site}: run make web")
    host = "127.0.0.1" if args.local else "0.0.0.0"
    try:
        server = SiteServer(site, (host, args.port))
    except OSError as e:
        sys.exit(f"cannot listen on {host}:{args.port}: {e.strerror or e}")
    port = server.server_address[1]
    print(f"tapparty in the browser, serving {site}")
    print(f"  on this machine: http://127.0.0.1:{port}/")
    if not args.local:
        for address in local_addresses():
            print(f"  from a phone on the same network: http://{address}:{port}/")
    print("Ctrl-C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
