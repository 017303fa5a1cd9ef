// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp.h"

#include <string_view>

namespace orvalin::soundbank {

/// The dry sound of one bank wave by its name (before fading, normalising and quantising),
/// `samples` long. Returns an empty signal for an unknown name.
Signal synthesise(std::string_view name, std::size_t samples);

} // namespace orvalin::soundbank
