#pragma once

#include <QString>

// The address "Online Help" opens.
QString OnlineHelpAddress();
