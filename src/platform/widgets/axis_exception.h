#pragma once

#include "base/app_error.h"

namespace tessarine {

// A chart axis refused a limit that would cross the other one.
class AxisException : public AppError {
public:
    using AppError::AppError;
};

}  // namespace tessarine
