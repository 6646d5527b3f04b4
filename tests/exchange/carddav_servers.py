#!/usr/bin/env python3
"""Small servers on 127.0.0.1 that misbehave as CardDAV servers do, for the
address-book tests: each prints its port on standard output, then serves
until it is killed.

  carddav_servers.py silent               accepts and never answers
  carddav_servers.py garbage              answers every request 207 with no XML
  carddav_servers.py redirect URL         answers every request 301 to URL
  carddav_servers.py plain                an address book /book/ of two cards that
                                          offers no sync-collection (PROPFIND only)
  carddav_servers.py huge MB              answers every request 207 with MB megabytes
                                          (a multistatus that never ends), its length
                                          not announced
  carddav_servers.py trickle SECONDS      the plain book, but the cards' answer comes
                                          slowly: a byte every 0.2 s for SECONDS, then
                                          the rest
  carddav_servers.py bigcard MB           the plain book with a card of MB megabytes
"""
import http.server
import itertools
import re
import socket
import sys
import time

PLAIN_CARDS = {
    "/book/ann.vcf": "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:plain-ann\r\nFN:Plain Ann\r\nBDAY:1981-04-05\r\nEND:VCARD\r\n",
    "/book/bob.vcf": "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:plain-bob\r\nFN:Plain Bob\r\nBDAY:1972-12-24\r\nEND:VCARD\r\n",
}


def plain_answer(method, depth, body, cards=PLAIN_CARDS):
    """The multistatus a small server without sync-collection gives."""
    def response(href, props):
        return f"<d:response><d:href>{href}</d:href><d:propstat><d:prop>{props}</d:prop>" \
               "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
    book = response("/book/", "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>")
    if method == "PROPFIND":
        parts = [book]
        if depth == "1":
            parts += [response(h, f'<d:resourcetype/><d:getetag>"{h}"</d:getetag>') for h in cards]
    else:  # addressbook-multiget
        parts = [response(h, f'<d:getetag>"{h}"</d:getetag><c:address-data>{cards[h]}</c:address-data>')
                 for h in re.findall(r"<d:href>([^<]*)</d:href>", body) if h in cards]
    return ('<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:" '
            'xmlns:c="urn:ietf:params:xml:ns:carddav">' + "".join(parts) + "</d:multistatus>").encode()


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
    cards = PLAIN_CARDS
    if kind == "bigcard":
        note = "NOTE:" + "x" * (int(target) * 1024 * 1024) + "\r\n"
        cards = dict(PLAIN_CARDS)
        cards["/book/ann.vcf"] = cards["/book/ann.vcf"].replace("END:VCARD", note + "END:VCARD")

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self):
            length = int(self.headers.get("Content-Length") or 0)
            request = self.rfile.read(length).decode() if length else ""
            if kind == "huge":
                self.send_huge(int(target))
                return
            if kind in ("plain", "trickle", "bigcard"):
                body = plain_answer(self.command, self.headers.get("Depth"), request, cards)
                self.send_response(207)
                self.send_header("Content-Type", "application/xml; charset=utf-8")
                if kind == "trickle" and self.command == "REPORT":
                    self.end_headers()   # no length: the answer ends when the connection does
                    self.send_slowly(body, float(target))
                    return
            elif kind == "garbage":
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

        def send_huge(self, megabytes):
            self.send_response(207)
            self.send_header("Content-Type", "application/xml; charset=utf-8")
            self.end_headers()
            start = b'<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:">'
            filler = b"<d:response><d:href>/x</d:href></d:response>" * (1024 * 1024 // 44)
            try:
                self.wfile.write(start)
                for _ in range(megabytes):
                    self.wfile.write(filler)
            except OSError:
                pass   # the client broke off

        def send_slowly(self, body, seconds):
            try:
                for i in itertools.count():
                    if i * 0.2 >= seconds:
                        break
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
                    time.sleep(0.2)
                self.wfile.write(body[i:])
            except OSError:
                pass

        do_GET = do_PROPFIND = do_REPORT = do_OPTIONS = answer

    serve_http(Handler)


if __name__ == "__main__":
    main()
