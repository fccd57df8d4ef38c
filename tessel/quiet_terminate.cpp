// The C++ runtime's default terminate handler prints the exception's type,
// demangled, to the standard error stream before aborting. A window library
// has no such stream, and the demangler and the formatted printing it
// brings are a fifth of the library's size. This handler aborts at once.
// Every window procedure catches what it throws, so it is reached only by
// a fault that would end the process anyway.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
