#pragma once
// The errors of the POP3 and SMTP clients: one table of numbers, so that the
// "ErrNumber：" boxes show the same number for the same trouble whatever the server.
// Connection troubles carry fixed numbers and texts of their own; a server that
// answers a command with an error (POP3 "-ERR", SMTP 4xx/5xx) gives ServerReply with
// the server's own text as the description. No description ever holds a password.

#include "platform/vb/AppError.h"

namespace MailError {

enum Number : int {
    ConnectionLost = 10054,   // the server closed the connection
    TimedOut = 10060,         // no answer within the time-out
    Refused = 10061,          // nothing listens on that port
    NotConnected = 10057,     // an operation that needs a connection without one
    TlsFailed = 10090,        // TLS could not be set up, or the certificate is not trusted
    ServerReply = 10091,      // the server refused a command: the description is its reply
    ProtocolError = 10092,    // an answer the client cannot read
    NoAuthentication = 10093, // the server offers no log-in method the client can use
    FileError = 10094,        // a downloaded message could not be written
    TlsWithdrawn = 10095,     // a server that offered TLS before offers none: nothing secret sent
    ClearLoginRefused = 10096, // a password would go unencrypted and that was not allowed: nothing secret sent
    HostNotFound = 11001,     // the server name cannot be resolved
};

// The standard description of a number ("" for ServerReply, whose text is the server's).
QString describe(int number);

// An error of that number with its standard description, the detail appended in
// parentheses when given.
AppError make(int number, const QString& source, const QString& detail = {});

// A refusal by the server: its reply, as it sent it (CR LF trimmed).
AppError reply(const QString& serverText, const QString& source);

} // namespace MailError
