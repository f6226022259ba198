#pragma once
#include "samples/FollowCamera.h"

// The ride's camera: it follows the car as FollowCamera does, but never lower than the height
// where the car last stood on the course, so that a car falling off drops out of the middle of
// the view (until it is put back) and the camera never goes down into the empty space under the
// course. Its target is the car (an object with TouchHoldAccelerate).
class RideCamera : public FollowCamera {
 protected:
  engine::Vec3 Wanted() const override;
};
