#pragma once

#include <QString>

// The name of the local server through which the running instance of a
// program learns that another one was started. It is private to the user:
// two users running the program each have their own. Empty where no place
// is the user's alone: the program then goes without such a server.
QString InstanceServerName(const QString &id);
