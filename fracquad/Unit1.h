// The fracquad main window: the integrand shown as a fraction of edit boxes,
// K1·x over g(K2·x + M), the limits and the count, the compute button and
// the answer box Edit8.
#pragma once

#include "gui/shell/main_form.h"
