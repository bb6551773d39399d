#pragma once

#include "text/UserError.h"

#include <QString>
#include <exception>
#include <utility>

class QWidget;

// The text of an error as the user is to read it.
QString ErrorText(const std::exception& error);

// Shows error in the standard error box; the window stays open.
void ShowHandlerError(QWidget* parent, const std::exception& error);
void ShowHandlerError(QWidget* parent, const UserError& error);

// Runs a handler so that an error it does not catch ends the handler and is shown
// in the standard error box, instead of escaping into the event loop.
template <typename Handler>
void GuardHandler(QWidget* parent, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const UserError& error) {
        ShowHandlerError(parent, error);
    } catch (const std::exception& error) {
        ShowHandlerError(parent, error);
    }
}
