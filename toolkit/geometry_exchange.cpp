// The geometry exchange module's state: its copy of the product names and
// its last-error text, built empty at load. This file is listed before
// acad_utils.cpp so that, as on the target, this module's text is built
// before the utilities module's.
#include "toolkit/geometry_exchange.h"

// The module's private copy of the product names; no routine of this module
// reads it.
#include "toolkit/product_names.h"

CString GeometryExchange::s_strError;

CString GeometryExchange::GetError() { return s_strError; }

void GeometryExchange::SetError(const CString& strError) { s_strError = strError; }
