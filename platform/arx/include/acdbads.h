// Entity functions of the host's C interface that the database provides.
#ifndef ARX_ACDBADS_H_
#define ARX_ACDBADS_H_

#include "adscodes.h"
#include "adsdef.h"

// Erases the entity of that name, or un-erases it when it is erased (the
// host's entdel toggles). RTNORM on success; RTERROR when the name names no
// entity or the entity is open.
int acdbEntDel(const ads_name ent);

#endif  // ARX_ACDBADS_H_
