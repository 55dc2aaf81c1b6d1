#pragma once

#include <string>

namespace tessarine {

// One line on standard error when the sound input stops and one when it is
// back, once per outage across every recording of the program's life:
// leaving the colour music mode and entering it again in an outage tells
// nothing new. Its owner guards it.
class SoundOutageNotice {
public:
    void Stopped(const std::string& why);
    void Back();

private:
    bool told_ = false;
};

}  // namespace tessarine
