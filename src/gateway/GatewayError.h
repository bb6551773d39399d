#pragma once

#include "text/UserError.h"

// A gateway connection that broke, or settings that do not allow one.
class GatewayError : public UserError {
public:
    using UserError::UserError;
};
