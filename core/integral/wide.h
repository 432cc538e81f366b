// Binary128 arithmetic (113-bit significand) for the reference value's
// integrands, where extended precision is too short: a node near 1e10 or an
// argument near 1e18 keeps its fraction, and a node 1e-12 before a pole its
// distance from it, to some 1e-34 relative. The sine and cosine reduce their
// argument exactly, whatever its size.
//
//   WideSin(1e22 as Wide) -> -0.8522008497671888 (to 34 digits)
//   WideCos(0)            -> 1
#pragma once

namespace core {

__extension__ typedef __float128 Wide;

Wide WideSin(Wide x);
Wide WideCos(Wide x);
inline Wide WideAbs(Wide x) { return x < 0 ? -x : x; }
bool WideFinite(Wide x);
// The machine epsilon of Wide: 2^-112.
Wide WideEpsilon();

}  // namespace core
