#pragma once

#include "frame/windows/messages.h"
#include "tools/errors.h"

#include <utility>

// Runs one command (a click, a menu item, a timer, an event handler) to its
// end: an error meant for the user that the command meets ends it and is
// shown through Messages. None leaves towards the event loop, where an
// exception that leaves a slot is undefined behaviour.
template <typename Command> void RunCommand(Command &&command)
{
    try {
        std::forward<Command>(command)();
    } catch (const EDiarixError &error) {
        Messages::ShowError(error.message());
    }
}

// A slot for connect() that runs the command through RunCommand.
template <typename Command> auto AsCommand(Command command)
{
    return [command = std::move(command)] {
        RunCommand(command);
    };
}
