/*
 * Returns a reference to one state shared by all callers.
 */
#include "devices/TransmitterInput.h"

namespace plat {

TransmitterInput &SimTransmitterInput()
{
    static TransmitterInput input;
    return input;
}

} // namespace plat
