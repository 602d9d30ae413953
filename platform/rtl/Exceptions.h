#pragma once
// Exceptions of the run-time library, with the vocabulary the business code is written in.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const QString &message = {}) : m_message(message) {}
    const QString &Message() const { return m_message; }
    void SetMessage(const QString &message) { m_message = message; m_utf8.clear(); }
    const char *what() const noexcept override;

private:
    QString m_message;
    mutable QByteArray m_utf8;
};

// Silent exception: stops the current operation without any message. The ui layer's handler
// wrapper swallows it; a Before-event that raises it cancels the operation.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

[[noreturn]] void Abort();

// A text that does not convert to the number or date asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Arithmetic out of range: a rounding or conversion whose result does not fit its type
// (Round of 1e30, a Currency beyond its range).
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation")) {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}
};

// Any failure of the database layer. For statements that the server refused, ServerText() holds
// the server's own message and SqlState() its SQLSTATE (e.g. "23505"); Message() is what the
// user reads (the server's message, or the layer's own text for misuse).
class EDatabaseError : public Exception {
public:
    enum class Kind { Misuse, Connection, Statement, Transaction };
    explicit EDatabaseError(const QString &message, Kind kind = Kind::Misuse,
                            const QString &serverText = {}, const QString &sqlState = {})
        : Exception(message), m_kind(kind), m_serverText(serverText), m_sqlState(sqlState) {}
    Kind kind() const { return m_kind; }
    const QString &ServerText() const { return m_serverText; }
    const QString &SqlState() const { return m_sqlState; }

private:
    Kind m_kind;
    QString m_serverText, m_sqlState;
};
