#include "engine/render/Camera.h"

namespace engine {

void Camera::Describe(Describer<Camera>& d) {
  d.Field("backgroundColor", &Camera::backgroundColor).Field("zoom", &Camera::zoom);
}

}  // namespace engine
