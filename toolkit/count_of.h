// CountOf: the number of elements of a built-in array, for the target's
// compiler, which has no std::size. Takes arrays only: a pointer does not
// compile.
#ifndef TESSIMO_TOOLKIT_COUNT_OF_H_
#define TESSIMO_TOOLKIT_COUNT_OF_H_

#include <cstddef>

template <class T, std::size_t N>
inline std::size_t CountOf(const T (&)[N]) {
    return N;
}

#endif  // TESSIMO_TOOLKIT_COUNT_OF_H_
