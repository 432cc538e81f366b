#include "core/wide.h"

#include <quadmath.h>

namespace core {

Wide WideSin(Wide x) { return sinq(x); }
Wide WideCos(Wide x) { return cosq(x); }
bool WideFinite(Wide x) { return finiteq(x) != 0; }
// 2^-112, FLT128_EPSILON without its literal suffix.
Wide WideEpsilon() { return static_cast<Wide>(0x1p-112); }

}  // namespace core
