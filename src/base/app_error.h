#pragma once

#include <stdexcept>
#include <string>

namespace tessarine {

// An error the platform raises: it ends the handler it arises in and every
// caller up to the event loop, where the application's error box shows it.
class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Floating-point overflow: a value too large for the width it is stored in.
class FloatOverflowError : public AppError {
public:
    FloatOverflowError() : AppError("Floating point overflow") {}
};

// Invalid floating-point operation, e.g. rounding a value no integer can hold.
class InvalidFloatOperationError : public AppError {
public:
    InvalidFloatOperationError() : AppError("Invalid floating point operation") {}
};

}  // namespace tessarine
