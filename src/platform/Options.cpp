/*
 * Hands every caller the same settings object, created on first use.
 */
#include "platform/Options.h"

namespace plat {

Options &Opt()
{
    static Options options;
    return options;
}

} // namespace plat
