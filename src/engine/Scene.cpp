#include "engine/Scene.h"

namespace eng {

Scene::~Scene() {
    m_roots.clear();
}

}  // namespace eng
