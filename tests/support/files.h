#pragma once

#include "tools/errors.h"

#include <QByteArray>
#include <QString>

// The bytes of a file, or "(missing)" when there is none.
QByteArray fileBytes(const QString &path);

// The message of the EFileError that the action raises, or "(no error)".
template <typename Action> QString errorOf(Action &&action)
{
    try {
        action();
    } catch (const EFileError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}
