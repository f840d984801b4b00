// Ends a test's hold on a database object: closes it, or deletes it when the
// host refuses the close because it never joined a database or a parent
// (such an object belongs to whoever made it).
#ifndef TESSIMO_TESTS_SUPPORT_CLOSE_OR_DELETE_H_
#define TESSIMO_TESTS_SUPPORT_CLOSE_OR_DELETE_H_

#include <dbmain.h>

namespace tessimo_test {

inline void CloseOrDelete(AcDbObject* object) {
    if (object != nullptr && object->close() == Acad::eNotInDatabase) delete object;
}

}  // namespace tessimo_test

#endif  // TESSIMO_TESTS_SUPPORT_CLOSE_OR_DELETE_H_
