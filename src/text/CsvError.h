#pragma once

#include "text/UserError.h"

// A CSV file that could not be read or written; the text, in Slovenian, names the
// file and the reason.
class CsvError : public UserError {
public:
    using UserError::UserError;
};
