#pragma once

#include "text/UserError.h"

// The report file could not be written or read; the text names the file and the reason.
class ReportFileError : public UserError {
public:
    using UserError::UserError;
};
