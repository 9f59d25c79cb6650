#include "platform/desktop.h"

namespace {

TDesktop *installedDesktop = nullptr;

} // namespace

TDesktop *Desktop()
{
    return installedDesktop;
}

void InstallDesktop(TDesktop *desktop)
{
    installedDesktop = desktop;
}
