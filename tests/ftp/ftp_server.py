#!/usr/bin/env python3
"""The FTP server the tests talk to: pyftpdlib on 127.0.0.1, one user, one
folder. It binds port 0, prints the port it got on its first line of output
and serves until it is terminated.

Fault modes (--fault):
  none         a well-behaved server
  drop:N       close each data connection after N bytes have arrived
  silent       accept connections and never say anything
  refuse-stor  the user may not store files (STOR is refused)
--tls CERT KEY serves explicit FTPS (AUTH TLS) with that certificate, and
requires it on the control and the data connections.
"""

import argparse
import logging
import socket
import sys


def serve_silent():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print(listener.getsockname()[1], flush=True)
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--fault", default="none")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()

    if args.fault == "silent":
        serve_silent()
        return

    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(level=logging.CRITICAL)
    permissions = "elr" if args.fault == "refuse-stor" else "elradfmw"
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=permissions)

    if args.tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class PatientDTPHandler(TLS_DTPHandler):
            # A client may start the data connection's handshake before it
            # sends STOR; the stock handler closes such a connection.
            def readable(self):
                if not self.receive and not self._initialized:
                    return self._ssl_accepting
                return super().readable()

        class Handler(TLS_FTPHandler):
            dtp_handler = PatientDTPHandler

        Handler.certfile = args.tls[0]
        Handler.keyfile = args.tls[1]
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    else:
        class Handler(FTPHandler):
            pass

    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = 0
    Handler.permit_foreign_addresses = False
    Handler.passive_ports = None

    if args.fault.startswith("drop:"):
        limit = int(args.fault.split(":", 1)[1])

        class DroppingDTPHandler(Handler.dtp_handler):
            def handle_read(self):
                super().handle_read()
                if self.tot_bytes_received >= limit and not self._closed:
                    self._resp = ("426 Connection closed; transfer aborted.", logging.info)
                    self.close()

            handle_read_event = handle_read

        Handler.dtp_handler = DroppingDTPHandler

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
