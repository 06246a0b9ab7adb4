#!/usr/bin/env python3
"""Serves the page's folder on this machine, as `make web` does, until Ctrl+C.

Each file goes with its type (the module as application/wasm, which browsers ask for to compile
it while it loads), and, to a browser that takes it, as its brotli or gzip copy beside it, which
the page's build makes.
  serve_page.py FOLDER PORT
"""
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".ttf": "font/ttf",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
}
# The copies, the best first, by the name a browser asks for them.
COPIES = (("br", ".br"), ("gzip", ".gz"))


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [
            part.split(";")[0].strip()
            for part in self.headers.get("Accept-Encoding", "").split(",")
        ]
        for encoding, ending in COPIES:
            if encoding in accepted and os.path.isfile(path + ending):
                with open(path + ending, "rb") as copy:
                    body = copy.read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return _Body(body)
        return super().send_head()


class _Body:
    """A file's copy, read whole, as send_head's callers read a file."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(PageHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"The simulator in the browser: http://127.0.0.1:{server.server_address[1]}/")
        print("Press Ctrl+C to stop the server.", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            print("\nThe server has stopped.")


if __name__ == "__main__":
    main()
