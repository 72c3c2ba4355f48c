#!/usr/bin/env python3
"""A loopback HTTP server for the tests: serves the files of --root on
127.0.0.1 at a port the system picks and prints that port as its first line.
/redirect/NAME answers 302 to NAME on the same server, /ftp-redirect 302 to
an ftp:// URL, /huge streams 11 MB. Every request is counted; GET /count
answers with the count of the others."""
import argparse
import http.server
import os
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    served = {"count": 0}

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *unused):
            pass

        def reply(self, code, body=b"", headers=()):
            self.send_response(code)
            for k, v in headers:
                self.send_header(k, v)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            if self.path == "/count":
                self.reply(200, str(served["count"]).encode())
                return
            served["count"] += 1
            if self.path.startswith("/redirect/"):
                port = self.server.server_address[1]
                self.reply(302, headers=[("Location", "http://127.0.0.1:%d/%s" % (port, self.path[10:]))])
            elif self.path == "/ftp-redirect":
                self.reply(302, headers=[("Location", "ftp://127.0.0.1/art.png")])
            elif self.path == "/huge":
                self.send_response(200)
                self.send_header("Content-Length", str(11 * 1024 * 1024))
                self.end_headers()
                chunk = b"\0" * 65536
                try:
                    for _ in range(11 * 16):
                        self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    pass
            else:
                path = os.path.join(args.root, os.path.basename(self.path))
                if os.path.isfile(path):
                    with open(path, "rb") as f:
                        self.reply(200, f.read(), [("Content-Type", "image/png")])
                else:
                    self.reply(404)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
