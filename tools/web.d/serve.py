"""Serves the browser build on 127.0.0.1: python3 serve.py FOLDER PORT.

Every answer says no-cache, so a new build is seen at the next load (the service worker keeps the
copy for offline starts), and the page's own types are named (wasm must be application/wasm).
"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # one short line a request, on stderr
        sys.stderr.write("web serve: %s\n" % (format % args))


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(PageHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        sys.stderr.write(f"web serve: http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)\n")
        sys.stderr.flush()
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
