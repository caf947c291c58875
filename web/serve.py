#!/usr/bin/env python3
"""`make serve-web`: serves the browser build's folder to this machine and the local network, so a
phone on the same network can open the game. Only the page's own files are served: no folder
listings and nothing under a dot folder (the build tree lives in one)."""
import http.server
import subprocess
import sys
from pathlib import Path


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def send_head(self):
        parts = [p for p in self.path.split("?", 1)[0].split("/") if p]
        if any(p.startswith(".") for p in parts) or (parts and Path(self.translate_path(self.path)).is_dir()):
            self.send_error(404)
            return None
        return super().send_head()

    def end_headers(self):
        # A rebuilt game must not meet a cached older page.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def local_addresses():
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
    except (OSError, subprocess.SubprocessError):
        return []
    return [a for a in out.split() if ":" not in a]


def main():
    site = Path(sys.argv[1] if len(sys.argv) > 1 else "build-web").resolve()
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    if not (site / "index.html").is_file():
        sys.exit(f"no browser build in {site}: run make web")
    handler = lambda *a, **k: SiteHandler(*a, directory=str(site), **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("", port), handler)
    print(f"tapparty in the browser: http://localhost:{port}/ on this machine")
    for address in local_addresses():
        print(f"  from a phone on the same network: http://{address}:{port}/")
    print("Ctrl-C stops the server.")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
