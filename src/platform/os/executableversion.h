#pragma once

#include <QString>

// The version the running program carries, for the about box: on Windows
// the product version of the executable's version resource, its four parts
// joined by "." (empty when it has none); elsewhere the project's version.
QString ExecutableVersion();
