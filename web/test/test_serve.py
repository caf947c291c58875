"""The page server (web/serve.py) against a temporary site on 127.0.0.1: which request paths reach
which file, with which encoding, and what is refused.

    python3 -m unittest discover -s web/test -p 'test_serve.py'
"""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SERVE_PY = HERE.parent / "serve.py"
sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, str(SERVE_PY.parent))
import serve  # noqa: E402  (web/serve.py, beside this folder)

TIMEOUT = 10


class SiteFixture:
    """A site folder with the page, a game, a font and the precompressed copies, plus the things a
    careless or hostile layout puts beside it: a build cache in a dot folder, a secret outside the
    site, links out of it, a stray file and a FIFO."""

    def __init__(self, top):
        self.top = Path(top)
        self.site = self.top / "site"
        (self.site / "fonts").mkdir(parents=True)
        (self.site / ".cmake").mkdir()
        self.files = {
            "index.html": b"<!doctype html><title>page</title>",
            "page.js": b"'use strict';",
            "tapparty.wasm": b"\0asm" + bytes(range(256)) * 8,
            "fonts/VL-Gothic-Regular.ttf": b"font bytes",
            ".cmake/CMakeCache.txt": b"TP_AES_KEY:STRING=secret",
            "notes.txt": b"not part of the site",
        }
        for name, data in self.files.items():
            (self.site / name).write_bytes(data)
        self.wasm_gz = gzip.compress(self.files["tapparty.wasm"])
        self.wasm_br = b"pretend brotli"
        (self.site / "tapparty.wasm.gz").write_bytes(self.wasm_gz)
        (self.site / "tapparty.wasm.br").write_bytes(self.wasm_br)
        (self.top / "secret.txt").write_bytes(b"outside the site")
        # Names of the list that are links: a file link out of the site, and a folder link.
        (self.site / "tapparty.js").symlink_to(self.top / "secret.txt")
        (self.top / "elsewhere").mkdir()
        (self.top / "elsewhere" / "icon-192.png").write_bytes(b"png")
        (self.site / "icons").symlink_to(self.top / "elsewhere")
        os.mkfifo(self.site / "tapparty.data")


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.fx = SiteFixture(cls.tmp.name)
        cls.server = serve.SiteServer(str(cls.fx.site), ("127.0.0.1", 0), quiet=True)
        cls.port = cls.server.server_address[1]
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.thread.join(TIMEOUT)
        cls.tmp.cleanup()

    def request(self, path, headers=None, method="GET"):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=TIMEOUT)
        try:
            # skip_accept_encoding: the request carries only the encodings a case names.
            conn.putrequest(method, path, skip_accept_encoding=True)
            for k, v in (headers or {}).items():
                conn.putheader(k, v)
            conn.endheaders()
            r = conn.getresponse()
            return r.status, dict((k.lower(), v) for k, v in r.getheaders()), r.read()
        finally:
            conn.close()

    def test_request_paths(self):
        f = self.fx.files
        cases = [
            # path, status, body expected (for 200)
            ("/", 200, f["index.html"]),
            ("/index.html", 200, f["index.html"]),
            ("/index.html?game=tap&players=4", 200, f["index.html"]),
            ("/page.js#top", 200, f["page.js"]),
            ("/fonts/VL-Gothic-Regular.ttf", 200, f["fonts/VL-Gothic-Regular.ttf"]),
            ("/fonts//VL-Gothic-Regular.ttf", 200, f["fonts/VL-Gothic-Regular.ttf"]),
            ("/fonts/%56L-Gothic-Regular.ttf", 200, f["fonts/VL-Gothic-Regular.ttf"]),
            ("//index.html", 200, f["index.html"]),
            ("/fonts/../page.js", 200, f["page.js"]),
            # the build's cache, plain and with its dot or slash encoded
            ("/.cmake/CMakeCache.txt", 404, None),
            ("/%2ecmake/CMakeCache.txt", 404, None),
            ("/%2Ecmake%2FCMakeCache.txt", 404, None),
            ("/fonts/..%2f.cmake/CMakeCache.txt", 404, None),
            # out of the site
            ("/../secret.txt", 404, None),
            ("/%2e%2e/secret.txt", 404, None),
            ("/fonts/../../secret.txt", 404, None),
            ("//secret.txt", 404, None),
            ("/%2e%2e%5csecret.txt", 404, None),
            # folders, stray files, odd bytes
            ("/fonts", 404, None),
            ("/fonts/", 404, None),
            ("/.cmake/", 404, None),
            ("/notes.txt", 404, None),
            ("/index.html%00.png", 404, None),
            ("/%ff", 404, None),
            ("/tapparty.wasm.gz", 404, None),
            # names of the list that are a link out of the site, a FIFO, or behind a linked folder
            ("/tapparty.js", 404, None),
            ("/tapparty.data", 404, None),
            ("/icons/icon-192.png", 404, None),
        ]
        for path, status, body in cases:
            with self.subTest(path=path):
                got_status, headers, got_body = self.request(path)
                self.assertEqual(got_status, status)
                if status == 200:
                    self.assertEqual(got_body, body)
                    self.assertNotIn("content-encoding", headers)
                else:
                    self.assertNotIn(b"secret", got_body)

    def test_precompressed_copies(self):
        plain = self.fx.files["tapparty.wasm"]
        cases = [
            # Accept-Encoding (None: no header), encoding sent, body
            (None, None, plain),
            ("identity", None, plain),
            ("gzip", "gzip", self.fx.wasm_gz),
            ("gzip, deflate, br", "br", self.fx.wasm_br),
            ("br;q=0, gzip;q=0.5", "gzip", self.fx.wasm_gz),
            ("BR", "br", self.fx.wasm_br),
            ("gzip;q=0", None, plain),
            ("gzip;q=nonsense", None, plain),
        ]
        for accept, encoding, body in cases:
            with self.subTest(accept=accept):
                status, headers, got = self.request("/tapparty.wasm", {"Accept-Encoding": accept} if accept else {})
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("content-encoding"), encoding)
                self.assertEqual(headers["content-type"], "application/wasm")
                self.assertEqual(int(headers["content-length"]), len(body))
                self.assertEqual(got, body)
                self.assertIn("Accept-Encoding", headers.get("vary", ""))
        # A file without a compressed copy is sent as it is.
        status, headers, got = self.request("/page.js", {"Accept-Encoding": "gzip, br"})
        self.assertEqual((status, headers.get("content-encoding"), got), (200, None, self.fx.files["page.js"]))

    def test_methods(self):
        status, headers, body = self.request("/index.html", method="HEAD")
        self.assertEqual((status, body), (200, b""))
        self.assertEqual(int(headers["content-length"]), len(self.fx.files["index.html"]))
        self.assertEqual(self.request("/index.html", method="POST")[0], 501)


