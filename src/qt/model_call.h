#pragma once

#include "ui/model_call.h"

namespace qtui {

using ui::CallModel;

}  // namespace qtui
