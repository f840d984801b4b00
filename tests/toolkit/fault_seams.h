// Fault seams for the toolkit's tests: link-time stand-ins for two host
// calls that the stand-in host cannot be made to fail on its own. Linked
// only into toolkit_fault_test; each forwards to the host's own function
// unless a test asks for a failure.
#ifndef TESSIMO_TESTS_TOOLKIT_FAULT_SEAMS_H_
#define TESSIMO_TESTS_TOOLKIT_FAULT_SEAMS_H_

#include <acadstrc.h>

namespace fault_seams {

// While set, acedGetVar fails with this result (e.g. RTERROR); 0 = off.
extern int g_getVarResult;
// While set, AcDbPolyFaceMesh::appendVertex refuses with this status once
// the mesh holds g_failAfterVertices vertices; eOk = off.
extern Acad::ErrorStatus g_appendVertexStatus;
extern int g_failAfterVertices;

}  // namespace fault_seams

#endif  // TESSIMO_TESTS_TOOLKIT_FAULT_SEAMS_H_