class CommandLineTest(unittest.TestCase):
    def test_local_prints_and_binds_loopback_only(self):
        with tempfile.TemporaryDirectory() as tmp:
            (Path(tmp) / "index.html").write_bytes(b"page")
            p = subprocess.Popen([sys.executable, str(SERVE_PY), tmp, "0", "--local"], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
            try:
                lines = [p.stdout.readline() for _ in range(3)]
                urls = [w for line in lines for w in line.split() if w.startswith("http://")]
                self.assertEqual(len(urls), 1, lines)
                self.assertTrue(urls[0].startswith("http://127.0.0.1:"), urls)
                port = int(urls[0].rstrip("/").rsplit(":", 1)[1])
                conn = http.client.HTTPConnection("127.0.0.1", port, timeout=TIMEOUT)
                conn.request("GET", "/")
                self.assertEqual(conn.getresponse().read(), b"page")
                conn.close()
            finally:
                p.terminate()
                p.wait(TIMEOUT)
                p.stdout.close()

    def test_refuses_a_folder_without_a_page(self):
        with tempfile.TemporaryDirectory() as tmp:
            r = subprocess.run([sys.executable, str(SERVE_PY), tmp, "0", "--local"], capture_output=True,
                               text=True, timeout=TIMEOUT)
            self.assertNotEqual(r.returncode, 0)
            self.assertIn("no browser build", r.stderr)


if __name__ == "__main__":
    unittest.main()
