#!/usr/bin/env python3
# A test FTP server on 127.0.0.1 (pyftpdlib): one user with every right over one folder.
#   ftpserver.py <root> <user> <password> plain|tls <commands file> [<cert> <key>]
# Prints the port it listens on, then serves until killed. Every command name the
# server receives is appended to the commands file (names only, no arguments), so a
# test can tell whether a client logged in or fell back to clear text.
# Plain mode only, from the environment: Q5TAV_TEST_FTP_READ_LIMIT=<bytes a second>
# slows every upload down; Q5TAV_TEST_FTP_DROP_AFTER=<bytes> closes the client's
# connections once, in the middle of the first upload that passes that many bytes;
# Q5TAV_TEST_FTP_NO_RENAME=1 takes the right to rename from the user,
# Q5TAV_TEST_FTP_NO_CHMOD=1 the right to change modes.
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, mode, commands = sys.argv[1:6]
logging.basicConfig(level=logging.ERROR)

base = TLS_FTPHandler if mode == "tls" else FTPHandler


class Handler(base):
    def pre_process_command(self, line, cmd, arg):
        with open(commands, "a") as f:
            f.write(cmd + "\n")
        return super().pre_process_command(line, cmd, arg)


class DataHandler(TLS_DTPHandler):
    # libcurl starts TLS on a data connection before it sends the transfer command;
    # the library's handler would take those early bytes for a hang-up and close.
    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()


read_limit = int(os.environ.get("Q5TAV_TEST_FTP_READ_LIMIT", "0"))
drop_after = int(os.environ.get("Q5TAV_TEST_FTP_DROP_AFTER", "0"))
if mode != "tls" and (read_limit or drop_after):
    from pyftpdlib.handlers import ThrottledDTPHandler

    dropped = [False]

    class SlowOrDroppingDTP(ThrottledDTPHandler):
        read_limit = 0

        def handle_read(self):
            super().handle_read()
            if drop_after and not dropped[0] and self.receive and self.tot_bytes_received >= drop_after:
                dropped[0] = True
                try:
                    self.file_obj.flush()
                except (OSError, ValueError):
                    pass
                self.cmd_channel.close()

        # The library binds the read event to its own handler.
        handle_read_event = handle_read

    SlowOrDroppingDTP.read_limit = read_limit
    Handler.dtp_handler = SlowOrDroppingDTP

authorizer = DummyAuthorizer()
no_rename = os.environ.get("Q5TAV_TEST_FTP_NO_RENAME") == "1"
no_chmod = os.environ.get("Q5TAV_TEST_FTP_NO_CHMOD") == "1"
perm = "elradmwMT" if no_rename else "elradfmwMT"
if no_chmod:
    perm = perm.replace("M", "")
authorizer.add_user(user, password, root, perm=perm)
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
# Passive ports outside Linux's ephemeral range: on the loopback a data port that a
# client connection used a moment ago can hold up the next connect.
Handler.passive_ports = range(61000, 65000)
if mode == "tls":
    from OpenSSL import SSL

    # A context of our own, with a session id context: clients that reuse the control
    # connection's TLS session on the data connection (libcurl does) are served.
    context = SSL.Context(SSL.SSLv23_METHOD)
    context.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3)
    context.use_certificate_chain_file(sys.argv[6])
    context.use_privatekey_file(sys.argv[7])
    context.set_session_id(b"q5tav-test")
    Handler.ssl_context = context
    Handler.dtp_handler = DataHandler
    Handler.tls_control_required = True
    Handler.tls_data_required = True

server = FTPServer(("127.0.0.1", 0), Handler)
server.max_cons = 64
print(server.address[1], flush=True)
server.serve_forever()
