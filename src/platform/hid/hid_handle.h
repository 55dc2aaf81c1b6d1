#pragma once

#include <memory>

struct hid_device_;

namespace tessarine {

// An open hidapi device, closed when the owner lets go of it.
struct THidCloser {
    void operator()(hid_device_* device) const;
};
using THidHandle = std::unique_ptr<hid_device_, THidCloser>;

}  // namespace tessarine
