/*
 * Gives TestCustomEntity its runtime class record, with AcDbPoint as its parent class.
 */
#include "support/test_custom_entity.h"

namespace tessimo_test {

ACRX_NO_CONS_DEFINE_MEMBERS(TestCustomEntity, AcDbPoint)

}  // namespace tessimo_test
