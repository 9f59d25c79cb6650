#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>

// Base of every error meant for the user: the event loop's handler shows
// message() in a message box and the program goes on.
class EDiarixError : public std::exception
{
public:
    explicit EDiarixError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Raised by the shell operations (opening a document, copying files).
class EToolsError : public EDiarixError
{
public:
    using EDiarixError::EDiarixError;
};

// Raised when a date cannot be built from its parts.
class EConvertError : public EDiarixError
{
public:
    using EDiarixError::EDiarixError;
};

// Raised when a data file cannot be read or written; the message names the
// file and the cause.
class EFileError : public EDiarixError
{
public:
    using EDiarixError::EDiarixError;
};

// Runs one step of a sequence whose later steps do not depend on it: an
// error meant for the user goes to problems, and the sequence goes on.
template <typename Step> void Attempt(QStringList &problems, Step &&step)
{
    try {
        step();
    } catch (const EDiarixError &error) {
        problems.append(error.message());
    }
}
