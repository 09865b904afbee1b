#pragma once
#include <dlfcn.h>

namespace zv {

// Looks name up in a library opened with dlopen, as the function type it is declared with; false (function
// null) when the library lacks it.
template <typename Function>
bool ResolveSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace zv
