// Link-time seams (see fault_seams.h). The definitions here take the place
// of the host's for this test program; each finds the host's own function
// with dlsym(RTLD_NEXT) and forwards to it while no failure is asked for.
#include "fault_seams.h"

#include <dlfcn.h>

#include <cstdlib>

#include <acedads.h>
#include <dbents.h>

namespace fault_seams {

int g_getVarResult = 0;
Acad::ErrorStatus g_appendVertexStatus = Acad::eOk;
int g_failAfterVertices = 0;

namespace {

template <class Fn>
Fn NextDefinition(const char* mangledName) {
    void* p = dlsym(RTLD_NEXT, mangledName);
    if (p == nullptr) std::abort();  // the host's symbol must exist
    return reinterpret_cast<Fn>(p);
}

}  // namespace
}  // namespace fault_seams

int acedGetVar(const ACHAR* name, struct resbuf* result) {
    if (fault_seams::g_getVarResult != 0) return fault_seams::g_getVarResult;
    using Fn = int (*)(const ACHAR*, struct resbuf*);
    static const Fn real = fault_seams::NextDefinition<Fn>("_Z10acedGetVarPKwP6resbuf");
    return real(name, result);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* pVertex) {
    if (fault_seams::g_appendVertexStatus != Acad::eOk &&
        numVertices() >= fault_seams::g_failAfterVertices) {
        return fault_seams::g_appendVertexStatus;  // refused: the vertex stays the caller's
    }
    // A non-virtual member takes `this` as its first argument.
    using Fn = Acad::ErrorStatus (*)(AcDbPolyFaceMesh*, AcDbPolyFaceMeshVertex*);
    static const Fn real = fault_seams::NextDefinition<Fn>(
        "_ZN16AcDbPolyFaceMesh12appendVertexEP22AcDbPolyFaceMeshVertex");
    return real(this, pVertex);
}
