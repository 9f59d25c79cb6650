#include "app/onlinehelp.h"

QString OnlineHelpAddress()
{
    return QStringLiteral("http://www.olvane.example/V2/articles.php?lng=fr&pg=10");
}
