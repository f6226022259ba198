#pragma once
#include "engine/core/Component.h"

// Asks the main camera for a depth texture. Our renderer draws the world and the canvas as
// flat, sorted layers and keeps no depth buffer, so there is nothing to switch on: the
// component only lets the scenes that ask for one load as they are.
class EnableDepthTexture : public engine::Component {};
