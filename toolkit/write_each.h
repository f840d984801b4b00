// WriteEach: runs one of the writers' Create functions on every element of
// an array, first to last, with the same layer and colour, ignoring each
// result (a failing element leaves its text and the rest still go in).
#ifndef TESSIMO_TOOLKIT_WRITE_EACH_H_
#define TESSIMO_TOOLKIT_WRITE_EACH_H_

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"

template <class Array, class Value>
int WriteEach(const Array& values, int (*write)(const Value&, const CString&, const AcCmColor&),
              const CString& strLayer, const AcCmColor& color) {
    for (int i = 0; i < values.Count(); ++i) write(values[i], strLayer, color);
    return 1;
}

#endif  // TESSIMO_TOOLKIT_WRITE_EACH_H_
