#include "core/integral/wide.h"

// GCC's binary128 library, libquadmath. Its functions are declared here
// rather than through <quadmath.h>, which lies in GCC's own include folder,
// where Clang does not look.
extern "C" {
core::Wide sinq(core::Wide x);
core::Wide cosq(core::Wide x);
int finiteq(core::Wide x);
}

namespace core {

Wide WideSin(Wide x) { return sinq(x); }
Wide WideCos(Wide x) { return cosq(x); }
bool WideFinite(Wide x) { return finiteq(x) != 0; }
// 2^-112: FLT128_EPSILON, whose literal suffix is GCC's alone.
Wide WideEpsilon() { return static_cast<Wide>(0x1p-112); }

}  // namespace core
