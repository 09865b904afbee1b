"""An FTP server that misbehaves in one way, for the client's error paths. Plain text, one account (any).

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until its standard input closes.
  --mode silent     accepts connections and never says a word
  --mode longline   answers the login with one line of 10 MB
  --mode cut        takes an upload's first bytes, then closes the data connection and goes quiet (passive
                    or active data connections)
"""
import argparse
import socket
import sys
import threading


def serve(conn, mode):
    if mode == "silent":
        threading.Event().wait()
        return
    reader = conn.makefile("rb")

    def say(line):
        conn.sendall(line.encode() + b"\r\n")

    say("220 ready")
    data = None
    client = None  # the client's address for an active data connection
    while True:
        line = reader.readline()
        if not line:
            return
        command = line.decode("latin-1").strip()
        verb = command.split(" ")[0].upper()
        if verb == "USER" and mode == "longline":
            conn.sendall(b"331 " + b"x" * (10 * 1024 * 1024) + b"\r\n")
        elif verb == "USER":
            say("331 password")
        elif verb == "PASS":
            say("230 in")
        elif verb == "PWD":
            say('257 "/" is the current directory')
        elif verb in ("CWD", "TYPE"):
            say("250 ok" if verb == "CWD" else "200 ok")
        elif verb == "EPSV":
            data = socket.socket()
            data.bind(("127.0.0.1", 0))
            data.listen(1)
            say("229 Entering extended passive mode (|||%d|)" % data.getsockname()[1])
        elif verb == "PASV":
            data = socket.socket()
            data.bind(("127.0.0.1", 0))
            data.listen(1)
            port = data.getsockname()[1]
            say("227 Entering passive mode (127,0,0,1,%d,%d)" % (port // 256, port % 256))
        elif verb == "EPRT":
            parts = command.split(" ", 1)[1].split(command.split(" ", 1)[1][0])
            client = (parts[2], int(parts[3]))
            say("200 ok")
        elif verb == "PORT":
            numbers = command.split(" ", 1)[1].split(",")
            client = (".".join(numbers[:4]), int(numbers[4]) * 256 + int(numbers[5]))
            say("200 ok")
        elif verb == "STOR" and (data is not None or client is not None):
            say("150 go")
            channel = socket.create_connection(client) if client else data.accept()[0]
            channel.recv(1000)
            channel.close()
            threading.Event().wait()
        else:
            say("502 no tls" if verb == "AUTH" else "502 no")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True, choices=["silent", "longline", "cut"])
    args = parser.parse_args()
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT %d" % listener.getsockname()[1], flush=True)

    def accept():
        while True:
            conn, _ = listener.accept()
            threading.Thread(target=serve, args=(conn, args.mode), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
