// An entity class of the tests' own, derived from AcDbPoint: no DXF kind and
// no module code knows it, so writers must count or refuse it.
#ifndef TESSIMO_TESTS_SUPPORT_TEST_CUSTOM_ENTITY_H_
#define TESSIMO_TESTS_SUPPORT_TEST_CUSTOM_ENTITY_H_

#include <dbents.h>

namespace tessimo_test {

class TestCustomEntity : public AcDbPoint {
public:
    ACRX_DECLARE_MEMBERS(TestCustomEntity);
    TestCustomEntity() = default;
};

}  // namespace tessimo_test

#endif  // TESSIMO_TESTS_SUPPORT_TEST_CUSTOM_ENTITY_H_
