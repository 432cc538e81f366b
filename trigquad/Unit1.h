// The trigquad main window: limits, coefficient K, function keyword, addend M
// and count in edit boxes, the compute button and the answer box Edit3.
#pragma once

#include "gui/shell/main_form.h"
