// Which console backend this test binary links (set by the build).
#include "sim.h"

#ifndef ZO_SIM_BACKEND
#error "ZO_SIM_BACKEND names the backend of this binary"
#endif

const char* sim::backend()
{
    return ZO_SIM_BACKEND;
}
