// Internal to the toolkit: s_pServices, the host application services.
//
// Bound to the host's acdbHostApplicationServices() at each use rather than
// once at load, so that the toolkit sees the services (and their working
// database) the host has when the call runs, and needs nothing of the host
// during static initialisation. Written as `s_pServices->workingDatabase()`.
#ifndef TESSIMO_TOOLKIT_HOST_SERVICES_H_
#define TESSIMO_TOOLKIT_HOST_SERVICES_H_

#include "toolkit/sdk_arx.h"

namespace toolkit_internal {

struct HostServicesRef {
    AcDbHostApplicationServices* operator->() const { return acdbHostApplicationServices(); }
};

}  // namespace toolkit_internal

static const toolkit_internal::HostServicesRef s_pServices = toolkit_internal::HostServicesRef();

#endif  // TESSIMO_TOOLKIT_HOST_SERVICES_H_
