#!/usr/bin/env python3
"""Small servers on 127.0.0.1 that misbehave as CardDAV servers do, for the
address-book tests: each prints its port on standard output, then serves
until it is killed.

  carddav_servers.py silent               accepts and never answers
  carddav_servers.py garbage              answers every request 207 with no XML
  carddav_servers.py redirect URL         answers every request 301 to URL
"""
import http.server
import socket
import sys
import time


def serve_http(handler_class):
    server = http.server.HTTPServer(("127.0.0.1", 0), handler_class)
    print(server.server_address[1], flush=True)
    server.serve_forever()


def main():
    kind = sys.argv[1]
    if kind == "silent":
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(8)
        print(listener.getsockname()[1], flush=True)
        held = []
        while True:
            connection, _ = listener.accept()
            held.append(connection)   # open and silent
    target = sys.argv[2] if len(sys.argv) > 2 else ""

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self):
            length = int(self.headers.get("Content-Length") or 0)
            if length:
                self.rfile.read(length)
            if kind == "garbage":
                body = b"\x00\x01 this is not <xml at all"
                self.send_response(207)
                self.send_header("Content-Type", "application/xml")
            else:
                body = b""
                self.send_response(301)
                self.send_header("Location", target)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_GET = do_PROPFIND = do_REPORT = do_OPTIONS = answer

    serve_http(Handler)


if __name__ == "__main__":
    main()
