"""A small FTP server for the tests: one account, a root folder, plain or with TLS (offered or required).
pyftpdlib's handlers as they come: what a client meets on a stock server, it meets here.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until its standard input closes. Every login,
upload attempt and stored file is written to the events file, one line each:
  LOGIN <user> tls=<0|1>
  STOR <path> tls=<0|1> prot=<0|1>      (an upload attempt; prot: the data channel is encrypted)
  REFUSED <path>
  STORED <path> <bytes>
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(folder):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    path = os.path.join(folder, "server.pem")
    with open(path, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--events", required=True)
    parser.add_argument("--refuse", type=int, default=0, help="uploads refused first (-1: all)")
    parser.add_argument("--tls", metavar="FOLDER", help="offer TLS with a certificate made in FOLDER")
    parser.add_argument("--tls-required", action="store_true", help="refuse plain control and data")
    args = parser.parse_args()

    lock = threading.Lock()
    refused = [0]

    def event(text):
        with lock:
            with open(args.events, "a", encoding="utf-8") as f:
                f.write(text + "\n")

    base = TLS_FTPHandler if args.tls else FTPHandler

    class Handler(base):
        def _secure(self):
            return int(bool(getattr(self, "_ssl_established", False)))

        def on_login(self, username):
            event("LOGIN %s tls=%d" % (username, self._secure()))

        def ftp_STOR(self, file, mode="w"):
            path = self.fs.fs2ftp(file)
            event("STOR %s tls=%d prot=%d" % (path, self._secure(), int(bool(getattr(self, "_prot", False)))))
            if args.refuse < 0 or refused[0] < args.refuse:
                refused[0] += 1
                event("REFUSED %s" % path)
                self.respond("550 Upload refused.")
                return
            return super().ftp_STOR(file, mode)

        def on_file_received(self, file):
            event("STORED %s %d" % (self.fs.fs2ftp(file), os.path.getsize(file)))

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmw")
    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    if args.tls:
        Handler.certfile = make_certificate(args.tls)
        Handler.tls_control_required = args.tls_required
        Handler.tls_data_required = args.tls_required
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)
    # The server's log goes to a file from here on: a caller busy with its own work does not read the pipe, and
    # a full pipe would stop the server in the middle of a transfer.
    log = os.open(args.events + ".log", os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
    os.dup2(log, 2)
    os.close(log)
    threading.Thread(target=server.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
    sys.stdin.read()
    server.close_all()


if __name__ == "__main__":
    main()
